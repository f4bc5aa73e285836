// The tutorial twin (.ldbt): the bytes as the twin of the demo mission, which a player
// in that mission switches to when the game leaves tut.tmp. The launcher's play road,
// with a stand-in game that chooses the tutorial, then moves the player to the twin's
// second record and plays it when the twin holds one, and otherwise leaves the player in
// the mission they were in.
#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayRoadFakes.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/SessionController.h"
#include "Launcher/SoleWriter.h"
#include "Platform/GameFile.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"

#include <string>

namespace {

constexpr const char* kMission = "Stagecraze - Full Version";
constexpr const char* kMissionPath = "Data\\Levels\\Stagecraze - Full Version.ldb";
constexpr const char* kTwinPath = "Data\\Levels\\Stagecraze - Full Version.ldbt";

}  // namespace

void FuzzTutorialTwin(std::span<const uint8_t> bytes)
{
    using namespace play_road_test;
    FuzzFolder::UseDemoContent();
    FuzzFolder::Put("Data/Levels/Stagecraze - Full Version.ldbt", bytes);
    for (const char* file : {"Data/Profiles/U.dbf", "Data/Profiles/UL.dbf", "Data/Profiles/temp.tmp"})
        FuzzFolder::Remove(file);
    CountingGuids guids;
    PlayerRoster roster;
    if (!roster.Create(U"Fuzz", guids, SoleWriter()).Created())
        return;
    RecordingHost host;
    ScriptedGame game;
    FixedCalendar calendar;
    SessionController road(roster, host, game, guids, calendar);
    game.script.push_back(GameRun::Ending(SessionOutcome::Tutorial));
    host.choice.page = LauncherPage::NewGame;
    host.choice.newGameMission = kMission;
    road.OnPlay();
    for (int tick = 0; tick < 20 && road.InPlay(); ++tick)
        road.OnWatchTick();
    RequireFuzz(!road.InPlay(), "the play road never came back");

    const PlayerRecord* player = roster.Slot(0);
    RequireFuzz(player != nullptr, "the player is gone");
    MissionDatabase twin;
    const StoreStatus read = MissionDatabase::Load(kTwinPath, twin);
    const bool readable = read != StoreStatus::Missing && read != StoreStatus::CannotOpen;
    if (readable && twin.Records().size() >= 2) {
        RequireFuzz(player->missionPath == kTwinPath, "a player not moved to a twin that holds a tutorial");
        RequireFuzz(player->currentLevelId == twin.Records()[1].levelId, "a player moved to the wrong record");
    } else {
        RequireFuzz(player->missionPath == kMissionPath, "a player moved to a twin without a tutorial");
    }
}
