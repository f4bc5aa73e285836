/*
 * Settles the player's mission state in stages and returns at the first one that decides it: the
 * name, the attempt id, then the current level id. The mission database is opened only for a
 * mission in progress, and fields not reached keep their defaults.
 */
#include "Launcher/MissionStatusView.h"

#include "Launcher/MissionDatabase.h"

#include <algorithm>

MissionStatusView MissionStatusView::For(const PlayerStore& store, std::string_view playerName)
{
    MissionStatusView view;
    std::vector<PlayerRecord> players;
    store.Load(players);
    const std::optional<size_t> slot = PlayerStore::IndexOfName(players, playerName);
    if (!slot)
        return view;
    const PlayerRecord& player = players[*slot];
    if (player.attemptId == RecordId{}) {
        view.state = State::NoMission;
        return view;
    }
    view.missionName = MissionNameOf(player.missionPath);
    if (player.currentLevelId == kMissionCompleteLevelId) {
        view.state = State::Complete;
        return view;
    }
    view.state = State::InProgress;
    MissionDatabase database;
    // The status can be dropped: a refused database has no records, so FindById gives null and the
    // texts stay empty.
    MissionDatabase::Load(player.missionPath, database);
    view.damage = database.Damage();
    if (const LevelDbRecord* next = database.FindById(player.currentLevelId)) {
        view.levelTitle = next->title;
        view.description = next->description;
    }
    return view;
}

std::string MissionNameOf(std::string_view missionPath)
{
    const size_t folder = missionPath.find_last_of("\\/");
    std::string_view name = folder == std::string_view::npos ? missionPath : missionPath.substr(folder + 1);
    const size_t dot = name.rfind('.');
    // A leading dot is no extension: ".ldb" stays whole, while "A.B.ldb" gives "A.B".
    if (dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return std::string(name);
}
