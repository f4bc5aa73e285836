// The move puzzle headless, in a level with the real hero, manager and router and the
// demo's models: stepping into the start box takes the hero and the camera over and the
// pieces fly into the frame; a bot that only presses the player's keys puts the shuffled
// picture back together, reaches the win screen, hands the points to the hero and sends
// the completion; the time-out's lose screen restarts with a new preview and shuffle
// (a look at the solution it cut short never comes back over them; its opt-out is
// checked in MiniGameOptOutTest); the finish message and a second start never leave the
// hero locked or the shuffle endless; a record's bad difficulty plays level 1; the
// pieces are drawn in play, not on the lose screen.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/minigames/MovePuzzle.h"
#include "MoveScene.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/Camera.h"

namespace {

// The move puzzle with its board, and the messages that start and finish it.
class MovePuzzleGame : public ::testing::Test {
protected:
    using Board = MovePuzzleBoard;
    using Game = MovePuzzle;

    static constexpr int32_t kStart = MessageIds::kMovePuzzle + 10;
    static constexpr int32_t kFinish = MessageIds::kMovePuzzle + 11;
};

}  // namespace

TEST_F(MovePuzzleGame, StartsFromTheStartBoxAndFliesThePiecesInBeforeTheShuffle)
{
    MoveScene s;
    ASSERT_TRUE(s.Load("1"));
    s.scene.PlaceHero(Vector3(0.0f, 0.0f, 6.0f));  // beyond the box
    s.RunMs(300);
    EXPECT_EQ(s.game->Phase(), Game::kIdle);
    s.scene.PlaceHero(Vector3(0.0f, 0.0f, 5.0f));
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kWideScreen; }, 1000));
    EXPECT_FALSE(HeroProbe(*s.scene.hero).IsControlEnabled());
    EXPECT_TRUE(s.camera->IsFrozen());
    EXPECT_TRUE(s.scene.harness.fake.movies.IsShown(MovieNames::kToWideScreen));
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kFlyIn; }, 10000));
    // Every piece leaves the container at its own moment, 1.5 to 3.5 s on, and sparkles
    // while it flies.
    const double flying = s.NowMs();
    int mostSparkles = 0;
    ASSERT_TRUE(s.RunUntil([&s, &mostSparkles] {
        mostSparkles = std::max(mostSparkles, static_cast<int>(s.game->Sparkles()));
        return s.game->Phase() > Game::kFlyIn;
    }, 10000));
    EXPECT_GT(s.NowMs() - flying, 1500.0);
    EXPECT_GT(mostSparkles, 1);
    EXPECT_EQ(s.game->Sparkles(), 0);
    for (int piece = 0; piece < Board::kPieces; ++piece)
        EXPECT_TRUE(s.game->PieceDone(piece)) << piece;
    // The solved picture shows for the preview time, then the shuffle's five swaps.
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kPreviewing; }, 10000));
    EXPECT_EQ(s.game->Board().Current(), s.game->Board().Home());
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kPlay; }, 10000));
    EXPECT_EQ(s.game->Board().SwapCount(), 6u);
    EXPECT_TRUE(s.scene.harness.fake.movies.IsShown(MiniGameContent::Move::kMovie.name));
    EXPECT_TRUE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleTime));
}

TEST_F(MovePuzzleGame, ABotOnTheKeysRebuildsThePictureAndGetsThePointsAndTheHeroBack)
{
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        MoveScene s;
        ASSERT_TRUE(s.Load(std::to_string(level), "Data\\\\Models\\\\Cavern\\\\Images\\\\Pic.png",
                           20u + static_cast<unsigned>(level)));
        ASSERT_TRUE(s.StartByStepping());
        ASSERT_TRUE(s.RunUntil([&s] {
            s.PlayOneStep();
            return s.game->Phase() != Game::kPlay && s.game->Phase() != Game::kCarry;
        }, 300000));
        EXPECT_EQ(s.game->Phase(), Game::kWon);
        EXPECT_EQ(s.game->Board().Current(), s.game->Board().Home());
        EXPECT_FALSE(s.scene.harness.fake.movies.IsShown(MiniGameContent::Move::kMovie.name));
        ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kContinueWait; }, 2000));
        EXPECT_TRUE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleWin));
        const int32_t points = s.game->LastScore().Total();
        EXPECT_GT(s.game->LastScore().timePoints, 0);
        EXPECT_GT(s.game->LastScore().bonusPoints, 0);
        const int32_t before = s.scene.hero->GetPoints();
        ASSERT_TRUE(s.RunUntil([&s] {
            s.Press(InputDevice::kActionJump);
            return s.game->Phase() == Game::kDone;
        }, 3000));
        EXPECT_TRUE(HeroProbe(*s.scene.hero).IsControlEnabled());
        EXPECT_FALSE(s.camera->IsFrozen());
        EXPECT_FALSE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleWin));
        EXPECT_EQ(s.scene.Received(), 0);
        ASSERT_TRUE(s.RunUntil([&s] { return s.scene.Received() == 1; }, 2000));
        s.RunMs(1500);
        EXPECT_EQ(s.scene.hero->GetPoints(), before + points);
        s.scene.PlaceHero(Vector3(0.0f, 0.0f, 5.0f));
        s.RunMs(300);
        EXPECT_EQ(s.game->Phase(), Game::kDone);
    }
}

