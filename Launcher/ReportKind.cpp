/*
 * Holds the fixed table of score reports and serves it whole or by kind.
 */
#include "Launcher/ReportKind.h"

namespace {

// Rows must keep the enum's order, since InfoOf indexes by its value: MyScoresPerLevel is 2, the
// third row.
constexpr ReportKindInfo kKinds[] = {
    {ReportKind::CurrentMissionStatus, "My Current Mission Status", "Data\\Profiles\\CurrentStatus.html", false},
    {ReportKind::AllMyScores, "All My Scores", "Data\\Profiles\\AllMyScores.html", false},
    {ReportKind::MyScoresPerLevel, "My Scores Per Level", "Data\\Profiles\\MyScoreLevel.html", true},
    {ReportKind::TopScoresPerLevel, "Top 10 Scores Per Level", "Data\\Profiles\\Top10ScoreLevel.html", true},
};

}  // namespace

std::span<const ReportKindInfo> ReportKinds()
{
    return kKinds;
}

const ReportKindInfo& InfoOf(ReportKind kind)
{
    return kKinds[static_cast<size_t>(kind)];
}
