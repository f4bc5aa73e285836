// The frame every mini-game stands on, through a probe game in a level with the real
// hero, manager and router: the pause key, the map key while the game holds the
// screen, the completion message a second after the win, a completion text too long
// for a message, the opt-out's points threshold and the directions of play.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/minigames/MiniGame.h"
#include "Glowmarsh/objects/scripting/TriggerScene.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Runtime/Stopwatch.h"

namespace {

// A game of nothing but the frame: it holds the screen from phase 2 until it is won,
// counts the frames its own logic ran, and wins when told.
class ProbeGame final : public MiniGame {
public:
    static constexpr int32_t kWonPhase = 9;

    ProbeGame() : MiniGame(Traits()) { SetName("Probe"); }

    void Load(const EngineServices& services) override { ReadControls(services.input); }

    int32_t phase = 1;
    bool winNext = false;
    int logicFrames = 0;
    int pauses = 0;
    double wonAtMs = -1.0;

    bool OptOut() const { return TakeOptOut(); }

protected:
    bool IsFinished() const override { return phase == kWonPhase; }
    bool HoldsScreen() const override { return phase >= 2 && phase < kWonPhase; }
    void PauseClocks(bool paused) override { pauses += paused ? 1 : 0; }
    void PlayFrame(const EngineServices& services) override
    {
        ++logicFrames;
        if (!winNext)
            return;
        phase = kWonPhase;
        SetHeroControl(true);
        wonAtMs = services.gameClock.ElapsedMs();
        PostCompletion(services, kCompletionDelayMs);
    }

private:
    static MiniGameTraits Traits()
    {
        MiniGameTraits traits;
        traits.typeId = LevelTypeIds::kBrickBreakdown;
        traits.onState = 2500;
        return traits;
    }
};

class MiniGameFrame : public ::testing::Test {
protected:
    MiniGameFrame()
    {
        probe = scene.harness.Add(std::make_unique<ProbeGame>(), LevelTypeIds::kBrickBreakdown);
        probe->Load(scene.harness.Services());
    }
    void SetUp() override { ASSERT_TRUE(scene.Load("")); }

    TriggerScene scene;
    ProbeGame* probe = nullptr;
};

TEST_F(MiniGameFrame, PauseStopsTheGameUntilPressedAgain)
{
    scene.harness.Frames(5);
    const int before = probe->logicFrames;
    scene.harness.Press(InputDevice::kActionPause);
    scene.harness.Frames(10);
    EXPECT_EQ(probe->logicFrames, before);
    EXPECT_TRUE(probe->IsPaused());
    EXPECT_EQ(probe->pauses, 1);
    scene.harness.Press(InputDevice::kActionPause);
    scene.harness.Frames(10);
    EXPECT_FALSE(probe->IsPaused());
    EXPECT_EQ(probe->logicFrames, before + 10);
}

// The hero's map key, pressed while the game is waiting, holding the screen and won,
// with the game standing before the hero in the level (its update comes first in the
// pass) and after it (the hero's comes first): the map stays shut while the game holds
// the screen and opens once it is won, in either order.
TEST(MiniGameFrameOrder, KeepsTheMapShutWhileItHoldsTheScreenWhereverItStands)
{
    struct Row {
        const char* what;
        int32_t phase;
        bool mapOpens;
    };
    const Row rows[] = {
        {"waiting: the key reaches the hero", 1, true},
        {"holding the screen", 2, false},
        {"still holding it", 8, false},
        {"won", ProbeGame::kWonPhase, true},
    };
    for (const bool gameFirst : {true, false}) {
        SCOPED_TRACE(gameFirst ? "the game before the hero" : "the game after the hero");
        TriggerScene scene;
        ProbeGame* probe = nullptr;
        const auto addProbe = [&] {
            probe = scene.harness.Add(std::make_unique<ProbeGame>(), LevelTypeIds::kBrickBreakdown);
            probe->Load(scene.harness.Services());
        };
        if (gameFirst)
            addProbe();
        ASSERT_TRUE(scene.Load(""));
        if (!gameFirst)
            addProbe();
        scene.harness.RunMs(600);  // past the hero's own repeat of the map key
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            probe->phase = row.phase;
            scene.harness.Press(InputDevice::kActionMap);
            scene.harness.Frame();
            EXPECT_EQ(HeroProbe(*scene.hero).IsMapShown(), row.mapOpens);
            if (HeroProbe(*scene.hero).IsMapShown()) {
                scene.harness.RunMs(600);  // the map key's repeat
                scene.harness.Press(InputDevice::kActionMap);
                scene.harness.Frame();
            }
            ASSERT_FALSE(HeroProbe(*scene.hero).IsMapShown());
            scene.harness.RunMs(600);
        }
    }
}

