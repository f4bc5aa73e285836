// The rotating walkway headless, in a level with the real hero, manager and router and
// the demo's models: stepping onto the start platform takes the hero over; a bot
// answering each arrow crosses all seven blocks through six waves and gets the hero,
// the camera and the collision back with the completion message a second later; wrong,
// doubled and late answers lower the hits but never below zero; presses while paused
// are ignored and the arrow keeps its answer time; the boxes turn with the walkway; and
// bad records (difficulty, message flag, missing models) are handled. With a game
// controller, the hat and the bound buttons answer and a diagonal hat spoils.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/objects/minigames/RotatingWalkway.h"
#include "MiniGameScene.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"
#include "support/SdlTestSession.h"
#include "torvStatic/View/Camera.h"

namespace {

namespace Walk = MiniGameContent::Walkway;
using Arrow = WalkwayWaves::Arrow;

// A walkway named "Walk" at the origin (heading 0: the start platform at z 3.75 to 5,
// the blocks toward -z), the hero far from it.
class WalkwayScene : public MiniGameScene {
public:
    static constexpr int32_t kStart = MessageIds::kRotatingWalkway + 10;
    static constexpr int32_t kFinish = MessageIds::kRotatingWalkway + 11;
    static constexpr int kArrowKeys[] = {InputDevice::kActionForward, InputDevice::kActionBackward,
                                         InputDevice::kActionTurnLeft, InputDevice::kActionTurnRight};

    static int KeyOf(Arrow arrow)
    {
        return kArrowKeys[static_cast<size_t>(arrow)];
    }

    bool Load(int difficulty, std::string extra = "", bool models = true)
    {
        if (models) {
            WriteModels({Walk::kFrame});
            for (const MiniGameContent::Model& block : Walk::kBlocks)
                WriteModels({block});
        }
        std::srand(11);
        const std::string record = "record RotatingWalkway {\n    name = \"Walk\"\n    end_caps = 1\n" + extra +
                                   "    message_flag = 1\n    message_target = \"Target\"\n"
                                   "    message_id = 11005\n}\n";
        if (!MiniGameScene::Load(record, difficulty))
            return false;
        walkway = scene.Find<RotatingWalkway>("Walk");
        return walkway != nullptr;
    }

    bool Start()
    {
        scene.PlaceHero(Vector3(0.0f, 0.0f, 4.375f));
        return RunUntil([this] { return walkway->Stage() > RotatingWalkway::kTakeOver; }, 1000);
    }

    // The pending arrow, if any.
    bool Pending(Arrow& arrow) const
    {
        for (const Arrow a : WalkwayWaves::kArrows)
            if (walkway->Waves().IsPending(a)) {
                arrow = a;
                return true;
            }
        return false;
    }

    // Presses, for the next frame, the direction of a pending arrow.
    void AnswerArrows()
    {
        Arrow arrow;
        if (walkway->Stage() == RotatingWalkway::kArrowWave && Pending(arrow))
            Press(KeyOf(arrow));
    }

    bool RunToWave()
    {
        return RunUntil([this] { return walkway->Stage() == RotatingWalkway::kArrowWave; }, 60000);
    }

    bool NextArrow(Arrow& arrow)
    {
        return RunUntil([&] { return Pending(arrow); }, 5000);
    }

