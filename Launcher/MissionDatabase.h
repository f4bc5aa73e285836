#pragma once
#include "Launcher/LevelDbRecord.h"
#include "Launcher/RecordFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One mission: the records of its database in file order. Levels are the records for
// which LevelDbRecord::IsLevel holds; the level list, a level's description, its time
// and thresholds and the level to play all count levels by that one rule, so a story
// or special record anywhere in the file never shifts which level is meant.
class MissionDatabase final {
public:
    static constexpr const char* kFolder = "Data\\Levels";

    // A damaged database is refused whole: cut short (Truncated), a mission would end
    // at its last whole record as if complete; with a record that cannot be right
    // (Flawed, see LevelDbRecord::Flaw), the game would be handed nonsense. It then
    // gives no records, and Damage() says what is wrong.
    static StoreStatus Load(std::string_view gamePath, MissionDatabase& out);
    // "Data\Levels\" + title + ".ldb".
    static std::string PathOf(std::string_view missionTitle);
    // The titles of the missions in `folder`: files ending in ".ldb" (any case), never
    // their ".ldbt" tutorial twins, sorted without regard to case.
    static std::vector<std::string> ListMissions(std::string_view folder = kFolder);

    const std::vector<LevelDbRecord>& Records() const { return m_records; }
    // Why the database was refused, naming it, one line a fault; empty when it was not.
    const std::string& Damage() const { return m_damage; }
    size_t LevelCount() const;
    // The n-th level (0 for the first listed), or null.
    const LevelDbRecord* Level(size_t n) const;
    // The record of that level id (all eight bytes), or null.
    const LevelDbRecord* FindById(const RecordId& levelId) const;
    // The level list's entries, "%2d - %s": number from 1 and title.
    std::vector<std::string> LevelListEntries() const;

private:
    std::vector<LevelDbRecord> m_records;
    std::string m_damage;
};

// A level time as "%02d:%02d" minutes and seconds: 754 gives "12:34".
std::string FormatLevelTime(int32_t seconds);