TEST_F(MiniGameFrame, PostsItsCompletionASecondAfterTheWin)
{
    probe->SetMessageOn(true);
    probe->SetMessageTarget("Target");
    probe->SetMessageId(TriggerScene::kTargetId);
    probe->phase = 2;
    probe->winNext = true;
    scene.harness.Frame();
    ASSERT_GE(probe->wonAtMs, 0.0);
    EXPECT_TRUE(scene.hero->IsInputEnabled());
    ASSERT_TRUE(scene.harness.RunUntil([this] { return scene.Received() > 0; }, 3000));
    // Delivered at the first frame at or after the second is up.
    const double after = scene.harness.NowMs() - probe->wonAtMs;
    EXPECT_GE(after, 1000.0);
    EXPECT_LE(after, 1000.0 + std::ceil(1000.0 / scene.harness.Fps()));
    EXPECT_EQ(scene.target->handled.back().text, "Target");  // no trailing blank
    scene.harness.RunMs(2000);
    EXPECT_EQ(scene.Received(), 1);
}

TEST_F(MiniGameFrame, CutsACompletionTextTooLongForAMessage)
{
    const std::string name(31, 'T');                 // the longest target a record holds
    const std::string parameter(53, 'p');            // and the longest parameter
    const int32_t moveTo = TriggerScene::kTargetId + 9;  // routed by the text's first word
    auto* longNamed = scene.harness.Add(std::make_unique<ProbeObject>(name, MessageBlock(11000, 14, 16)),
                                        LevelTypeIds::kPathCurve);
    ASSERT_NE(longNamed, nullptr);
    probe->SetMessageOn(true);
    probe->SetMessageTarget(name + "cut");
    probe->SetMessageId(moveTo);
    probe->SetMessageText(parameter + "cut");
    probe->phase = 2;
    probe->winNext = true;
    ASSERT_TRUE(scene.harness.RunUntil([longNamed] { return !longNamed->handled.empty(); }, 3000));
    EXPECT_EQ(longNamed->handled.front().id, moveTo);
    EXPECT_EQ(longNamed->handled.front().text, (name + " " + parameter).substr(0, GameMessage::kTextCapacity));
}

TEST_F(MiniGameFrame, OptOutNeedsFiveThousandPoints)
{
    struct Row {
        int32_t points;
        bool taken;
    };
    for (const Row row : {Row{0, false}, Row{4999, false}, Row{5000, true}, Row{12000, true}}) {
        SCOPED_TRACE(row.points);
        scene.hero->SetPoints(row.points);
        const int32_t before = scene.hero->Score().OptOuts();
        EXPECT_EQ(probe->OptOut(), row.taken);
        EXPECT_EQ(scene.hero->Score().OptOuts(), before + (row.taken ? 1 : 0));
    }
}

TEST(MiniGameFrameAlone, RefusesTheOptOutAndPostsItsCompletionWithoutAHero)
{
    ObjectHarness harness;
    auto* probe = harness.Add(std::make_unique<ProbeGame>(), LevelTypeIds::kBrickBreakdown);
    auto* target = harness.Add(std::make_unique<ProbeObject>("Target", MessageBlock(11000, 14, 16)),
                               LevelTypeIds::kPathCurve);
    probe->SetMessageOn(true);
    probe->SetMessageTarget("Target");
    probe->SetMessageId(TriggerScene::kTargetId);
    harness.Frame();
    EXPECT_FALSE(probe->OptOut());
    probe->winNext = true;
    EXPECT_TRUE(harness.RunUntil([target] { return !target->handled.empty(); }, 3000));
}

TEST(MiniGameFrameAlone, ReadsTheDirectionsOfPlayFromTheKeys)
{
    ObjectHarness harness;
    auto* probe = harness.Add(std::make_unique<ProbeGame>(), LevelTypeIds::kBrickBreakdown);
    InputDevice& input = harness.fake.input;
    using D = MiniGame::Direction;
    struct Row {
        int action;
        D direction;
    };
    const Row rows[] = {{InputDevice::kActionForward, D::Forward}, {InputDevice::kActionBackward, D::Backward},
                        {InputDevice::kActionTurnLeft, D::Left}, {InputDevice::kActionTurnRight, D::Right}};
    for (const Row& row : rows) {
        input.ClearKeys();
        input.SetKeyState(row.action, 1);
        for (const D direction : {D::Forward, D::Backward, D::Left, D::Right})
            EXPECT_EQ(probe->IsDirectionDown(direction, input), direction == row.direction) << row.action;
    }
}

}  // namespace
