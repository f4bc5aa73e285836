// The pairing game headless, in a level with the real hero, manager and router and the
// demo's models: stepping onto the entry spot takes the hero and the camera; a bot with
// a perfect memory wins at every difficulty and gets the hero back with the completion
// message a second later; at difficulty 3 a matched pair closes after 20 s, and a pause
// does not hold that clock back; presses while paused do nothing; the end asked for in
// the middle of play gives the hero back, and a start asked for after the finish deals
// a fresh board that can be won again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/objects/minigames/PairingGame.h"
#include "MiniGameScene.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/View/Camera.h"

namespace {

namespace Pair = MiniGameContent::Pairing;

// The pairing game in a level, and the messages that start and end it.
class PairingGameScene : public ::testing::Test {
protected:
    using Phase = PairingGame::Phase;

    static constexpr int32_t kStart = MessageIds::kPairingGame + 10;
    static constexpr int32_t kEnd = MessageIds::kPairingGame + 11;

    // A pairing game named "Pairing" at the origin (heading 0: the board lies toward -z,
    // its entry spot at z 0 to 1.25), the hero far from it, with its tile and door models.
    class PairingScene : public MiniGameScene {
    public:
        bool Load(int puzzleLevel, unsigned seed = 1)
        {
            for (const MiniGameContent::Model& model : Pair::kPieces)
                WriteModels({model});
            WriteModels({Pair::kDoors});
            std::srand(seed);
            const std::string record = "record PairingGame {\n    name = \"Pairing\"\n    end_caps = 1\n"
                                       "    puzzle_level = " + std::to_string(puzzleLevel) +
                                       "\n    message_flag = 1\n    message_target = \"Target\"\n"
                                       "    message_id = 11005\n}\n";
            if (!MiniGameScene::Load(record))
                return false;
            game = scene.Find<PairingGame>("Pairing");
            return game != nullptr;
        }

        bool StartByStepping()
        {
            scene.PlaceHero(Vector3(0.0f, 0.0f, 0.6f));
            return RunUntil([this] { return game->GetPhase() == Phase::Playing; }, 1000);
        }

        // Presses, for the next frame, what takes the selector one step toward the tile or
        // opens it when the selector is on it.
        void SteerToAndOpen(int tile)
        {
            const PairingBoard& board = game->Board();
            const int column = PairingBoard::ColumnOf(tile), row = PairingBoard::RowOf(tile);
            ObjectHarness& h = scene.harness;
            if (board.SelectorColumn() < column)
                h.Press(InputDevice::kActionTurnRight);
            else if (board.SelectorColumn() > column)
                h.Press(InputDevice::kActionTurnLeft);
            else if (board.SelectorRow() < row)
                h.Press(InputDevice::kActionBackward);
            else if (board.SelectorRow() > row)
                h.Press(InputDevice::kActionForward);
            else
                h.Press(InputDevice::kActionJump);
        }

        // A player who remembers every picture once seen: a known pair first, else an unseen
        // tile, then the partner of the open one when known.
        void PlayFromMemory()
        {
            const PairingBoard& board = game->Board();
            for (const int pick : {board.FirstPick(), board.SecondPick()})
                if (pick != 0)
                    seen[pick] = board.Picture(pick);
            if (board.BothPicked())
                return;  // waits for the comparison
            const int open = board.FirstPick() ? board.FirstPick() : board.SecondPick();
            const auto free = [&board, open](int tile) { return tile != open && !board.IsMatched(tile); };
            int target = 0;
            if (open != 0) {
                for (const auto& [tile, picture] : seen)
                    if (free(tile) && picture == board.Picture(open))
                        target = tile;
            } else {
                for (const auto& [tile, picture] : seen)
                    for (const auto& [other, same] : seen)
                        if (!target && other != tile && same == picture && free(tile) && free(other))
                            target = tile;
            }
            for (int tile = 1; tile <= PairingBoard::kTiles && !target; ++tile)
                if (free(tile) && !seen.count(tile))
                    target = tile;
            for (int tile = 1; tile <= PairingBoard::kTiles && !target; ++tile)
                if (free(tile))
                    target = tile;
            if (target)
                SteerToAndOpen(target);
        }

