#pragma once
#include <cstddef>
#include <span>

// The four score reports of the scores page, in the order of its report list.
enum class ReportKind {
    CurrentMissionStatus,  // the current player's current mission run, in logged order
    AllMyScores,           // every record of the chosen player, in logged order
    MyScoresPerLevel,      // the chosen player's records of one level, best first
    TopScoresPerLevel,     // the ten best records of one level, of all players
};

struct ReportKindInfo {
    ReportKind kind;
    const char* listText;  // the entry of the report list
    const char* file;      // the page written, in the game's spelling
    bool perLevel;         // needs a mission and a level
};

// Every kind, in list order.
std::span<const ReportKindInfo> ReportKinds();
const ReportKindInfo& InfoOf(ReportKind kind);
