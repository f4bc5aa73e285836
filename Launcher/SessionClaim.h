#pragma once
#include "Launcher/RecordId.h"
#include "Launcher/ScoreRecorder.h"

#include <optional>
#include <string>

// What the launcher started the game for (the player, the mission run, the record
// played, the mission and the way it was started), kept in Data\Profiles\started.tmp
// from the start until the game's result has been read. A launcher closed or killed
// meanwhile leaves it behind, so the next one can record a result that no launcher
// watched for the right player and record.
struct SessionClaim {
    static constexpr const char* kFile = "Data\\Profiles\\started.tmp";

    RecordId playerId{};
    RecordId attemptId{};
    RecordId levelId{};
    PlayMode mode = PlayMode::Mission;
    std::string missionPath;

    bool Write() const;
    // Nothing when the file is missing or is not a claim.
    static std::optional<SessionClaim> Read();
    static void Remove();
};
