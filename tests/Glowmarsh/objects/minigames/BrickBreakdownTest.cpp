// Brick breakdown headless, in a level with the real hero, manager and router and the
// demo's models: stepping into the start box takes the hero and the camera over; a bot
// that only presses the player's keys empties the board, reaches the win screen, hands
// the points to the hero and sends the completion a second later; the time-out's lose
// screen restarts on a fresh board (its opt-out is checked with the other games' in
// MiniGameOptOutTest); held keys act once per gate; a record's difficulty outside 1-3
// is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/minigames/BrickBreakdown.h"
#include "BrickScene.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Particles/ParticleSystem.h"
#include "torvStatic/View/Camera.h"

namespace {

using Board = BrickBreakdownBoard;
using Game = BrickBreakdown;

constexpr int32_t kStart = MessageIds::kBrickBreakdown + 10;

}  // namespace

TEST(BrickBreakdownGame, StartsOnlyFromTheStartBoxWhileIdleAndTakesTheHeroOver)
{
    BrickScene s;
    ASSERT_TRUE(s.Load("1"));
    s.scene.PlaceHero(Vector3(0.0f, 0.0f, 6.5f));  // beyond the box's bound
    s.RunMs(300);
    EXPECT_EQ(s.game->Phase(), Game::kIdle);
    s.scene.PlaceHero(Vector3(3.0f, 0.0f, 5.875f));  // on its bound; the path walls hold x
    s.RunMs(100);
    EXPECT_NE(s.game->Phase(), Game::kIdle);
    EXPECT_FALSE(HeroProbe(*s.scene.hero).IsControlEnabled());
    EXPECT_TRUE(s.camera->IsFrozen());
    EXPECT_NEAR(s.scene.hero->GetPosition().x, 3.75f - 1.28925f, 1e-4f);
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kPlay; }, 30000));
    // Two layers at difficulty 1: every column two bricks high, and the held kind tops one.
    for (int column = 0; column < Board::kColumns; ++column)
        EXPECT_EQ(s.game->Board().Height(column), 2) << column;
    EXPECT_TRUE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleTime));
}

TEST(BrickBreakdownGame, ABotOnTheKeysEmptiesTheBoardAndGetsThePointsAndTheHeroBack)
{
    for (const int level : {1, 3}) {
        SCOPED_TRACE(level);
        BrickScene s;
        ASSERT_TRUE(s.Load(std::to_string(level), 7u + static_cast<unsigned>(level)));
        ASSERT_TRUE(s.StartByStepping());
        const double begun = s.NowMs();
        ASSERT_TRUE(s.RunUntil([&s] {
            s.PlayOneStep();
            return s.game->Phase() != Game::kPlay;
        }, 400000)) << s.Bricks() << " bricks left";
        EXPECT_EQ(s.game->Phase(), Game::kWonGlide);
        EXPECT_EQ(s.Bricks(), 0);
        EXPECT_LT(s.NowMs() - begun, s.game->Rules().timeLimitMs);
        // The camera rises over the board for two seconds before the screen goes black.
        s.RunMs(1800);
        EXPECT_TRUE(s.camera->IsGliding()) << "the won glide ended early";
        s.RunMs(300);
        EXPECT_FALSE(s.camera->IsGliding());
        ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kContinueWait; }, 5000));
        EXPECT_TRUE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleWin));
        const int32_t points = s.game->LastScore().Total();
        EXPECT_GT(s.game->LastScore().timePoints, 0);
        const int32_t before = s.scene.hero->GetPoints();
        // The continue is taken only once the win screen has shown for two seconds.
        s.Press(InputDevice::kActionJump);
        s.Frame();
        EXPECT_EQ(s.game->Phase(), Game::kContinueWait);
        ASSERT_TRUE(s.RunUntil([&s] {
            s.Press(InputDevice::kActionJump);
            return s.game->Phase() == Game::kDone;
        }, 3000));
        EXPECT_TRUE(HeroProbe(*s.scene.hero).IsControlEnabled());
        EXPECT_FALSE(s.camera->IsFrozen());
        EXPECT_FALSE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleWin));
        EXPECT_EQ(s.scene.Received(), 0);  // due a second after the give-back
        ASSERT_TRUE(s.RunUntil([&s] { return s.scene.Received() == 1; }, 2000));
        s.RunMs(1500);
        EXPECT_EQ(s.scene.hero->GetPoints(), before + points);
        // Done, the start box starts nothing.
        s.scene.PlaceHero(Vector3(0.0f, 0.0f, 5.2f));
        s.RunMs(300);
        EXPECT_EQ(s.game->Phase(), Game::kDone);
    }
}

TEST(BrickBreakdownGame, TheTimeOutRestartsOnAFreshBoardOfTheSameDifficulty)
{
    BrickScene s;
    ASSERT_TRUE(s.Load("2"));
    ASSERT_TRUE(s.StartByStepping());
    ASSERT_TRUE(s.TimeOut());
    EXPECT_TRUE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleLose));
    EXPECT_FALSE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleTime));
    EXPECT_FALSE(HeroProbe(*s.scene.hero).IsControlEnabled());
    s.Press(InputDevice::kActionJump);
    s.Frame();
    EXPECT_FALSE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleLose));
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kPlay; }, 5000));
    for (int column = 0; column < Board::kColumns; ++column)
        EXPECT_EQ(s.game->Board().Height(column), 2) << column;
    EXPECT_LT(s.game->PuzzleElapsedMs(), 100.0);
    EXPECT_EQ(s.game->Board().Across(), 0);
    EXPECT_EQ(s.game->Board().Depth(), 0);
}

