// The lose screen's opt-out, one rule for every game that offers it, each headless in a
// level with the real hero, manager and router: with 4999 points the Cam key is refused
// and the choice stays on screen; with 5000 it is taken, once, the hero keeps his points,
// and the game gives him back in its own way before it sends its completion.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "Base/Content/MiniGameContent.h"
#include "BrickScene.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "MoveScene.h"
#include "SequenceScene.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/Camera.h"

namespace {

// One game brought to its lose screen's choice, as the table drives it.
class OptOutOffer {
public:
    virtual ~OptOutOffer() = default;
    // Plays the game until it is lost and its lose screen offers the choice.
    virtual bool ReachLoseChoice() = 0;
    virtual Hero& Player() = 0;
    virtual void Press(int action) = 0;
    virtual void Frame() = 0;
    virtual void RunMs(uint32_t ms) = 0;
    virtual bool OnLoseChoice() const = 0;
    // The game's own way of giving the hero back, from the frame the opt-out was taken
    // at to its completion message.
    virtual void ExpectGivenBack() = 0;
};

// A timed puzzle at difficulty 1, run out of time.
template <typename Scene, typename Game>
class TimedPuzzleOffer : public OptOutOffer {
public:
    bool ReachLoseChoice() override { return s.Load("1") && s.StartByStepping() && s.TimeOut(); }
    Hero& Player() override { return *s.scene.hero; }
    void Press(int action) override { s.Press(action); }
    void Frame() override { s.Frame(); }
    void RunMs(uint32_t ms) override { s.RunMs(ms); }
    bool OnLoseChoice() const override { return s.game->Phase() == Game::kLoseChoice; }

protected:
    bool LoseScreenShown() const { return s.scene.harness.fake.movies.IsShown(MovieNames::kPuzzleLose); }

    Scene s;
};

// Brick breakdown opens its drawbridge under the black-out before it lets the hero go.
class BrickOptOut final : public TimedPuzzleOffer<BrickScene, BrickBreakdown> {
public:
    void ExpectGivenBack() override
    {
        EXPECT_EQ(s.game->Phase(), BrickBreakdown::kOptOut);
        EXPECT_FALSE(LoseScreenShown());
        ASSERT_TRUE(s.RunUntil([this] { return s.game->Phase() == BrickBreakdown::kDone; }, 2000));
        EXPECT_TRUE(HeroProbe(Player()).IsControlEnabled());
        EXPECT_FALSE(s.camera->IsFrozen());
        EXPECT_EQ(s.Bricks(), 0);
        ASSERT_TRUE(s.RunUntil([this] { return s.scene.Received() == 1; }, 2000));
    }
};

// The move puzzle gives the hero back at once, its frame gone with the lose screen.
class MoveOptOut final : public TimedPuzzleOffer<MoveScene, MovePuzzle> {
public:
    void ExpectGivenBack() override
    {
        EXPECT_EQ(s.game->Phase(), MovePuzzle::kDone);
        EXPECT_TRUE(HeroProbe(Player()).IsControlEnabled());
        EXPECT_FALSE(s.camera->IsFrozen());
        EXPECT_FALSE(LoseScreenShown());
        EXPECT_FALSE(s.scene.harness.fake.movies.IsShown(MiniGameContent::Move::kMovie.name));
        ASSERT_TRUE(s.RunUntil([this] { return s.scene.Received() == 1; }, 2000));
    }
};

// The sequence game, left idle until it is lost, gives the hero back at once and sends
// its completion a second later.
class SequenceOptOut final : public OptOutOffer {
public:
    bool ReachLoseChoice() override
    {
        return s.LoadFileMachine() && s.Start() && s.RunToState(SequenceGame::kLoseChoice, 80000);
    }
    Hero& Player() override { return *s.scene.hero; }
    void Press(int action) override { s.scene.harness.Press(action); }
    void Frame() override { s.Frame(); }
    void RunMs(uint32_t ms) override { s.RunUntil([] { return false; }, ms); }
    bool OnLoseChoice() const override { return s.game->GameState() == SequenceGame::kLoseChoice; }

    void ExpectGivenBack() override
    {
        EXPECT_EQ(s.game->GameState(), SequenceGame::kDone);
        EXPECT_TRUE(Player().IsInputEnabled());
        EXPECT_TRUE(s.scene.harness.manager.IsCollisionEnabled());
        const double optedOutAt = s.scene.harness.NowMs();
        ASSERT_TRUE(s.RunUntil([this] { return s.scene.Received() == 1; }, 3000));
        EXPECT_GE(s.scene.harness.NowMs() - optedOutAt, 1000.0 - 1000.0 / s.scene.harness.Fps());
    }

private:
    SequenceScene s;
};

}  // namespace

TEST(MiniGameOptOut, NeedsFiveThousandPointsAndIsTakenOnceInEveryGame)
{
    struct Row {
        const char* game;
        std::function<std::unique_ptr<OptOutOffer>()> make;
    };
    const Row rows[] = {
        {"brick breakdown", [] { return std::make_unique<BrickOptOut>(); }},
        {"move puzzle", [] { return std::make_unique<MoveOptOut>(); }},
        {"sequence game", [] { return std::make_unique<SequenceOptOut>(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.game);
        const std::unique_ptr<OptOutOffer> game = row.make();
        ASSERT_TRUE(game->ReachLoseChoice());
        Hero& hero = game->Player();

        hero.SetPoints(4999);
        game->Press(InputDevice::kActionCam);
        game->RunMs(100);
        EXPECT_TRUE(game->OnLoseChoice());
        EXPECT_EQ(hero.Score().OptOuts(), 0);

        hero.SetPoints(5000);
        game->Press(InputDevice::kActionCam);
        game->Frame();
        EXPECT_EQ(hero.Score().OptOuts(), 1);
        game->ExpectGivenBack();
        EXPECT_EQ(hero.Score().OptOuts(), 1);
        EXPECT_EQ(hero.GetPoints(), 5000);
    }
}