    RotatingWalkway* walkway = nullptr;
};

// The walkway played with a virtual game controller that Settings.ini names.
class WalkwayWithJoystick : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sdl.Ok()) << SDL_GetError();
        const int device = SdlTestSession::AttachPad("Pad One");
        ASSERT_GE(device, 0) << SDL_GetError();
        m_pad = SDL_JoystickOpen(device);
        ASSERT_NE(m_pad, nullptr);
        // Beside the models' "data" folder, which the game's \data\config\ finds first.
        s.folder.Write("data/config/Settings.ini", "[Controls]\nControlType=Joystick\n"
                                                   "[Controls_Joystick]\nControllerName=Pad One\n");
        s.scene.harness.fake.input.Init();
        s.scene.harness.SetPolling(true);
        ASSERT_TRUE(s.Load(2));
        ASSERT_EQ(s.walkway->Bindings().controlType, ControlBindings::kJoystick);
        ASSERT_TRUE(s.Start());
        ASSERT_TRUE(s.RunToWave());
    }
    void TearDown() override
    {
        if (m_pad)
            SDL_JoystickClose(m_pad);
    }
    // Answers the next arrow: `hat` (an SDL hat value) and `button` (-1: none) held for
    // one frame; the hits after.
    int AnswerWith(uint8_t hat, int button)
    {
        Arrow arrow;
        EXPECT_TRUE(s.NextArrow(arrow));
        SDL_JoystickSetVirtualHat(m_pad, 0, hat);
        if (button >= 0)
            SDL_JoystickSetVirtualButton(m_pad, button, 1);
        s.Frame();
        SDL_JoystickSetVirtualHat(m_pad, 0, SDL_HAT_CENTERED);
        if (button >= 0)
            SDL_JoystickSetVirtualButton(m_pad, button, 0);
        s.Frame();
        return s.walkway->Waves().Hits();
    }
    // The hat pointing the arrow's way.
    static uint8_t HatOf(Arrow arrow)
    {
        constexpr uint8_t kHats[] = {SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_LEFT, SDL_HAT_RIGHT};
        return kHats[static_cast<size_t>(arrow)];
    }

    SdlTestSession m_sdl;
    SDL_Joystick* m_pad = nullptr;
    WalkwayScene s;
};

}  // namespace

TEST_F(WalkwayWithJoystick, TheHatAndTheBoundButtonsAnswerAndADiagonalHatSpoils)
{
    // The hat pointing the arrow's way answers it.
    Arrow arrow;
    ASSERT_TRUE(s.NextArrow(arrow));
    SDL_JoystickSetVirtualHat(m_pad, 0, HatOf(arrow));
    s.Frame();
    SDL_JoystickSetVirtualHat(m_pad, 0, SDL_HAT_CENTERED);
    s.Frame();
    ASSERT_EQ(s.walkway->Waves().Hits(), 1);
    // A diagonal is another direction whatever the arrow.
    EXPECT_EQ(AnswerWith(SDL_HAT_RIGHTUP, -1), 0);
    // The buttons: PU2 up, Jump down, PU1 left, Cam right (buttons 3, 0, 2, 1 by default).
    constexpr int kButtons[] = {3, 0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(s.NextArrow(arrow));
        const int before = s.walkway->Waves().Hits();
        SDL_JoystickSetVirtualButton(m_pad, kButtons[static_cast<size_t>(arrow)], 1);
        s.Frame();
        SDL_JoystickSetVirtualButton(m_pad, kButtons[static_cast<size_t>(arrow)], 0);
        s.Frame();
        EXPECT_EQ(s.walkway->Waves().Hits(), before + 1) << "arrow " << static_cast<int>(arrow);
    }
}

