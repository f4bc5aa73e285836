#pragma once
#include "Launcher/PlayerStore.h"

#include <string>
#include <string_view>

// What the Mission Status page shows for one player, read from the files as they are
// on disk (U.dbf, then the player's mission database), so it always shows the progress
// the game last recorded.
struct MissionStatusView {
    enum class State {
        Unreadable,  // U.dbf cannot be read, or holds no player of that name
        NoMission,   // the player has never started a mission
        InProgress,  // a next level to play
        Complete,    // the mission has been played to its end
    };

    State state = State::Unreadable;
    std::string missionName;  // the database's file name without folders and extension
    std::string levelTitle;   // of the next level; empty when the database lacks it
    std::string description;  // likewise
    std::string damage;       // why the mission database was refused (MissionDatabase::Damage)

    static MissionStatusView For(const PlayerStore& store, std::string_view playerName);
};

// "Data\Levels\Stagecraze.ldb" gives "Stagecraze", and so does its tutorial twin
// "Stagecraze.ldbt": the name after the last folder separator, without its extension.
std::string MissionNameOf(std::string_view missionPath);