TEST_F(MovePuzzleGame, TheTimeOutRestartsWithANewPreviewAndShuffleAndKeepsTheViewsLeft)
{
    MoveScene s;
    ASSERT_TRUE(s.Load("2"));
    ASSERT_TRUE(s.StartByStepping());
    s.Press(InputDevice::kActionCam);  // one look at the solution
    s.Frame();
    EXPECT_TRUE(s.game->Board().SolutionShown());
    EXPECT_EQ(s.game->Board().ViewsLeft(), 19);
    ASSERT_TRUE(s.RunUntil([&s] { return !s.game->Board().SolutionShown(); }, 6000));
    ASSERT_TRUE(s.TimeOut());
    EXPECT_TRUE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleLose));
    EXPECT_FALSE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleTime));
    EXPECT_FALSE(HeroProbe(*s.scene.hero).IsControlEnabled());
    s.Press(InputDevice::kActionJump);
    s.Frame();
    EXPECT_FALSE(s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleLose));
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kPreviewing; }, 10000));
    EXPECT_EQ(s.game->Board().Current(), s.game->Board().Home());
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kPlay; }, 10000));
    EXPECT_EQ(s.game->Board().SwapCount(), 11u);
    EXPECT_EQ(s.game->Board().ViewsLeft(), 19);
}

// The time running out in the middle of a look at the solution: the view still ends by
// its own clock on the lose screen, and a restart taken before it ends drops it, so the
// board from before the time-out never comes back over the new preview and shuffle.
TEST_F(MovePuzzleGame, AViewCutShortByTheTimeOutEndsOnTheLoseScreenOrWithTheRestartNotOverTheNewShuffle)
{
    struct Case {
        const char* what;
        bool waitOnLoseScreen;  // for the view's time to run out, before the restart
    };
    const Case cases[] = {
        {"its time runs out on the lose screen", true},
        {"restarted while it still shows", false},
    };
    constexpr uint32_t kViewBeforeTimeOutMs = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveScene s;
        ASSERT_TRUE(s.Load("2"));
        ASSERT_TRUE(s.StartByStepping());
        const Board& board = s.game->Board();
        s.scene.harness.fake.AdvanceMs(static_cast<uint32_t>(board.Rules().timeLimitMs) - kViewBeforeTimeOutMs);
        s.Frame();
        ASSERT_EQ(s.game->Phase(), Game::kPlay);
        const Board::Arrangement before = board.Current();
        s.Press(InputDevice::kActionCam);
        s.Frame();
        ASSERT_TRUE(board.SolutionShown());
        ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kLoseChoice; }, 1000));
        ASSERT_TRUE(board.SolutionShown());
        if (c.waitOnLoseScreen) {
            ASSERT_TRUE(s.RunUntil([&board] { return !board.SolutionShown(); },
                                   static_cast<uint32_t>(board.Rules().viewMs)));
            EXPECT_EQ(s.game->Phase(), Game::kLoseChoice);
            EXPECT_EQ(board.Current(), before);
        }
        ASSERT_TRUE(s.RunUntil([&s] {
            s.Press(InputDevice::kActionJump);
            return s.game->Phase() != Game::kLoseChoice;
        }, 3000));
        EXPECT_FALSE(board.SolutionShown());
        // The preview shows the solved picture from its first frame to its last.
        int previewFrames = 0;
        bool previewSolved = true;
        ASSERT_TRUE(s.RunUntil([&] {
            if (s.game->Phase() == Game::kPreviewing) {
                ++previewFrames;
                previewSolved = previewSolved && board.Current() == board.Home();
            }
            return s.game->Phase() == Game::kPlay;
        }, 20000));
        EXPECT_GT(previewFrames, 0);
        EXPECT_TRUE(previewSolved);
        const Board::Arrangement shuffled = board.Current();
        EXPECT_NE(shuffled, before);
        s.RunMs(static_cast<uint32_t>(board.Rules().viewMs) + 500);
        EXPECT_EQ(board.Current(), shuffled);
        EXPECT_EQ(board.ViewsLeft(), 19);
    }
}