TEST(RotatingWalkwayScene, ABotAnsweringEachArrowCrossesEveryBlockAndGetsTheHeroBack)
{
    for (const int difficulty : {1, 3}) {
        SCOPED_TRACE(difficulty);
        WalkwayScene s;
        ASSERT_TRUE(s.Load(difficulty));
        EXPECT_EQ(s.walkway->Waves().Difficulty(), difficulty);
        ASSERT_TRUE(s.Start());
        EXPECT_FALSE(HeroProbe(*s.scene.hero).IsControlEnabled());
        EXPECT_TRUE(s.camera->IsFrozen());
        int waves = 0;
        bool wasInWave = false;
        ASSERT_TRUE(s.RunUntil([&] {
            const bool inWave = s.walkway->Stage() == RotatingWalkway::kArrowWave;
            if (inWave && !wasInWave) {
                ++waves;
                // Up in the arena, with the collision off so nothing holds him.
                EXPECT_FALSE(s.scene.harness.manager.IsCollisionEnabled());
                EXPECT_GT(s.scene.hero->GetPosition().y, 900.0f);
                EXPECT_TRUE(s.walkway->OverlayOn());
            }
            wasInWave = inWave;
            EXPECT_GE(s.walkway->Waves().Hits(), 0);
            s.AnswerArrows();
            return s.walkway->Stage() == RotatingWalkway::kFlash;
        }, 400000));
        EXPECT_EQ(waves, WalkwayWaves::kWaves);
        EXPECT_EQ(s.walkway->Waves().Wave(), WalkwayWaves::kWaves + 1);
        EXPECT_TRUE(s.scene.harness.manager.IsCollisionEnabled());
        EXPECT_TRUE(HeroProbe(*s.scene.hero).IsControlEnabled());
        // The hero stands on the last block, back on the level's floor.
        EXPECT_LT(s.scene.hero->GetPosition().y, 5.0f);
        EXPECT_TRUE(s.walkway->BlockBox(7).Holds(s.walkway->Position(), s.scene.hero->GetPosition()));
        const double closedAt = s.NowMs();
        ASSERT_TRUE(s.RunUntil([&s] { return s.walkway->Stage() == RotatingWalkway::kFinished; }, 1500));
        EXPECT_FALSE(s.camera->IsFrozen());
        ASSERT_TRUE(s.RunUntil([&s] { return s.scene.Received() == 1; }, 2000));
        EXPECT_GE(s.NowMs() - closedAt, 1000.0 - 1000.0 / s.scene.harness.Fps());
        // Finished, the start platform starts nothing again.
        s.scene.PlaceHero(Vector3(0.0f, 0.0f, 4.375f));
        s.RunMs(1000);
        EXPECT_EQ(s.walkway->Stage(), RotatingWalkway::kFinished);
        EXPECT_EQ(s.scene.Received(), 1);
    }
}

TEST(RotatingWalkwayScene, WrongDoubledAndLatePressesLowerTheHitsNeverBelowZero)
{
    WalkwayScene s;
    ASSERT_TRUE(s.Load(2));
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.RunToWave());
    const auto answer = [&s](bool right, bool doubled, uint32_t afterMs) {
        Arrow arrow;
        ASSERT_TRUE(s.NextArrow(arrow));
        s.RunMs(afterMs);
        const Arrow wrong = arrow == Arrow::Up ? Arrow::Left : Arrow::Up;
        s.Press(WalkwayScene::KeyOf(right ? arrow : wrong));
        if (doubled)
            s.Press(WalkwayScene::KeyOf(wrong));
        s.Frame();
    };
    struct Step {
        const char* what;
        bool right, doubled;
        uint32_t afterMs;
        int hits;
    };
    // Wave 1 at difficulty 2: a window of 950 ms, 4 hits to win.
    constexpr Step kSteps[] = {
        {"wrong at zero", false, false, 50, 0}, {"right", true, false, 50, 1},
        {"right", true, false, 50, 2},          {"wrong", false, false, 50, 1},
        {"doubled", true, true, 50, 0},         {"doubled at zero", true, true, 50, 0},
        {"right", true, false, 50, 1},          {"late", true, false, 1000, 0},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.what);
        answer(step.right, step.doubled, step.afterMs);
        EXPECT_EQ(s.walkway->Waves().Hits(), step.hits);
        EXPECT_EQ(s.walkway->Stage(), RotatingWalkway::kArrowWave);
    }
    // An arrow left unanswered costs one hit when its window runs out.
    answer(true, false, 50);
    Arrow arrow;
    ASSERT_TRUE(s.NextArrow(arrow));
    s.RunMs(1000);
    EXPECT_EQ(s.walkway->Waves().Hits(), 0);
}

