// The whole system: a new player's first steps through the demo mission, a killed game
// and a replayed first level, a level won at once in a mission of its own, and a game
// that plays on after its launcher was killed beside a launcher of another runtime
// folder.
#include "e2e/launcher/LauncherPlaysTheGame.h"
#include "Launcher/LauncherTexts.h"
#include "e2e/routes/Level01Route.h"
#include "support/ChildProcess.h"
#include "support/HangBound.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

// A mission of one level and the medal screen, for a level the real game lets a player
// win by keys alone: its hero starts inside the level's exit box.
constexpr const char* kProvingGround = R"([record]
id = PG_WIN
title = Won at Once
difficulty = 1
time = 60
file = Won.map
awards = 100 200 9999999 9999999

[record]
id = PG_DONE
title = Mission Complete
file = MissComp.map
)";
// The frames of a level won at once and of the medal screen after it.
constexpr int kScreenFrameMs = 100;
constexpr const char* kWonAtOnce =
    "level {\n    name = \"Won\"\n    level_time = 60\n    bonus_time = 20\n    lives = 3\n}\n"
    "record Hero {\n    name = \"SuperWumpet\"\n    y = 1\n}\n"
    "record LevelExitTrigger {\n    name = \"Exit\"\n    y = 1\n    state = 15112\n    width = 6\n"
    "    height = 60\n    depth = 6\n}\n";

