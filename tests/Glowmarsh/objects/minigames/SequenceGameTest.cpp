// The sequence game headless, in a level with the real hero, manager and router: a bot
// that presses each icon's control in the hit zone wins, hands the hero back with the
// points and sends the completion at once; an idle run loses, and the lose screen's
// restart replays the sequence from its start (its opt-out is checked in
// MiniGameOptOutTest). The
// .seq file's head is taken as it stands, zero and below too, and a time limit longer
// than whole milliseconds hold still scores.
#include <gtest/gtest.h>

#include <string>

#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "SequenceScene.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"

namespace {

class SequenceGameScene : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(s.LoadFileMachine()); }
    void Start() { ASSERT_TRUE(s.Start()) << s.game->GameState(); }

    SequenceScene s;
};

TEST_F(SequenceGameScene, TakesItsValuesFromTheFileOverTheDifficultyAndTheRecord)
{
    EXPECT_EQ(s.game->Speed(), 200.0f);
    EXPECT_EQ(s.game->Spacing(), 80.0f);
    EXPECT_EQ(s.game->TimeLimitMs(), 60000.0f);
    EXPECT_EQ(s.game->Table().Count(), SequenceScene::kEveryIcon.size());
    EXPECT_EQ(s.game->Rules().windows[0].low, 395.0f);  // level 1's perfect window
}

// Zero and below are the file's to give: a speed of 0 holds the icons still, a time
// limit of 0 loses at the first update of play.
TEST(SequenceGameFile, TakesEveryValueOfItsHeadZeroAndBelowAmongThem)
{
    struct Row {
        int speed, seconds, spacing;
    };
    for (const Row row : {Row{0, 60, 80}, Row{100, 0, 80}, Row{-50, -1, -10}}) {
        SCOPED_TRACE(testing::Message() << row.speed << " " << row.seconds << " " << row.spacing);
        SequenceScene s;
        s.WriteSequence("Test.seq", row.speed, row.seconds, row.spacing, SequenceScene::kEveryIcon);
        ASSERT_TRUE(s.Load(SequenceScene::kFileMachine));
        EXPECT_EQ(s.game->Speed(), static_cast<float>(row.speed));
        EXPECT_EQ(s.game->TimeLimitMs(), static_cast<float>(row.seconds * 1000));
        EXPECT_EQ(s.game->Spacing(), static_cast<float>(row.spacing));
    }
}

TEST(SequenceGameFile, ATimeLimitOfZeroLosesAsPlayBegins)
{
    SequenceScene s;
    s.WriteSequence("Test.seq", 200, 0, 80, SequenceScene::kEveryIcon);
    ASSERT_TRUE(s.Load(SequenceScene::kFileMachine));
    s.scene.harness.Post(SequenceScene::kStart, "Machine");
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->GameState() >= SequenceGame::kWon; }, 20000));
    EXPECT_GE(s.game->GameState(), SequenceGame::kLost);
    EXPECT_EQ(s.game->Table().Cursor(), 1u);  // the one icon of its only update
}

// A time limit longer than whole milliseconds hold, from the file or the record, still
// scores: the lose screen counts the (unseen) win score at every update.
TEST(SequenceGameFile, ATimeLimitBeyondWholeMillisecondsStillScores)
{
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "the file's 1e30 seconds" : "the record's longest");
        SequenceScene s;
        s.folder.Write("Data/Levels/Test.seq", "02001e300080" + std::string(SequenceScene::kEveryIcon));
        std::string machine = SequenceScene::kFileMachine;
        if (!fromFile) {
            // A random sequence at the third level, whose icons come thick and fast.
            machine.replace(machine.find("puzzle_level = 1"), 16, "puzzle_level = 3");
            machine.replace(machine.find("sequence_mode = 102"), 19, "sequence_mode = 100");
            machine.replace(machine.find("time_limit = 90"), 15, "time_limit = 2147484");
        }
        ASSERT_TRUE(s.Load(machine));
        EXPECT_GT(s.game->TimeLimitMs(), 2.1e9f);
        s.scene.harness.Post(SequenceScene::kStart, "Machine");
        ASSERT_TRUE(s.RunToState(SequenceGame::kLoseChoice, 120000)) << s.game->GameState();
        s.Frame();
        EXPECT_GT(s.game->LastScore().secondsLeft, 2147000);
    }
}