TEST(RotatingWalkwayScene, PressesWhilePausedAreIgnoredAndTheArrowKeepsItsTime)
{
    WalkwayScene s;
    ASSERT_TRUE(s.Load(2));
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.RunToWave());
    Arrow arrow;
    ASSERT_TRUE(s.NextArrow(arrow));
    s.RunMs(300);
    s.Press(InputDevice::kActionPause);
    s.Frame();
    ASSERT_TRUE(s.walkway->IsPaused());
    for (int i = 0; i < 300; ++i) {
        s.Press(WalkwayScene::KeyOf(static_cast<Arrow>(i % 4)));
        s.Frame();
    }
    EXPECT_EQ(s.walkway->Waves().Hits(), 0);
    EXPECT_TRUE(s.walkway->Waves().IsPending(arrow));
    s.Press(InputDevice::kActionPause);
    s.Frame();
    ASSERT_FALSE(s.walkway->IsPaused());
    // The time paused does not count against the answer.
    EXPECT_TRUE(s.walkway->Waves().IsPending(arrow));
    s.Press(WalkwayScene::KeyOf(arrow));
    s.Frame();
    EXPECT_EQ(s.walkway->Waves().Hits(), 1);
}

TEST(RotatingWalkwayScene, TheBoxesTurnWithTheWalkway)
{
    struct Case {
        float heading;
        Vector3 min, max;  // block 2's box
    };
    const Case kCases[] = {
        {0.0f, {-3.125f, 0.0f, -1.875f}, {3.125f, 2.0f, -0.625f}},
        {90.0f, {-1.875f, 0.0f, -3.125f}, {-0.625f, 2.0f, 3.125f}},
        {180.0f, {-3.125f, 0.0f, 0.625f}, {3.125f, 2.0f, 1.875f}},
        {270.0f, {0.625f, 0.0f, -3.125f}, {1.875f, 2.0f, 3.125f}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.heading);
        WalkwayScene s;
        ASSERT_TRUE(s.Load(2, "    heading = " + std::to_string(c.heading) + "\n"));
        const RotatingWalkway::Box& box = s.walkway->BlockBox(2);
        EXPECT_NEAR(box.min.x, c.min.x, 1e-4f);
        EXPECT_NEAR(box.min.z, c.min.z, 1e-4f);
        EXPECT_NEAR(box.max.x, c.max.x, 1e-4f);
        EXPECT_NEAR(box.max.z, c.max.z, 1e-4f);
        EXPECT_EQ(box.max.y, c.max.y);
    }
    // A quarter turn by message turns them all again.
    WalkwayScene s;
    ASSERT_TRUE(s.Load(2));
    s.scene.harness.Post(MessageIds::kRotatingWalkway + 9, "Walk");
    ASSERT_TRUE(s.RunUntil([&s] { return s.walkway->Heading() != 0.0f; }, 500));
    EXPECT_NEAR(s.walkway->Heading(), 90.0f, 1e-4f);
    EXPECT_NEAR(s.walkway->BlockBox(2).min.x, -1.875f, 1e-4f);
    EXPECT_NEAR(s.walkway->StartBox().max.x, 5.0f, 1e-4f);
}

TEST(RotatingWalkwayScene, TheStartPlatformStartsOnlyWhileIdleAndBoundsCountInside)
{
    WalkwayScene s;
    ASSERT_TRUE(s.Load(2));
    s.scene.PlaceHero(Vector3(0.0f, 0.0f, 5.5f));  // on the path, short of the platform
    s.RunMs(300);
    EXPECT_EQ(s.walkway->Stage(), RotatingWalkway::kIdle);
    s.scene.PlaceHero(Vector3(0.0f, 0.0f, 5.0f));
    ASSERT_TRUE(s.RunUntil([&s] { return s.walkway->Stage() > RotatingWalkway::kIdle; }, 500));
}

TEST(RotatingWalkwayScene, TheStartMessageStartsItWithTheHeroAway)
{
    WalkwayScene s;
    ASSERT_TRUE(s.Load(2));
    s.RunMs(300);
    EXPECT_EQ(s.walkway->Stage(), RotatingWalkway::kIdle);
    s.scene.harness.Post(WalkwayScene::kStart, "Walk");
    ASSERT_TRUE(s.RunUntil([&s] { return s.walkway->Stage() > RotatingWalkway::kIdle; }, 500));
}