// A new player starts the demo mission. Its story is played with keys and ends in
// victory, and the tutorial is declined on the choice that follows; the launcher moves
// her on and starts the first level by itself. The level is
// killed mid-way: the launcher comes back and records nothing. The next Play starts the
// level again, which is won by walking the road to its exit: one score record, and the
// launcher goes on to the second demo level with the run's score.
TEST_F(LauncherPlaysTheGame, ANewPlayerPlaysTheDemoMissionThroughAKilledGameToItsNextLevel)
{
    NewPlayerPlays(kDemoMission);
    ASSERT_TRUE(Window().Session().InPlay());
    EXPECT_TRUE(Window().isMinimized());
    EXPECT_EQ(Window().Session().Request().sessionFile, "Story.bml");
    const RecordId attempt = AnnOnDisk().attemptId;
    EXPECT_NE(attempt, RecordId{});
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_STORY"));

    // The story: page 1, TurnRight to page 2, Jump plays; the game ends in victory.
    ASSERT_NO_FATAL_FAILURE(ReadTheStory());

    // The launcher takes the story's empty result, moves Ann on and, once the story's
    // game has gone, starts the tutorial choice, where Jump declines the tutorial; then
    // the first level, by itself, staying minimised.
    ASSERT_TRUE(Window().Session().InPlay()) << "the choice was not started";
    EXPECT_EQ(Window().Session().Request().sessionFile, "Tutorial.bml");
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_TCHCE"));
    const pid_t choice = Window().Game().Pid();
    ASSERT_NO_FATAL_FAILURE(DeclineTheTutorial());
    ASSERT_NE(Window().Game().Pid(), choice);
    ASSERT_TRUE(Window().Session().InPlay()) << "the level was not started";
    EXPECT_TRUE(Window().isMinimized());
    EXPECT_EQ(Window().Session().Request().sessionFile, "Level01.map");
    EXPECT_EQ(Window().Session().Request().carriedPoints, 0);
    EXPECT_EQ(Window().Session().Request().bronzeScore, 1000);
    EXPECT_EQ(Window().Session().Request().greenScore, 4000);
    const PlayerRecord ann = AnnOnDisk();
    EXPECT_EQ(ann.name, "Ann");
    EXPECT_EQ(ann.attemptId, attempt);
    EXPECT_EQ(ann.currentLevelId, RecordIdFromText("SC_L01"));
    EXPECT_EQ(ann.missionPath, "Data\\Levels\\" + kDemoMission + ".ldb");
    EXPECT_EQ(ann.missionScore, 0);
    EXPECT_FALSE(Exists("Data/Profiles/UL.dbf"));  // a story earns no score record
    EXPECT_FALSE(Exists("Data/Profiles/vict.tmp"));
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));

    // Mid-level (its objectives screen left with Jump), the game is killed.
    const pid_t level = Window().Game().Pid();
    ASSERT_TRUE(m_gameWindow.Focus(level, HangBound::OneWaitMs()));
    ASSERT_TRUE(m_gameWindow.WaitForPixels(89, 25, 115, 40000, HangBound::OneWaitMs())) << "objectives screen";
    ASSERT_TRUE(LeaveObjectivesScreen()) << "the objectives screen stayed";
    ASSERT_EQ(::kill(level, SIGKILL), 0);

    // The launcher notices the game gone without a marker and comes back.
    ASSERT_TRUE(WaitFor([&] { return !Window().Session().InPlay(); }, HangBound::OneWaitMs())) << "the launcher did not notice";
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_EQ(Window().ShownPage(), LauncherPage::MissionStatus);
    EXPECT_TRUE(Window().PlayButton().isVisible());
    EXPECT_FALSE(Exists("Data/Profiles/UL.dbf"));
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_L01"));
    EXPECT_EQ(AnnOnDisk().missionScore, 0);

    // The next Play starts the level again, replayed: its cage's Wumpet freed at the
    // button in the road, and on along the road to the exit, which wins it.
    const int64_t before = std::time(nullptr);
    {
        const Replay replay(m_install / "route.txt", Level01Route::Script(), Level01Route::kFrameMs);
        Click(Window().PlayButton());
    }
    ASSERT_TRUE(Window().Session().InPlay());
    EXPECT_TRUE(Window().isMinimized());
    EXPECT_EQ(Window().Session().Request().sessionFile, "Level01.map");
    const pid_t replayed = Window().Game().Pid();
    ASSERT_NE(replayed, level);
    // Until the game has gone, and the launcher has started the next record.
    ASSERT_TRUE(WaitFor([&] { return Window().Game().Pid() != replayed || !Window().Session().InPlay(); },
                        HangBound::UntilTestDeadlineMs()))
        << "the replayed level did not end";
    const int64_t after = std::time(nullptr);

    const std::vector<uint8_t> log = ExpectOneScoreRecord("SC_L01", before, after, {1000, 2000, 3000, 4000}, 1);
    ASSERT_EQ(log.size(), 54u);
    const int32_t score = I32At(log, 36);
    EXPECT_EQ(I32At(log, 40), 300000);  // the level's time
    // The start hold, the stop at the button and some 11 s along the road to the exit
    // box, on the test clock: most of the time left.
    EXPECT_GT(I32At(log, 44), 250000);
    EXPECT_LE(I32At(log, 44), 304000);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_L02"));
    EXPECT_EQ(AnnOnDisk().missionScore, score);

    // The mission goes on with the next demo level, carrying the run's score; the
    // medal screen comes only after the last level (the proving ground below shows it).
    EXPECT_TRUE(Window().Session().InPlay());
    EXPECT_TRUE(Window().isMinimized());
    const SessionRequest& next = Window().Session().Request();
    EXPECT_EQ(next.sessionFile, "Level02.map");
    EXPECT_EQ(next.carriedPoints, score);
    const pid_t second = Window().Game().Pid();
    ASSERT_TRUE(m_gameWindow.Focus(second, HangBound::OneWaitMs()));
    ASSERT_TRUE(m_gameWindow.WaitForPixels(89, 25, 115, 40000, HangBound::OneWaitMs())) << "the second level's objectives screen";
    ASSERT_EQ(::kill(second, SIGKILL), 0);
    ASSERT_TRUE(WaitFor([&] { return !Window().Session().InPlay(); }, HangBound::OneWaitMs())) << "the launcher did not notice";
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_EQ(Window().ShownPage(), LauncherPage::MissionStatus);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_L02"));
    EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf"), log);  // recorded once
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// A level won by keys, where its hero starts inside the exit box, in a mission of its
// own: recorded once with the level's time, then the medal screen, then the window back.
// Both games run on the test clock: the win screen's cursor comes 10 s of its time
// after the win and the medal screen's 14 s after it shows, 100 and 140 frames.
TEST_F(LauncherPlaysTheGame, AWonLevelIsRecordedOnceAndTheMissionEndsOnTheNewGamePage)
{
    ASSERT_TRUE(Build("levelmap compile", kWonAtOnce, "Data/Levels/Won.map"));
    ASSERT_TRUE(Build("MissionDbMaker", kProvingGround, "Data/Levels/Proving Ground.ldb"));
    const TestClock clock(kScreenFrameMs);
    const int64_t before = std::time(nullptr);
    NewPlayerPlays("Proving Ground");
    ASSERT_TRUE(Window().Session().InPlay());
    EXPECT_EQ(Window().Session().Request().sessionFile, "Won.map");
    ASSERT_TRUE(WinTheLevel());
    const int64_t after = std::time(nullptr);

    const std::vector<uint8_t> log = ExpectOneScoreRecord("PG_WIN", before, after, {100, 200, 9999999, 9999999});
    ASSERT_EQ(log.size(), 54u);
    const int32_t score = I32At(log, 36);
    EXPECT_EQ(I32At(log, 40), 60000);  // the level's time
    EXPECT_GT(I32At(log, 44), 40000);  // won in its first seconds
    EXPECT_LE(I32At(log, 44), 64000);

    EXPECT_TRUE(Window().Session().InPlay());
    const SessionRequest& medal = Window().Session().Request();
    EXPECT_EQ(medal.sessionFile, "MissComp.map");
    EXPECT_EQ(medal.carriedPoints, score);
    EXPECT_EQ(medal.bronzeScore, 100);
    EXPECT_EQ(medal.silverScore, 200);
    EXPECT_EQ(medal.goldScore, 9999999);
    EXPECT_EQ(medal.greenScore, 9999999);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("PG_DONE"));
    EXPECT_EQ(AnnOnDisk().missionScore, score);

    ASSERT_TRUE(m_gameWindow.Focus(Window().Game().Pid(), HangBound::OneWaitMs()));
    ASSERT_TRUE(m_gameWindow.PressUntil("j", [&] { return !Window().Session().InPlay(); }, HangBound::OneWaitMs())) << "the mission did not end";
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_EQ(Window().ShownPage(), LauncherPage::NewGame);
    EXPECT_EQ(AnnOnDisk().currentLevelId, kMissionCompleteLevelId);
    EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf"), log);
}

