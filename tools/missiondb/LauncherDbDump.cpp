/*
 * Turns the launcher's binary stores into tables with a bar between columns. DumpLauncherFile
 * picks a loader from the file name, passes the loaded records to the matching table printer, and
 * looks at the load status after printing. Rows that a loader delivered before failing therefore
 * still reach the output. The printers share IdText for record ids, and mission descriptions go
 * through OneLine so that each stays on its row.
 */
#include "tools/missiondb/LauncherDbDump.h"

#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/ScoreStore.h"
#include "Base/AsciiCase.h"

#include <cstdio>
#include <filesystem>

namespace {

// Shows the text form only when it accounts for the whole id; otherwise the bytes are written as
// hex, so that stray bytes are not hidden.
std::string IdText(const RecordId& id)
{
    std::string text = RecordIdText(id);
    bool printable = true;
    // Bytes covered by the text must be printable ASCII and the ones after it zero. If the text is
    // "AB", the first two bytes are checked against 0x20 to 0x7E and a nonzero third byte forces
    // hex.
    for (size_t i = 0; i < id.size(); ++i)
        printable = printable && (i < text.size() ? id[i] >= 0x20 && id[i] < 0x7F : id[i] == 0);
    if (printable)
        return text;
    std::string hex;
    // Two hex digits and the terminator need three of these four characters.
    char digits[4];
    for (uint8_t byte : id) {
        std::snprintf(digits, sizeof digits, "%02X", byte);
        hex += digits;
    }
    return hex;
}

// Control characters (a description's line breaks) would break the table's rows.
std::string OneLine(const std::string& text)
{
    // A carriage return is dropped and a line feed becomes a backslash and an n, so a Windows line
    // break shows as one mark, not two.
    std::string out;
    for (char c : text)
        out += (c == '\r') ? "" : (c == '\n') ? "\\n" : std::string(1, c);
    return out;
}

// The index is the record's position from 0, not a stored field. The int cast makes a byte-sized
// difficulty print as a number instead of a character.
void DumpMission(const MissionDatabase& database, std::ostream& out)
{
    out << "index | levelId | title | difficulty | time | playFile | bronze | silver | gold | green | description\n";
    size_t index = 0;
    for (const LevelDbRecord& r : database.Records())
        out << index++ << " | " << IdText(r.levelId) << " | " << r.title << " | " << int(r.difficulty) << " | "
            << FormatLevelTime(r.levelTimeSec) << " | " << r.playFile << " | " << r.thresholds.bronze << " | "
            << r.thresholds.silver << " | " << r.thresholds.gold << " | " << r.thresholds.green << " | "
            << OneLine(r.description) << "\n";
}

void DumpPlayers(const std::vector<PlayerRecord>& players, std::ostream& out)
{
    out << "index | playerId | name | attemptId | currentLevelId | missionPath | reserved | missionScore | webId\n";
    size_t index = 0;
    for (const PlayerRecord& p : players)
        out << index++ << " | " << IdText(p.playerId) << " | " << p.name << " | " << IdText(p.attemptId) << " | "
            << IdText(p.currentLevelId) << " | " << p.missionPath << " | " << int(p.reserved) << " | "
            << p.missionScore << " | " << p.webId << "\n";
}

void DumpScores(const std::vector<ScoreRecord>& scores, std::ostream& out)
{
    out << "index | recordId | playerId | attemptId | levelId | datePlayed | levelScore | timeLimitMs | timeLeftMs"
           " | wumpetsSaved | bronze | silver | gold | green | uploaded\n";
    size_t index = 0;
    for (const ScoreRecord& s : scores)
        out << index++ << " | " << IdText(s.recordId) << " | " << IdText(s.playerId) << " | " << IdText(s.attemptId)
            << " | " << IdText(s.levelId) << " | " << s.datePlayed << " | " << s.levelScore << " | "
            << s.timeLimitMs << " | " << s.timeLeftMs << " | " << int(s.wumpetsSaved) << " | " << int(s.bronzeAward)
            << " | " << int(s.silverAward) << " | " << int(s.goldAward) << " | " << int(s.greenAward) << " | "
            << int(s.uploaded) << "\n";
}

// The size test must come first: with a name shorter than the tail the subtraction would wrap and
// substr would throw. For "A.LDB" and ".ldb" it compares from position 1, ignoring case.
bool EndsWith(const std::string& name, std::string_view tail)
{
    return name.size() >= tail.size() && EqualsIgnoreCase(std::string_view(name).substr(name.size() - tail.size()), tail);
}

}  // namespace

bool DumpLauncherFile(const std::string& path, std::ostream& out, std::string& error)
{
    // Only the last path component decides the kind, so folder names have no effect.
    const std::string name = std::filesystem::path(path).filename().string();
    StoreStatus status = StoreStatus::Ok;
    std::string damage;
    if (EndsWith(name, ".ldb") || EndsWith(name, ".ldbt")) {
        MissionDatabase database;
        status = MissionDatabase::Load(path, database);
        damage = database.Damage();  // a damaged database gives no records: it says which are wrong
        DumpMission(database, out);
    } else if (EqualsIgnoreCase(name, "U.dbf")) {
        std::vector<PlayerRecord> players;
        status = PlayerStore(path).Load(players);
        DumpPlayers(players, out);
    } else if (EqualsIgnoreCase(name, "UL.dbf")) {
        std::vector<ScoreRecord> scores;
        status = ScoreStore(path).Load(scores);
        DumpScores(scores, out);
    } else {
        // An unknown name fails before anything is written to out.
        error = path + ": not a mission database, U.dbf or UL.dbf";
        return false;
    }
    if (status != StoreStatus::Ok) {
        // The database's own damage text is preferred because it is more specific. It stays empty
        // for players and scores, which get the general description of the status.
        error = damage.empty() ? DescribeStoreStatus(status, path) : damage;
        return false;
    }
    return true;
}