TEST(RotatingWalkwayScene, TheFinishAskedForWhileIdleEndsAtOnceWithItsMessage)
{
    WalkwayScene s;
    ASSERT_TRUE(s.Load(2));
    s.Frame();
    s.scene.harness.Post(WalkwayScene::kFinish, "Walk");
    ASSERT_TRUE(s.RunUntil([&s] { return s.walkway->Stage() == RotatingWalkway::kFlash; }, 200));
    ASSERT_TRUE(s.RunUntil([&s] { return s.walkway->Stage() == RotatingWalkway::kFinished; }, 1500));
    ASSERT_TRUE(s.RunUntil([&s] { return s.scene.Received() == 1; }, 1500));
    s.RunMs(2000);
    EXPECT_EQ(s.scene.Received(), 1);
}

TEST(RotatingWalkwayScene, BadRecordsAreHandled)
{
    // A difficulty outside 1-3 keeps the walkway's own 2.
    for (const int difficulty : {0, 4, 255}) {
        SCOPED_TRACE(difficulty);
        WalkwayScene s;
        ASSERT_TRUE(s.Load(difficulty));
        EXPECT_EQ(s.walkway->Waves().Difficulty(), WalkwayWaves::kDefaultDifficulty);
    }
    {
        // A message flag other than 1: no completion message.
        SCOPED_TRACE("message flag 2");
        WalkwayScene s;
        s.WriteModels({Walk::kFrame});
        ASSERT_TRUE(s.MiniGameScene::Load("record RotatingWalkway {\n    name = \"Walk\"\n    message_flag = 2\n}\n"));
        auto* walkway = s.scene.Find<RotatingWalkway>("Walk");
        ASSERT_NE(walkway, nullptr);
        EXPECT_FALSE(walkway->Completion().IsEnabled());
    }
    {
        // Without its frame the walkway has no floor and no triggers: it never starts.
        SCOPED_TRACE("no models");
        WalkwayScene s;
        ASSERT_TRUE(s.Load(2, "", false));
        s.scene.PlaceHero(Vector3(0.0f, 0.0f, 4.375f));
        s.RunMs(500);
        EXPECT_EQ(s.walkway->Stage(), RotatingWalkway::kIdle);
    }
}

// An arrival sent again after the sixth wave starts a seventh, which has no arrows and
// no target: the hero is set back on the block at once instead of being left in the
// arena for good.
TEST(RotatingWalkwayScene, ASeventhWaveSentByMessageHasNoArrowsAndGivesTheHeroBack)
{
    WalkwayScene s;
    ASSERT_TRUE(s.Load(1));
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.RunUntil([&s] {
        s.AnswerArrows();
        return s.walkway->Stage() == RotatingWalkway::kFinished;
    }, 400000));
    ASSERT_EQ(s.walkway->Waves().Wave(), WalkwayWaves::kWaves + 1);
    s.scene.harness.Post(MessageIds::kRotatingWalkway + 16, "Walk");  // arrival on block 1
    // Into the arena and straight on back, the wave played out in the update it began.
    ASSERT_TRUE(s.RunUntil([&s] { return s.walkway->Stage() == RotatingWalkway::kBackToBlock; }, 5000));
    EXPECT_FALSE(s.scene.harness.manager.IsCollisionEnabled());
    Arrow arrow;
    EXPECT_FALSE(s.Pending(arrow));
    ASSERT_TRUE(s.RunUntil([&s] { return s.walkway->Stage() != RotatingWalkway::kBackToBlock; }, 3000));
    EXPECT_TRUE(s.scene.harness.manager.IsCollisionEnabled());
    EXPECT_LT(s.scene.hero->GetPosition().y, 5.0f);
    EXPECT_EQ(s.walkway->Waves().Hits(), 0);
}