// The launcher program A (a runtime folder of its own) starts the level won at once and
// is killed; its game plays on, is won and waits on its win screen, its result in
// score.tmp. The game runs on its own clock here: its win screen takes Jump only ten
// seconds after the win, so the presses that leave its objectives screen never end it
// early, and it waits for the test's Jump however long the steps between take. A
// launcher B of another runtime folder, which cannot see the game's own lock, sees the
// game's lock in Data/Profiles: its start leaves the game's claim and result alone, and
// Play says the game runs and starts nothing. Once the game has ended, B's Play records
// the result once, says so, and starts the medal screen.
TEST_F(LauncherPlaysTheGame, AGameWhoseLauncherWasKilledIsLeftAloneByALauncherOfAnotherRuntimeFolderUntilItEnds)
{
    ASSERT_TRUE(Build("levelmap compile", kWonAtOnce, "Data/Levels/Won.map"));
    ASSERT_TRUE(Build("MissionDbMaker", kProvingGround, "Data/Levels/Proving Ground.ldb"));
    ASSERT_NO_FATAL_FAILURE(AnnPlays("Proving Ground", "PG_WIN"));
    const int64_t before = std::time(nullptr);

    ChildProcess launcherA;
    ASSERT_TRUE(StartLauncherProgram(launcherA, m_install.Path(), m_display.Name(), m_install / "run-a",
                                     m_install / "launcher-a.txt"));
    const auto logOfA = [&] {
        const std::vector<uint8_t> log = m_install.Read("launcher-a.txt");
        return std::string(log.begin(), log.end());
    };
    OrphanedGame game;
    game.Adopt(PlayOnLauncherProgram(launcherA));
    ASSERT_GT(game.Pid(), 0) << "launcher A started no game; it said:\n" << logOfA();
    ASSERT_TRUE(m_gameWindow.WaitFor(GameLockHeld, HangBound::OneWaitMs())) << "the game took no lock in the folder";

    // A watching launcher records a result as soon as the game has written it: A is
    // killed before the level is played, while its objectives screen waits for Jump.
    launcherA.Signal(SIGKILL);
    ASSERT_TRUE(launcherA.WaitExit(HangBound::OneWaitMs())) << "launcher A did not end";
    ASSERT_TRUE(ReachTheWinScreen(game.Pid()));
    ASSERT_TRUE(GameLockHeld()) << "the game did not play on";
    ASSERT_TRUE(Exists("Data/Profiles/score.tmp"));
    const std::vector<uint8_t> result = m_install.Read("Data/Profiles/score.tmp");

    // What B must leave alone while the game plays: its claim and its result, and Ann
    // where A left her.
    const auto expectTheGameLeftAlone = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(Exists("Data/Profiles/started.tmp"));
        EXPECT_EQ(m_install.Read("Data/Profiles/score.tmp"), result);
        EXPECT_FALSE(Exists("Data/Profiles/vict.tmp"));
        EXPECT_FALSE(ResultKeptAside());
        EXPECT_FALSE(Exists("Data/Profiles/UL.dbf"));
        EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("PG_WIN"));
    };
    // B, with the fixture's runtime folder.
    EXPECT_EQ(BoxesDuring([&] { Open(); }), std::vector<std::string>{});
    EXPECT_EQ(Window().ShownPage(), LauncherPage::MissionStatus);
    expectTheGameLeftAlone("at B's start");
    EXPECT_EQ(BoxesDuring([&] { Click(Window().PlayButton()); }),
              std::vector<std::string>{std::string(launcher_texts::kErrorCaption) + ": " +
                                       launcher_texts::kGameAlreadyRunning});
    EXPECT_FALSE(Window().Session().InPlay());
    EXPECT_LE(Window().Game().Pid(), 0);
    expectTheGameLeftAlone("at B's Play");
    ASSERT_TRUE(GameLockHeld());

    // The game ends in victory: Jump on its win screen once its cursor is up.
    ASSERT_TRUE(m_gameWindow.PressUntil("j", [&] { return game.Ended(); }, HangBound::OneWaitMs()))
        << "the win screen stayed";
    EXPECT_EQ(game.ExitStatus(), 0);
    EXPECT_FALSE(GameLockHeld());
    EXPECT_TRUE(Exists("Data/Profiles/vict.tmp"));
    EXPECT_EQ(Window().ShownPage(), LauncherPage::MissionStatus);

    // B's next Play records the result once, moves Ann on and starts the medal screen.
    const std::vector<std::string> told = BoxesDuring([&] { Click(Window().PlayButton()); });
    const int64_t after = std::time(nullptr);
    EXPECT_EQ(told, std::vector<std::string>{std::string(launcher_texts::kApplicationName) + ": " +
                                             launcher_texts::kUnwatchedResultRecorded + "Ann."});
    ASSERT_TRUE(Window().Session().InPlay());
    EXPECT_EQ(Window().Session().Request().sessionFile, "MissComp.map");
    const std::vector<uint8_t> log = ExpectOneScoreRecord("PG_WIN", before, after, {100, 200, 9999999, 9999999});
    ASSERT_EQ(log.size(), 54u);
    EXPECT_EQ(I32At(log, 36), Window().Session().Request().carriedPoints);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("PG_DONE"));
    EXPECT_EQ(AnnOnDisk().missionScore, I32At(log, 36));
    EXPECT_FALSE(ResultKeptAside());
}

}  // namespace
}  // namespace window_test
