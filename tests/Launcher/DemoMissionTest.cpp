// The demo mission as the mission tool builds it from data/missions: the launcher takes
// a new player from the story and the tutorial choice through every demo level of
// data/levels, in order, to the mission-complete screen and the credits. Its tutorial
// twin, as the build installs it beside the mission, is never listed, and a player who
// chooses the tutorial plays the tutorial level and then the mission's levels.
#include "BuildPaths.h"
#include "Launcher/MissionDatabase.h"
#include "MissionFixture.h"
#include "PlayRoadFakes.h"
#include "SoleWriter.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/SessionController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "Level01.map", "Level02.map", ...: one per level text the demo data compiles.
std::vector<std::string> DemoLevelFiles()
{
    const auto isLevelText = [](std::string_view name) {
        if (!name.starts_with("Level") || !name.ends_with(".txt"))
            return false;
        const std::string_view number = name.substr(5, name.size() - 9);
        return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
    };
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(GLOWMARSH_SOURCE_DIR "/data/levels")) {
        const std::string name = entry.path().filename().string();
        if (isLevelText(name))
            files.push_back(name.substr(0, name.size() - 4) + ".map");
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string MissionText()
{
    std::ifstream in(GLOWMARSH_SOURCE_DIR "/data/missions/Stagecraze.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DemoMission, TakesThePlayerThroughEveryDemoLevelInOrder)
{
    const InstallationFolder install;
    MakeMission(install, "Stagecraze - Full Version", MissionText().c_str());
    if (HasFatalFailure())
        return;
    MissionDatabase mission;
    ASSERT_EQ(MissionDatabase::Load("Data\\Levels\\Stagecraze - Full Version.ldb", mission), StoreStatus::Ok);

    const std::vector<std::string> levels = DemoLevelFiles();
    ASSERT_GE(levels.size(), 3u);
    ASSERT_EQ(mission.LevelCount(), levels.size());
    for (size_t n = 0; n < levels.size(); ++n) {
        SCOPED_TRACE(levels[n]);
        const LevelDbRecord* level = mission.Level(n);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->playFile, levels[n]);
        EXPECT_FALSE(level->title.empty());
        EXPECT_FALSE(level->description.empty());
        EXPECT_GT(level->levelTimeSec, 0);
    }
    // The story and the tutorial choice open the mission; after the levels come the
    // mission-complete screen and then the credits, which the game plays as the credits
    // by that file name.
    const std::vector<LevelDbRecord>& records = mission.Records();
    ASSERT_EQ(records.size(), levels.size() + 4);
    EXPECT_EQ(records[0].playFile, "Story.bml");
    EXPECT_EQ(records[1].playFile, "Tutorial.bml");
    EXPECT_EQ(records[levels.size() + 2].playFile, "MissComp.map");
    EXPECT_EQ(records.back().playFile, "Credits.map");
}

// The installed mission and its twin, copied into a fresh installation folder, with the
// launcher's play road and a stand-in game.
class DemoMissionTwin : public testing::Test {
protected:
    static constexpr const char* kMission = "Stagecraze - Full Version";
    static constexpr const char* kMissionPath = "Data\\Levels\\Stagecraze - Full Version.ldb";
    static constexpr const char* kTwinPath = "Data\\Levels\\Stagecraze - Full Version.ldbt";

    DemoMissionTwin()
    {
        for (const char* file : {"Stagecraze - Full Version.ldb", "Stagecraze - Full Version.ldbt"})
            fs::copy_file(fs::path(GLOWMARSH_INSTALL_DIR) / "Data/Levels" / file, m_install / "Data/Levels" / file);
        EXPECT_TRUE(m_roster.Create(U"Ann", m_guids, SoleWriter()).Created());
        m_road = std::make_unique<SessionController>(m_roster, m_host, m_game, m_guids, m_calendar);
    }

    int TickUntilNextStartOrEnd()
    {
        const int starts = m_game.Starts();
        for (int tick = 1; tick <= 20; ++tick) {
            m_road->OnWatchTick();
            if (m_game.Starts() != starts || !m_road->InPlay())
                return tick;
        }
        ADD_FAILURE() << "still watching the same game";
        return 20;
    }
    PlayerRecord AnnOnDisk() const
    {
        std::vector<PlayerRecord> players;
        PlayerStore().Load(players);
        return players.empty() ? PlayerRecord{} : players.front();
    }

    InstallationFolder m_install;
    play_road_test::CountingGuids m_guids;
    PlayerRoster m_roster;
    play_road_test::RecordingHost m_host;
    play_road_test::ScriptedGame m_game;
    play_road_test::FixedCalendar m_calendar;
    std::unique_ptr<SessionController> m_road;
};

TEST_F(DemoMissionTwin, IsNeverListedAndIsTheMissionWithTheTutorialInPlaceOfTheChoice)
{
    EXPECT_EQ(MissionDatabase::ListMissions(), std::vector<std::string>{kMission});

    MissionDatabase mission;
    MissionDatabase twin;
    ASSERT_EQ(MissionDatabase::Load(kMissionPath, mission), StoreStatus::Ok);
    ASSERT_EQ(MissionDatabase::Load(kTwinPath, twin), StoreStatus::Ok);
    ASSERT_EQ(twin.Records().size(), mission.Records().size());
    // The second record, where a player who chose the tutorial goes, is the tutorial
    // level in place of the choice; every other record is the mission's own.
    EXPECT_EQ(mission.Records()[1].playFile, "Tutorial.bml");
    const LevelDbRecord& tutorial = twin.Records()[1];
    EXPECT_TRUE(tutorial.IsLevel());
    EXPECT_EQ(tutorial.playFile, "Tutorial.map");
    EXPECT_FALSE(tutorial.description.empty());
    EXPECT_GT(tutorial.levelTimeSec, 0);
    EXPECT_EQ(mission.FindById(tutorial.levelId), nullptr) << "the tutorial's id is its own";
    for (size_t n = 0; n < mission.Records().size(); ++n) {
        if (n == 1)
            continue;
        SCOPED_TRACE(n);
        EXPECT_EQ(twin.Records()[n].levelId, mission.Records()[n].levelId);
        EXPECT_EQ(twin.Records()[n].playFile, mission.Records()[n].playFile);
        EXPECT_EQ(twin.Records()[n].description, mission.Records()[n].description);
    }
    for (const LevelDbRecord& record : twin.Records()) {
        SCOPED_TRACE(record.playFile);
        if (record.playFile != "MissComp.map") {  // the game has a stand-in medal screen
            EXPECT_TRUE(fs::exists(fs::path(GLOWMARSH_INSTALL_DIR) / "Data/Levels" / record.playFile));
        }
    }
}

TEST_F(DemoMissionTwin, TheTutorialChosenAfterTheStoryPlaysTheTutorialLevelThenTheFirstLevel)
{
    m_game.script.push_back(play_road_test::GameRun::Story());
    m_game.script.push_back(play_road_test::GameRun::Ending(SessionOutcome::Tutorial, SessionResult{}));
    m_game.script.push_back(play_road_test::GameRun::Won(900));
    m_host.choice.page = LauncherPage::NewGame;
    m_host.choice.newGameMission = kMission;
    m_road->OnPlay();
    ASSERT_EQ(m_game.Starts(), 1);
    EXPECT_EQ(m_game.requests.back().sessionFile, "Story.bml");
    TickUntilNextStartOrEnd();
    ASSERT_EQ(m_game.Starts(), 2);
    EXPECT_EQ(m_game.requests.back().sessionFile, "Tutorial.bml");

    TickUntilNextStartOrEnd();
    ASSERT_EQ(m_game.Starts(), 3);
    EXPECT_EQ(m_game.requests.back().sessionFile, "Tutorial.map");
    EXPECT_EQ(m_game.requests.back().bronzeScore, 500);
    EXPECT_EQ(AnnOnDisk().missionPath, kTwinPath);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_TUT"));

    // The tutorial won, the twin goes on with the mission's first level.
    m_game.script.push_back(play_road_test::GameRun::Won(1500));
    TickUntilNextStartOrEnd();
    ASSERT_EQ(m_game.Starts(), 4);
    EXPECT_EQ(m_game.requests.back().sessionFile, "Level01.map");
    EXPECT_EQ(AnnOnDisk().missionPath, kTwinPath);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_L01"));
    EXPECT_EQ(AnnOnDisk().missionScore, 900);
}

TEST_F(DemoMissionTwin, TheTutorialDeclinedGoesOnInTheMissionAtItsFirstLevel)
{
    m_game.script.push_back(play_road_test::GameRun::Story());
    m_game.script.push_back(play_road_test::GameRun::Story());  // J on the choice: victory
    m_host.choice.page = LauncherPage::NewGame;
    m_host.choice.newGameMission = kMission;
    m_road->OnPlay();
    TickUntilNextStartOrEnd();
    TickUntilNextStartOrEnd();
    ASSERT_EQ(m_game.Starts(), 3);
    EXPECT_EQ(m_game.requests.back().sessionFile, "Level01.map");
    EXPECT_EQ(AnnOnDisk().missionPath, kMissionPath);
}

}  // namespace
