/*
 * Makes a score report as an HTML page and saves it. ReadSources gathers the frame, scores,
 * players and levels; MakePage selects and orders the records with SelectRecords, turns them into
 * texts with RowValues and sets the rows between head and tail; SavePage then puts the finished
 * page in place. MakePage reads no files itself, so a score logged after ReadSources is not in the
 * page.
 */
#include "Launcher/ScoreReport.h"

#include "Launcher/ClockTime.h"
#include "Launcher/HtmlText.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/ReportPage.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/WriteGate.h"
#include "Platform/PathResolver.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace score_report {

namespace {

bool Matches(const ReportSubject& subject, const ScoreRecord& record)
{
    // A kind outside these four matches no record, by way of the return after the switch.
    switch (subject.kind) {
    case ReportKind::CurrentMissionStatus:
        return record.attemptId == subject.attemptId && subject.attemptId != RecordId{};
    case ReportKind::AllMyScores: return record.playerId == subject.playerId;
    case ReportKind::MyScoresPerLevel: return record.playerId == subject.playerId && record.levelId == subject.levelId;
    case ReportKind::TopScoresPerLevel: return record.levelId == subject.levelId;
    }
    return false;
}

// The highest award decides, not how many flags are set: green alone gives 4, and bronze with gold
// gives 3.
int AwardCount(const ScoreRecord& record)
{
    if (record.greenAward)
        return 4;
    if (record.goldAward)
        return 3;
    if (record.silverAward)
        return 2;
    return record.bronzeAward ? 1 : 0;
}

// A player who is not in the table gets an empty name; RowValues still makes the row.
std::string NameOf(const RecordId& playerId, const std::vector<PlayerRecord>& players)
{
    const std::optional<size_t> index = PlayerStore::IndexOfId(players, playerId);
    return index ? players[*index].name : std::string();
}

// A file that cannot be opened gives an empty text and a line on stderr, so the report is still
// made without that part.
std::string ReadWhole(const char* gamePath)
{
    std::ifstream in(PathResolver::Resolve(gamePath), std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "ScoreReport: [%s] cannot be read; the report has no frame there\n", gamePath);
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<ScoreRecord> SelectRecords(const ReportSubject& subject, const std::vector<ScoreRecord>& scores)
{
    std::vector<ScoreRecord> rows;
    std::copy_if(scores.begin(), scores.end(), std::back_inserter(rows),
                 [&subject](const ScoreRecord& r) { return Matches(subject, r); });
    // Sorting has to come before the cut to kTopRows, or the first ten logged would be kept and
    // not the ten best. An unstable sort could shuffle equal scores, and so change which of them
    // make the cut.
    if (InfoOf(subject.kind).perLevel)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const ScoreRecord& a, const ScoreRecord& b) { return a.levelScore > b.levelScore; });
    // RowValues may still leave out some of these ten, and no later record takes their place.
    if (subject.kind == ReportKind::TopScoresPerLevel && rows.size() > kTopRows)
        rows.resize(kTopRows);
    return rows;
}

std::optional<ReportRowValues> RowValues(const ScoreRecord& record, const ReportSources& sources)
{
    const LevelCatalogue::Level* level = sources.levels.Find(record.levelId);
    if (!level || level->difficulty < 1 || level->difficulty > 3)
        return std::nullopt;
    ReportRowValues row;
    // Titles and player names are free text, so they are escaped before they go into the HTML.
    row.title = EscapeHtml(level->title);
    row.difficulty = level->difficulty;
    row.playerName = EscapeHtml(NameOf(record.playerId, sources.players));
    row.score = std::to_string(record.levelScore);
    // In 64 bits: a damaged record's times cannot overflow.
    row.levelTime = FormatClockTime(int64_t{record.timeLimitMs} / 1000);
    // The time used is cut to whole seconds and one is added: a limit of 120000 with 45500 left is
    // 74500 ms, cut to 74 and shown as 75 seconds. Exactly 74000 ms gives 75 as well.
    row.timeCompleted = FormatClockTime((int64_t{record.timeLimitMs} - record.timeLeftMs) / 1000 + 1);
    row.date = FormatReportDate(record.datePlayed);
    row.awards = AwardCount(record);
    return row;
}

std::string MakePage(const ReportSubject& subject, const ReportSources& sources)
{
    ReportPage page;
    page.WriteRaw(sources.head);
    page.WriteTitle(subject.kind, EscapeHtml(subject.levelText));
    if (subject.kind == ReportKind::CurrentMissionStatus)
        page.WriteColumnHeaderRow();
    else
        page.WriteDatedHeaderRow();
    page.WriteDividerRow();
    page.WriteSpacerRow();
    for (const ScoreRecord& record : SelectRecords(subject, sources.scores))
        if (const std::optional<ReportRowValues> row = RowValues(record, sources))
            page.WriteRow(subject.kind, *row);
    page.WriteSpacerRow();
    page.WriteDividerRow();
    page.WriteTableEnd();
    page.WriteRaw(sources.tail);
    return page.Html();
}

ReportSources ReadSources()
{
    ReportSources sources;
    sources.head = ReadWhole(kHeadFile);
    sources.tail = ReadWhole(kTailFile);
    // The status of either load is not looked at: what could be read is shown, so a truncated log
    // still gives its whole records.
    ScoreStore().Load(sources.scores);
    PlayerStore().Load(sources.players);
    sources.levels = LevelCatalogue::Load(MissionDatabase::kFolder);
    return sources;
}

StoreStatus SavePage(ReportKind kind, const std::string& page, WriteGate& gate)
{
    const std::string path = PathResolver::Resolve(InfoOf(kind).file);
    // The page is written beside its target, in the same folder, so that the rename below can
    // replace the earlier page in one step.
    const std::string partial = path + ".part";
    if (!gate.MayWrite())
        return StoreStatus::HoldLost;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out)
            return StoreStatus::CannotOpen;
        out.write(page.data(), static_cast<std::streamsize>(page.size()));
        // Closing writes out what is still buffered, so a full disk may show only here; the stream
        // has to be tested after it.
        out.close();
        if (!out) {
            unlink(partial.c_str());
            return StoreStatus::WriteFailed;
        }
    }
    // The hold may have been lost during the writing. The partial file then goes and the earlier
    // page stays untouched.
    if (!gate.MayWrite()) {
        unlink(partial.c_str());
        return StoreStatus::HoldLost;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        unlink(partial.c_str());
        return StoreStatus::WriteFailed;
    }
    return StoreStatus::Ok;
}

}  // namespace score_report