TEST_F(SequenceGameScene, APerfectPlayerWinsAndGetsTheHeroBack)
{
    Start();
    Hero& hero = *s.scene.hero;
    EXPECT_FALSE(hero.IsInputEnabled());
    EXPECT_FALSE(s.scene.harness.manager.IsCollisionEnabled());
    EXPECT_TRUE(s.scene.harness.fake.movies.IsShown("ZEP_PUZSEQ_ICON_01"));
    ASSERT_TRUE(s.RunUntil([this] {
        s.PlayPerfectly();
        return s.game->GameState() != SequenceGame::kPlay;
    }, 60000));
    // The win's first states pass at once: the doors close and the hero glides down.
    ASSERT_EQ(s.game->GameState(), SequenceGame::kDescent) << s.game->Board().Gauge();
    EXPECT_GE(s.game->Board().Gauge(), SequenceBoard::kGaugeWon);
    ASSERT_TRUE(s.RunToState(SequenceGame::kContinueWait, 10000));
    EXPECT_TRUE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleWin));
    EXPECT_GT(s.game->LastScore().timePoints, 0);
    const int32_t points = s.game->LastScore().Total();
    const int32_t before = hero.GetPoints();

    s.scene.harness.Press(InputDevice::kActionJump);
    ASSERT_TRUE(s.RunToState(SequenceGame::kDone, 1000));
    EXPECT_TRUE(hero.IsInputEnabled());
    EXPECT_TRUE(s.scene.harness.manager.IsCollisionEnabled());
    EXPECT_FALSE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleWin));
    EXPECT_TRUE(s.RunUntil([this] { return s.scene.Received() == 1; }, 100));  // due at once
    s.scene.harness.RunMs(1500);
    EXPECT_EQ(hero.GetPoints(), before + points);
    EXPECT_EQ(s.scene.Received(), 1);
}

TEST_F(SequenceGameScene, AnIdleRunLosesAndRestartReplaysTheSequenceFromItsStart)
{
    Start();
    ASSERT_TRUE(s.RunUntil([this] { return s.game->GameState() != SequenceGame::kPlay; }, 70000));
    EXPECT_LE(s.game->Board().Gauge(), SequenceBoard::kGaugeLost);
    ASSERT_TRUE(s.RunToState(SequenceGame::kLoseChoice, 10000));
    EXPECT_TRUE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleLose));
    EXPECT_FALSE(s.scene.hero->IsInputEnabled());

    s.scene.harness.Press(InputDevice::kActionJump);
    ASSERT_TRUE(s.RunToState(SequenceGame::kPlay, 10000));
    EXPECT_FALSE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleLose));
    EXPECT_EQ(s.game->Board().Gauge(), SequenceBoard::kGaugeStart);
    EXPECT_LE(s.game->Table().Cursor(), 1u);
    // The first icon of the new attempt is the sequence's first step.
    ASSERT_TRUE(s.RunUntil([this] { return s.game->Table().Cursor() == 1; }, 2000));
    EXPECT_EQ(s.game->PlayElapsedMs() < 1000.0, true);
}

TEST_F(SequenceGameScene, PauseFreezesThePlay)
{
    Start();
    s.scene.harness.RunMs(1000);
    const double clock = s.game->PlayElapsedMs();
    const size_t cursor = s.game->Table().Cursor();
    s.scene.harness.Press(InputDevice::kActionPause);
    s.scene.harness.RunMs(3000);
    EXPECT_NEAR(s.game->PlayElapsedMs(), clock, 40.0);
    EXPECT_EQ(s.game->Table().Cursor(), cursor);
    s.scene.harness.Press(InputDevice::kActionPause);
    s.scene.harness.RunMs(1000);
    EXPECT_GT(s.game->PlayElapsedMs(), clock + 900.0);
}

TEST_F(SequenceGameScene, EatsTheMapKeyWhileItRuns)
{
    Start();
    s.scene.harness.Press(InputDevice::kActionMap);
    s.Frame();
    EXPECT_FALSE(HeroProbe(*s.scene.hero).IsMapShown());
}

TEST(SequenceGameMessages, TurnsAndNudgesOnlyWhileSwitchedOn)
{
    ObjectHarness harness;
    auto* game = harness.Add(std::make_unique<SequenceGame>(), LevelTypeIds::kSequenceGame);
    game->SetName("Machine");
    const int32_t b = MessageIds::kSequenceGame;
    game->HandleMessage(GameMessage::Make(b + 9, 0.0f, "Machine"));
    game->HandleMessage(GameMessage::Make(b + 2, 0.0f, "Machine"));
    EXPECT_EQ(game->Heading(), 0.0f);
    EXPECT_EQ(game->Position().y, 0.0f);
    game->HandleMessage(GameMessage::Make(b + 14, 0.0f, "Machine"));  // the flag on
    game->HandleMessage(GameMessage::Make(b + 8, 0.0f, "Machine"));   // turn left: 0 becomes 270
    EXPECT_EQ(game->Heading(), 270.0f);
    // At 270 the start zone lies at -x.
    EXPECT_NEAR(game->Machine().StartZone().min.x, -5.625f, 1e-4f);
    EXPECT_NEAR(game->Machine().StartZone().max.x, -4.375f, 1e-4f);
    game->HandleMessage(GameMessage::Make(b + 9, 0.0f, "Machine"));
    EXPECT_EQ(game->Heading(), 0.0f);
    game->HandleMessage(GameMessage::Make(b + 2, 0.0f, "Machine"));
    EXPECT_EQ(game->Position().y, 2.5f);
    EXPECT_TRUE(game->HandleMessage(GameMessage::Make(b + 11, 0.0f, "")));
    EXPECT_TRUE(game->HandleMessage(GameMessage::Make(b + 10, 0.0f, "")));
    EXPECT_TRUE(game->StartRequested());
}

}  // namespace