        // Opens two tiles of one picture and waits for their comparison.
        bool MatchOnePair()
        {
            const PairingBoard& board = game->Board();
            int a = 1, b = 0;
            for (int tile = 2; tile <= PairingBoard::kTiles && !b; ++tile)
                if (board.Picture(tile) == board.Picture(a))
                    b = tile;
            const int before = board.MatchedCount();
            return RunUntil([&] {
                if (board.MatchedCount() > before)
                    return true;
                if (!board.BothPicked())
                    SteerToAndOpen(board.FirstPick() == a ? b : a);
                return false;
            }, 10000);
        }

        PairingGame* game = nullptr;
        std::map<int, int> seen;
    };
};

}  // namespace

TEST_F(PairingGameScene, ThePuzzleStartsOnlyFromTheEntrySpotWhileIdle)
{
    PairingScene s;
    ASSERT_TRUE(s.Load(2));
    // A bound of the entry spot counts as inside; a step beyond it does not.
    s.scene.PlaceHero(Vector3(0.0f, 0.0f, 1.3f));
    s.RunMs(300);
    EXPECT_EQ(s.game->GetPhase(), Phase::Idle);
    s.scene.PlaceHero(Vector3(3.125f, 0.0f, 1.25f));
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->GetPhase() == Phase::Playing; }, 1000));
    EXPECT_FALSE(HeroProbe(*s.scene.hero).IsControlEnabled());
    EXPECT_TRUE(s.camera->IsFrozen());
    // The tiles rise into place; the selector shows once tile 31 stands at its last frame.
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Ready(); }, 5000));
}

TEST_F(PairingGameScene, APerfectMemoryWinsAtEveryDifficultyAndGivesTheHeroBack)
{
    for (const int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        PairingScene s;
        ASSERT_TRUE(s.Load(level, 40u + static_cast<unsigned>(level)));
        ASSERT_TRUE(s.StartByStepping());
        s.scene.PlaceHero(Vector3(0.0f, 0.0f, 3.0f));  // off the spot, as the camera takes over
        ASSERT_TRUE(s.RunUntil([&s] {
            s.PlayFromMemory();
            return s.game->GetPhase() != Phase::Playing;
        }, 180000));
        EXPECT_EQ(s.game->GetPhase(), Phase::Won);
        EXPECT_EQ(s.game->Board().MatchedCount(), PairingBoard::kTiles);
        EXPECT_FALSE(HeroProbe(*s.scene.hero).IsControlEnabled());
        ASSERT_TRUE(s.RunUntil([&s] { return s.game->GetPhase() == Phase::Finished; }, 1500));
        const double finishedAt = s.scene.harness.NowMs();
        EXPECT_TRUE(HeroProbe(*s.scene.hero).IsControlEnabled());
        EXPECT_FALSE(s.camera->IsFrozen());
        EXPECT_EQ(s.scene.Received(), 0);
        ASSERT_TRUE(s.RunUntil([&s] { return s.scene.Received() == 1; }, 2000));
        EXPECT_GE(s.scene.harness.NowMs() - finishedAt, 1000.0 - 1000.0 / s.scene.harness.Fps());
        // Finished, the board stays as it is and the entry spot starts nothing.
        s.scene.PlaceHero(Vector3(0.0f, 0.0f, 0.6f));
        s.RunMs(500);
        EXPECT_EQ(s.game->GetPhase(), Phase::Finished);
    }
}

TEST_F(PairingGameScene, AtDifficultyThreeAMatchedPairClosesAfterTwentySecondsEvenAcrossAPause)
{
    PairingScene s;
    ASSERT_TRUE(s.Load(3));
    const double begun = s.scene.harness.NowMs();
    ASSERT_TRUE(s.StartByStepping());
    ASSERT_TRUE(s.MatchOnePair());
    ASSERT_LT(s.scene.harness.NowMs() - begun, 10000.0);
    s.RunUntil([] { return false; }, static_cast<uint32_t>(begun + 15000.0 - s.scene.harness.NowMs()));
    EXPECT_EQ(s.game->Board().MatchedCount(), 2);  // not yet
    s.scene.harness.Press(InputDevice::kActionPause);
    s.RunMs(10000);
    EXPECT_TRUE(s.game->IsPaused());
    EXPECT_EQ(s.game->Board().MatchedCount(), 2);  // nothing happens while paused
    s.scene.harness.Press(InputDevice::kActionPause);
    // The clock kept running through the pause: the pair closes at the first update after.
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Board().MatchedCount() == 0; }, 100));
    EXPECT_FALSE(s.game->IsPaused());
}

