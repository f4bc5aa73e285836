// The object harness itself: its frame rate, its clock, its input and its messages,
// on probe objects, so every class's tests can trust what it runs on.
#include "Glowmarsh/objects/ObjectHarness.h"

#include <gtest/gtest.h>

#include <memory>

#include "Glowmarsh/level/LevelBuilderRegistry.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/ProbeObjects.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

constexpr int32_t kRockType = 1150;
const MessageBlock kRockBlock(MessageIds::kSceneryRockSmlEnd, 16, 18);

// Counts the frames its Update saw an action down in, and clears it as the hero
// clears the keys it has served.
class KeyProbe final : public ProbeObject {
public:
    explicit KeyProbe(int action) : ProbeObject("KeyProbe", kRockBlock), m_action(action) {}
    void Update(const EngineServices& services) override
    {
        ProbeObject::Update(services);
        if (services.input.IsKeyDown(m_action)) {
            ++framesDown;
            // Update is called in both passes of a frame; clearing the key in the first keeps the
            // second from counting the same frame again.
            services.input.SetKeyState(m_action, 0);
        }
    }
    int framesDown = 0;

private:
    int m_action;
};

}  // namespace

TEST(ObjectHarness, FrameRateIsMeasuredFromTheFirstFrame)
{
    for (int fps : {15, 30, 60, 144}) {
        SCOPED_TRACE(fps);
        ObjectHarness harness(fps);
        // No frame has been asked for yet, so the rate can only come from the constructor's
        // warm-up.
        EXPECT_NEAR(harness.fake.frameRate.GetFPS(), fps, fps * 0.01);
        EXPECT_NEAR(harness.NowMs(), 0.0, 0.5);
        // As many frames as the rate make one second even where a frame is no whole number of
        // milliseconds: at 144 fps the steps are 6 or 7 ms and still add up to 1000.
        harness.Frames(fps);
        EXPECT_NEAR(harness.NowMs(), 1000.0, 0.5) << "one second of frames, no drift";
        EXPECT_NEAR(harness.fake.frameRate.GetFPS(), fps, fps * 0.01);
    }
}

TEST(ObjectHarness, EachFrameRunsLogicOnceAndBothPasses)
{
    ObjectHarness harness(30);
    auto* rock = harness.Add(std::make_unique<ProbeObject>("Rock1", kRockBlock), kRockType);
    ASSERT_NE(rock, nullptr);
    // At 30 fps these are 30 frames; logic runs once in each, while Update and the render call
    // come in both passes, which makes 60.
    harness.RunMs(1000);
    EXPECT_EQ(rock->logicRuns, 30);
    EXPECT_EQ(rock->updateCalls, 60);
    EXPECT_EQ(rock->renderCalls, 60);
    EXPECT_EQ(harness.Find<ProbeObject>("ROCK1"), rock);
}

TEST(ObjectHarness, HeldKeysComeBackEveryFramePressedOnlyOnce)
{
    ObjectHarness harness;
    auto* probe = harness.Add(std::make_unique<KeyProbe>(InputDevice::kActionJump), kRockType);
    harness.Press(InputDevice::kActionJump);
    harness.Frames(5);
    EXPECT_EQ(probe->framesDown, 1);
    harness.Hold(InputDevice::kActionJump);
    // The probe clears the key in every frame, so five more counts, 1 + 5 = 6, need the harness to
    // set it again before each one.
    harness.Frames(5);
    EXPECT_EQ(probe->framesDown, 6);
    harness.Release(InputDevice::kActionJump);
    harness.Frames(5);
    EXPECT_EQ(probe->framesDown, 6);
}

TEST(ObjectHarness, PostedMessagesReachTheirAddresseeThroughTheRouterWhenDue)
{
    ObjectHarness harness;
    auto* rock = harness.Add(std::make_unique<ProbeObject>("Rock1", kRockBlock), kRockType);
    // The text holds the addressee, the target x, y and z, and the 500 ms the move takes; the
    // delay of 250 ms is counted from now.
    ASSERT_TRUE(harness.Post(kRockBlock.MoveToId(), "Rock1 10 0 0 500", 250.0f));
    EXPECT_TRUE(harness.RunUntil([&] { return rock->mover.IsMoving(); }, 1000));
    EXPECT_GE(harness.NowMs(), 250.0);
    // The start has to be awaited first: a rock that has not set off is not moving either, and
    // this wait would end at once.
    EXPECT_TRUE(harness.RunUntil([&] { return !rock->mover.IsMoving(); }, 2000));
    EXPECT_NEAR(rock->Position().x, 10.0f, 1e-3f);
    EXPECT_FALSE(harness.RunUntil([] { return false; }, 100)) << "a deadline ends the wait";
}

TEST(ObjectHarness, LevelTextsBuildThroughTheGivenBuilders)
{
    ObjectHarness harness;
    LevelBuilderRegistry builders;
    // The builder is registered for the rock type alone, whose records carry a RockRecord;
    // std::get throws on any other body.
    builders.Register(kRockType, [](const LevelRecord& record, const LevelBuildContext&) -> std::unique_ptr<GameObject> {
        auto rock = std::make_unique<ProbeObject>("", kRockBlock);
        rock->SetName(std::get<RockRecord>(record.body).head.name);
        return rock;
    });
    // Two records of one type show that the builder runs for each, and the difficulty is read back
    // from the level to show that the header was parsed too.
    const std::string text = ObjectHarness::LevelText("    difficulty = 2", R"(record SceneryRockSmlEnd {
    name = "RockA"
}
record SceneryRockSmlEnd {
    name = "RockB"
}
)");
    ASSERT_TRUE(harness.LoadLevel(text, builders));
    EXPECT_NE(harness.Find("RockA"), nullptr);
    EXPECT_NE(harness.Find("RockB"), nullptr);
    EXPECT_EQ(harness.GetLevel().Difficulty(), 2);
}
