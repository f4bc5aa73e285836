#pragma once
#include "Launcher/RecordId.h"
#include "Launcher/ScoreRecorder.h"

#include <cstddef>
#include <string>

// What a game is played for: the way it was started, the player's slot in the player
// table, and the record played with its mission database, which the score record of its
// result names (both left empty for the credits).
struct PlaySession {
    PlayMode mode = PlayMode::Mission;
    size_t playerSlot = 0;
    RecordId levelId{};
    std::string missionPath;
};