TEST(BrickBreakdownGame, HeldKeysActOncePerGateAndNotWhileABrickFalls)
{
    BrickScene s;
    ASSERT_TRUE(s.Load("1"));
    ASSERT_TRUE(s.StartByStepping());
    ObjectHarness& h = s.scene.harness;
    // Left held: one column per completed step, each step gated by 300 ms.
    h.Hold(InputDevice::kActionTurnLeft);
    s.RunMs(250);
    EXPECT_LE(s.game->Board().Across(), 1);
    s.RunMs(2000);
    h.Release(InputDevice::kActionTurnLeft);
    EXPECT_EQ(s.game->Board().Across(), Board::kAcross - 1);
    // Jump held through a whole fall lets one brick go: the column changes by one.
    const int column = s.game->Board().TrolleyColumn();
    const int before = s.game->Board().Height(column);
    h.Hold(InputDevice::kActionJump);
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Board().Falling().active; }, 1000));
    ASSERT_TRUE(s.RunUntil([&s] { return !s.game->Board().Falling().active; }, 5000));
    h.Release(InputDevice::kActionJump);
    const int after = s.game->Board().Height(column);
    EXPECT_TRUE(after == before + 1 || after == before - 1) << before << " -> " << after;
    // Cam held: one quarter turn per completed turn of the holder, and the held brick's
    // face turns with it.
    const int32_t rotation = s.game->Board().HeldRotation();
    ASSERT_EQ(s.game->HeldFaceCoordinates(), Board::TopFaceCoordinates(rotation));
    h.Hold(InputDevice::kActionCam);
    ASSERT_TRUE(s.RunUntil([&s, rotation] { return s.game->Board().HeldRotation() != rotation; }, 2000));
    h.Release(InputDevice::kActionCam);
    EXPECT_EQ((rotation - s.game->Board().HeldRotation() + 360) % 360, 90);
    EXPECT_EQ(s.game->HeldFaceCoordinates(), Board::TopFaceCoordinates(s.game->Board().HeldRotation()));
    EXPECT_NE(s.game->HeldFaceCoordinates(), Board::TopFaceCoordinates(rotation));
}

// The holder opens to let a brick go and stays open once the brick has landed, the next
// brick in it, until the next step moves it on and rests it closed.
TEST(BrickBreakdownGame, TheHolderStaysOpenAfterTheBrickHasLandedUntilTheNextStep)
{
    constexpr int32_t kOpen = 31;
    BrickScene s;
    ASSERT_TRUE(s.Load("1"));
    ASSERT_TRUE(s.StartByStepping());
    ASSERT_TRUE(s.RunUntil([&s] {
        s.Press(InputDevice::kActionJump);
        return s.game->Board().Falling().active;
    }, 1000));
    ASSERT_TRUE(s.RunUntil([&s] { return !s.game->Board().Falling().active; }, 5000));
    s.RunMs(1000);
    EXPECT_EQ(s.game->Trolleys().HolderFrame(), kOpen);
    s.Press(InputDevice::kActionTurnLeft);
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Board().Across() == 1; }, 2000));
    EXPECT_EQ(s.game->Trolleys().HolderFrame(), 1);
}

TEST(BrickBreakdownGame, ADifficultyOutsideTheTableIsRefusedAndTheConstructionValuesPlay)
{
    for (const char* level : {"0", "4", "255"}) {
        SCOPED_TRACE(level);
        BrickScene s;
        ASSERT_TRUE(s.Load(level));
        EXPECT_EQ(s.game->Rules().timeLimitMs, 180000);
        EXPECT_EQ(s.game->Rules().dropIntervalMs, 10000.0f);
        for (int column = 0; column < Board::kColumns; ++column)
            EXPECT_EQ(s.game->Board().Height(column), 3) << column;
    }
}

TEST(BrickBreakdownGame, TheStartMessageStartsItInAnyPhase)
{
    BrickScene s;
    ASSERT_TRUE(s.Load("1"));
    ASSERT_TRUE(s.scene.harness.Post(kStart, "Bricks"));
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kPlay; }, 30000));
    EXPECT_FALSE(HeroProbe(*s.scene.hero).IsControlEnabled());
}


TEST(BrickBreakdownGame, ATimedDropFillsTheLowestColumnUnderABriefSparkle)
{
    BrickScene s;
    ASSERT_TRUE(s.Load("3"));  // three layers, a drop every 9.5 s
    ASSERT_TRUE(s.StartByStepping());
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->DropSparkle() != nullptr; }, 10000));
    // Every column stood three high: the drop goes to column 0, level 3.
    EXPECT_EQ(s.game->Board().Height(0), 4);
    for (int column = 1; column < Board::kColumns; ++column)
        EXPECT_EQ(s.game->Board().Height(column), 3) << column;
    const ParticleSystem& sparkle = *s.game->DropSparkle();
    const Board::Cell& cell = s.game->Board().At(Board::CellIndex(0, 0, 3));
    EXPECT_EQ(sparkle.GetMaxParticles(), 60u);
    EXPECT_FLOAT_EQ(sparkle.GetPositionX(), cell.x);
    EXPECT_FLOAT_EQ(sparkle.GetPositionY(), cell.y + 0.5f);
    EXPECT_FLOAT_EQ(sparkle.GetPositionZ(), cell.z);
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->DropSparkle() == nullptr; }, 500));
}

// Without the drawbridge's and the trolleys' files the puzzle still comes into play and
// the trolley steps at once: nothing waits for a key frame a missing model never shows.
TEST(BrickBreakdownGame, MissingKeyFramedModelsHoldNothingUp)
{
    BrickScene s;
    ASSERT_TRUE(s.Load("1", 1, false));
    ASSERT_TRUE(s.StartByStepping()) << s.game->Phase();
    s.Press(InputDevice::kActionForward);
    s.RunMs(100);
    EXPECT_EQ(s.game->Board().Depth(), 1);
}
