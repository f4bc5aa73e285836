#pragma once
#include "Launcher/LevelCatalogue.h"
#include "Launcher/PlayerRecord.h"
#include "Launcher/RecordFile.h"
#include "Launcher/ReportKind.h"
#include "Launcher/ReportPage.h"
#include "Launcher/ScoreRecord.h"

#include <optional>
#include <string>
#include <vector>

class WriteGate;

// What one report is about, as the scores page chose it.
struct ReportSubject {
    ReportKind kind = ReportKind::CurrentMissionStatus;
    RecordId attemptId{};   // My Current Mission Status: the current player's mission run
    RecordId playerId{};    // All My Scores, My Scores Per Level: the chosen player
    RecordId levelId{};     // the per-level kinds: the chosen level
    std::string levelText;  // the per-level kinds: the level list's entry, shown in the title
};

// What a report is made from: the installation's frame and the launcher's files.
struct ReportSources {
    std::string head;  // Data\Profiles\Head.dat: the page before the report
    std::string tail;  // Data\Profiles\Tail.dat: the page after it
    std::vector<ScoreRecord> scores;
    std::vector<PlayerRecord> players;
    LevelCatalogue levels;
};

// The score reports: which records a report shows, in which order, and the page.
namespace score_report {

inline constexpr const char* kHeadFile = "Data\\Profiles\\Head.dat";
inline constexpr const char* kTailFile = "Data\\Profiles\\Tail.dat";
inline constexpr size_t kTopRows = 10;

// The records of the subject in the report's order: logged order, or best score first
// for the per-level kinds (equal scores in logged order), the first ten for the top
// scores. A mission run of all zero bytes is none: a player who never started a
// mission has no current status rows.
std::vector<ScoreRecord> SelectRecords(const ReportSubject& subject, const std::vector<ScoreRecord>& scores);

// A row's values; nothing for a record whose level is in no mission database or has no
// difficulty of 1 to 3: such a row is left out.
std::optional<ReportRowValues> RowValues(const ScoreRecord& record, const ReportSources& sources);

// The whole page: frame, title, headings, rows and foot.
std::string MakePage(const ReportSubject& subject, const ReportSources& sources);

// Reads the frame, the score log, the player file and every mission database of the
// installation. A missing part is empty: no frame, no rows, no names.
ReportSources ReadSources();

// Writes `page` to the report file of `kind` in the installation folder, whole or not
// at all: an earlier page of that kind stays until the new one is complete. `gate` is
// asked right before the page is written, and again before it takes the file's name.
StoreStatus SavePage(ReportKind kind, const std::string& page, WriteGate& gate);

}  // namespace score_report
