#pragma once
#include "Launcher/MissionDatabase.h"
#include "Launcher/ScoreRecord.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// What the single-level page shows for the chosen level of a mission: its description,
// play time and award scores, and whether the player may play it on its own.
struct SingleLevelView {
    bool found = false;  // the database has a level at that place in its list
    RecordId levelId{};
    std::string description;
    std::string timeText = "00:00";                    // "%02d:%02d"
    std::array<std::string, 4> awardTexts{"0", "0", "0", "0"};  // bronze, silver, gold, green, "%d"
    bool unlocked = false;  // the player has won this level in a mission

    bool ShowsTime() const { return timeText != "00:00"; }
    bool ShowsAward(size_t award) const { return awardTexts[award] != "0"; }

    // `levelIndex` counts the listed levels from 0; `playerId` is the player's, when
    // known; `scores` the score log as read.
    static SingleLevelView For(const MissionDatabase& database, size_t levelIndex,
                               const std::optional<RecordId>& playerId, const std::vector<ScoreRecord>& scores);
};
