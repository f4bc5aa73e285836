#pragma once
// A launcher's play road in a temporary installation folder: the controller with the
// real player, score and mission files, a recording window and the stand-in game.
#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/RecordingSteps.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionController.h"
#include "MissionFixture.h"
#include "PlayRoadFakes.h"
#include "SoleWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace play_road_test {

// A mission of a story, three levels and the mission-complete screen: the bronze
// thresholds 1000, 2000 and 3000 sum to 6000 for the medal screen.
inline constexpr const char* kRoadMission = R"([record]
id = R_STORY
title = Prologue
file = Road\Story.bml

[record]
id = R_L1
title = Level One
difficulty = 1
time = 300
file = Road\Level1.map
awards = 1000 2000 3000 4000

[record]
id = R_L2
title = Level Two
difficulty = 2
file = Road\Level2.map
awards = 2000 3000 4000 5000

[record]
id = R_L3
title = Level Three
difficulty = 3
file = Road\Level3.map
awards = 3000 4000 5000 6000

[record]
id = R_DONE
title = Mission Complete
file = MissComp.map
)";

// Its tutorial twin: the same story, then the tutorial level, then the mission.
inline constexpr const char* kRoadTutorial = R"([record]
id = T_STORY
title = Prologue
file = Road\Story.bml

[record]
id = T_TUT1
title = First Steps
file = Road\Tutorial1.map
awards = 10 20 30 40

[record]
id = R_L1
title = Level One
file = Road\Level1.map
awards = 1000 2000 3000 4000
)";

inline const std::string kRoadPath = "Data\\Levels\\Road.ldb";

// Where a launcher meets what a game left while none watched it.
enum class MetAt {
    Start,  // the launcher is started once the game has ended
    Play,   // the launcher was started while the game still ran; Play is pressed once it has ended
};

class PlayRoadTest : public testing::Test {
protected:
    PlayRoadTest()
    {
        MakeMission(m_install, "Road", kRoadMission);
        std::vector<uint8_t> twin;
        std::string error;
        EXPECT_TRUE(BuildMissionDatabase(kRoadTutorial, twin, error)) << error;
        m_install.Write("Data/Levels/Road.ldbt", twin);
        EXPECT_TRUE(m_roster.Create(U"Ann", m_guids, SoleWriter()).Created());
        m_road = std::make_unique<SessionController>(m_roster, m_host, m_game, m_guids, m_calendar, m_steps);
    }

    void ChooseNewGame(const std::string& mission = "Road")
    {
        m_host.choice.page = LauncherPage::NewGame;
        m_host.choice.newGameMission = mission;
    }
    void ChooseSingleLevel(const std::string& mission, int levelIndex, const std::string& levelText)
    {
        m_host.choice.page = LauncherPage::SingleLevel;
        m_host.choice.singleLevelMission = mission;
        m_host.choice.levelIndex = levelIndex;
        m_host.choice.selectedLevelText = levelText;
    }
    void Play() { m_road->OnPlay(); }
    void Tick() { m_road->OnWatchTick(); }
    // Ticks until the launcher has started another game or stopped watching, at most
    // `limit` ticks. Returns how many it took.
    int TickUntilNextStartOrEnd(int limit = 20)
    {
        const int starts = m_game.Starts();
        for (int tick = 1; tick <= limit; ++tick) {
            Tick();
            if (m_game.Starts() != starts || !m_road->InPlay())
                return tick;
        }
        ADD_FAILURE() << "still watching the same game after " << limit << " ticks";
        return limit;
    }
    // A New Game start of the road mission whose story the stand-in ends in victory: the
    // launcher then plays the first level, which goes as `level` says.
    void PlayThroughTheStory(const GameRun& level)
    {
        m_game.script.push_back(GameRun::Story());
        m_game.script.push_back(level);
        ChooseNewGame();
        Play();
        ASSERT_TRUE(m_road->InPlay());
        TickUntilNextStartOrEnd();
        ASSERT_EQ(m_game.Starts(), 2);
        ASSERT_EQ(m_game.requests.back().sessionFile, "Road\\Level1.map");
    }

    // The launcher is killed while the level's game shows its objectives.
    void KillTheLauncherWhileTheLevelRuns(const GameRun& level)
    {
        PlayThroughTheStory(level);
        m_road.reset();
    }
    // The game plays on by itself until its process has ended.
    void LetTheGameEnd()
    {
        while (!m_game.HasEnded()) {
        }
    }
    static GameRun WonLater(int32_t score)
    {
        GameRun won = GameRun::Won(score);
        won.resultAt = 3;
        won.markerAt = 3;
        won.endAt = 4;
        return won;
    }
    // The next launcher's start, in the window's order: a recording left unfinished met,
    // its table read afresh, then the look at what was left. False when a game held the
    // lock then, so nothing was looked at.
    bool StartTheNextLauncher()
    {
        m_host.boxes.clear();
        m_road.reset();
        m_road = std::make_unique<SessionController>(m_roster, m_host, m_game, m_guids, m_calendar, m_steps,
                                                     m_folderWait);
        return m_road->StartUp([this](WriteGate&) { m_roster.Load(); });
    }
    void PlayOnMissionStatus()
    {
        m_host.choice.page = LauncherPage::MissionStatus;
        Play();
    }

    PlayerRecord AnnOnDisk() const
    {
        std::vector<PlayerRecord> players;
        PlayerStore().Load(players);
        return players.empty() ? PlayerRecord{} : players.front();
    }
    std::vector<ScoreRecord> Scores() const
    {
        std::vector<ScoreRecord> scores;
        ScoreStore().Load(scores);
        return scores;
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(m_install / relative); }

    InstallationFolder m_install;
    CountingGuids m_guids;
    FixedCalendar m_calendar;
    RecordingHost m_host;
    ScriptedGame m_game;
    PlayerRoster m_roster;
    RecordingSteps* m_steps = nullptr;  // a test's faults and stops in recording; the launcher's own when null
    // How long the next launcher waits for another to let Data/Profiles go.
    std::chrono::milliseconds m_folderWait = SessionController::kFolderWait;
    std::unique_ptr<SessionController> m_road;
};

}  // namespace play_road_test