TEST_F(PairingGameScene, AtDifficultiesOneAndTwoMatchedPairsStayOpen)
{
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        PairingScene s;
        ASSERT_TRUE(s.Load(level));
        ASSERT_TRUE(s.StartByStepping());
        ASSERT_TRUE(s.MatchOnePair());
        s.RunMs(25000);
        EXPECT_EQ(s.game->Board().MatchedCount(), 2);
    }
}

TEST_F(PairingGameScene, PressesWhilePausedNeitherMoveTheSelectorNorOpenATile)
{
    PairingScene s;
    ASSERT_TRUE(s.Load(2));
    ASSERT_TRUE(s.StartByStepping());
    s.RunMs(500);
    s.scene.harness.Press(InputDevice::kActionPause);
    s.Frame();
    ASSERT_TRUE(s.game->IsPaused());
    for (int i = 0; i < 120; ++i) {
        s.scene.harness.Press(i % 2 ? InputDevice::kActionTurnRight : InputDevice::kActionJump);
        s.scene.harness.Press(InputDevice::kActionBackward);
        s.Frame();
    }
    EXPECT_EQ(s.game->Board().SelectedTile(), 1);
    EXPECT_EQ(s.game->Board().FirstPick(), 0);
    s.scene.harness.Press(InputDevice::kActionPause);
    s.Frame();
    ASSERT_TRUE(s.RunUntil([&s] {
        s.scene.harness.Press(InputDevice::kActionTurnRight);
        return s.game->Board().SelectorColumn() == 1;
    }, 1000));
}

TEST_F(PairingGameScene, TheEndAskedForInPlayGivesTheHeroBackAndALateStartDealsAfresh)
{
    PairingScene s;
    ASSERT_TRUE(s.Load(2));
    ASSERT_TRUE(s.StartByStepping());
    ASSERT_TRUE(s.MatchOnePair());
    s.scene.harness.Post(kEnd, "Pairing");
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->GetPhase() == Phase::Finished; }, 500));
    EXPECT_TRUE(HeroProbe(*s.scene.hero).IsControlEnabled());
    EXPECT_FALSE(s.camera->IsFrozen());
    s.RunMs(2000);
    EXPECT_EQ(s.scene.Received(), 0);  // an end asked for is no win

    // A start after an end goes on with the board as it was; after a win, with every
    // tile matched, it must not leave a board with nothing to match.
    s.scene.harness.Post(kStart, "Pairing");
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->GetPhase() == Phase::Playing; }, 500));
    s.scene.PlaceHero(Vector3(0.0f, 0.0f, 3.0f));
    ASSERT_TRUE(s.RunUntil([&s] {
        s.PlayFromMemory();
        return s.game->GetPhase() == Phase::Finished;
    }, 180000));
    EXPECT_EQ(s.game->Board().MatchedCount(), PairingBoard::kTiles);
    ASSERT_TRUE(s.RunUntil([&s] { return s.scene.Received() == 1; }, 2000));

    s.seen.clear();
    s.scene.harness.Post(kStart, "Pairing");
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->GetPhase() == Phase::Playing; }, 500));
    EXPECT_EQ(s.game->Board().MatchedCount(), 0);
    ASSERT_TRUE(s.RunUntil([&s] {
        s.PlayFromMemory();
        return s.game->GetPhase() == Phase::Finished;
    }, 180000));
    ASSERT_TRUE(s.RunUntil([&s] { return s.scene.Received() == 2; }, 2000));
}

TEST_F(PairingGameScene, APuzzleLevelOutsideOneToThreeKeepsTheDefaultPairs)
{
    for (const int level : {0, 4, 200}) {
        SCOPED_TRACE(level);
        PairingScene s;
        ASSERT_TRUE(s.Load(level));
        EXPECT_EQ(s.game->PuzzleLevel(), 2);
        std::map<int, int> counts;
        for (int tile = 1; tile <= PairingBoard::kTiles; ++tile)
            ++counts[s.game->Board().Picture(tile)];
        EXPECT_EQ(counts.size(), 16u);
    }
}