// The finish message ends the puzzle in any phase; in the middle of play it also hands
// the hero and the camera back rather than leaving them locked for the rest of the level.
TEST_F(MovePuzzleGame, TheFinishMessageInPlayGivesTheHeroBack)
{
    MoveScene s;
    ASSERT_TRUE(s.Load("1"));
    ASSERT_TRUE(s.scene.harness.Post(kStart, "Picture"));
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kPlay; }, 60000));
    EXPECT_FALSE(HeroProbe(*s.scene.hero).IsControlEnabled());
    ASSERT_TRUE(s.scene.harness.Post(kFinish, "Picture"));
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kDone; }, 500));
    s.Frame();
    EXPECT_TRUE(HeroProbe(*s.scene.hero).IsControlEnabled());
    EXPECT_FALSE(s.camera->IsFrozen());
}

// A second start after a shuffle begins from the solved picture, so that the new
// shuffle runs to its end.
TEST_F(MovePuzzleGame, AStartAfterTheShuffleShufflesAnew)
{
    MoveScene s;
    ASSERT_TRUE(s.Load("1"));
    ASSERT_TRUE(s.StartByStepping());
    ASSERT_TRUE(s.scene.harness.Post(kStart, "Picture"));
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kFlash || s.game->Phase() == Game::kFreeze; },
                           500));
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Phase() == Game::kPlay; }, 60000));
    EXPECT_EQ(s.game->Board().SwapCount(), 6u);
}

TEST_F(MovePuzzleGame, ABadDifficultyPlaysLevelOneAndAMissingPictureLeavesThePiecesAsMade)
{
    for (const char* level : {"0", "4", "200"}) {
        SCOPED_TRACE(level);
        MoveScene s;
        ASSERT_TRUE(s.Load(level, ""));
        EXPECT_EQ(s.game->Board().Level(), 1);
        EXPECT_EQ(s.game->Board().Rules().swapTotal, 6u);
        EXPECT_EQ(s.game->Board().Rules().timeLimitMs, 360000);
        EXPECT_TRUE(s.game->PictureFile().empty());
        ASSERT_TRUE(s.StartByStepping());
    }
}

// Without the container's and the pieces' files the puzzle still comes into play: no
// step waits for a key frame that a missing model can never show.
TEST_F(MovePuzzleGame, MissingKeyFramedModelsHoldNothingUp)
{
    MoveScene s;
    ASSERT_TRUE(s.Load("1", "", 1, false));
    ASSERT_TRUE(s.StartByStepping()) << s.game->Phase();
}

// The pieces stand in the frame while the game is played, leave it on the lose screen
// and come back with the restart's preview. Last in the file: from the first draw on,
// the test window's context draws every later frame of the program for real.
TEST_F(MovePuzzleGame, ThePiecesAreDrawnInPlayAndAfterARestartButNotOnTheLoseScreen)
{
    MoveScene s;
    ASSERT_TRUE(s.Load("1"));
    ASSERT_TRUE(s.StartByStepping());
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no display for a GL context";
    struct Step {
        const char* what;
        std::function<bool()> reach;
        bool drawn;
    };
    const Step steps[] = {
        {"in play", [] { return true; }, true},
        {"on the lose screen", [&s] { return s.TimeOut(); }, false},
        {"at the restart's preview",
         [&s] {
             return s.RunUntil([&s] {
                 s.Press(InputDevice::kActionJump);
                 return s.game->Phase() == Game::kPreviewing;
             }, 10000);
         },
         true},
    };
    constexpr int kCell = 14;  // the middle row's third cell, which a piece always fills out of carrying
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.reach());
        ASSERT_FALSE(s.game->Board().Carrying());
        EXPECT_EQ(s.PieceDrawnAt(gl, kCell), step.drawn);
    }
}
