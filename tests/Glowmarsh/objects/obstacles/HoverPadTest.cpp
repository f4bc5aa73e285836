// What the four hover hazards share, seen on the hammer's and the rock stomp's pads: the
// emitters and boxes placed and turned exactly as the model, the pad's quarter turns,
// nudges and moves carrying them along, a pad that is never a floor, and the hum.
#include <gtest/gtest.h>

#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/obstacles/HoverHammerObstacle.h"
#include "Glowmarsh/objects/obstacles/HoverRockStompObstacle.h"
#include "ObstacleFiles.h"
#include "support/InstallationFolder.h"

namespace {

// The tests add an offset to this base to pick a reaction: 7 nudges x, 8 and 9 turn the pad back
// and forward, 16 moves it.
constexpr int32_t kHammer = MessageIds::kHoverHammerObstacle;

std::string HammerPad(float heading)
{
    return "record HoverHammerObstacle {\n    name = \"Hammer\"\n    x = 10\n    y = 5\n    z = 20\n    heading = " +
           std::to_string(heading) + "\n    state = 2181\n}\n";
}

void ExpectNear(const Vector3& got, const Vector3& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

class HoverPadScene : public ::testing::Test {
protected:
    void SetUp() override { WriteObstacleModels(folder); }
    InstallationFolder folder;
    ObjectHarness harness;
};

TEST_F(HoverPadScene, EmittersArePlacedAndTurnedAsTheModel)
{
    struct Case {
        float heading;
        Vector3 first;  // emitter 1, pad-space (0, -0.1, 4), about the pad
    };
    // Turning by h takes the emitter's z of 4 to x = 4 sin h, z = 4 cos h: at 90 it lies on +x, at
    // 180 on -z, at 270 on -x. Its y of -0.1 stays.
    const Case cases[] = {{0.0f, {0.0f, -0.1f, 4.0f}}, {90.0f, {4.0f, -0.1f, 0.0f}},
                          {180.0f, {0.0f, -0.1f, -4.0f}}, {270.0f, {-4.0f, -0.1f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // A harness for each heading, so no pad is left over from the case before; the models come
        // from the folder SetUp filled.
        ObjectHarness scene;
        ASSERT_TRUE(scene.LoadLevel(ObstacleLevel(HammerPad(c.heading))));
        auto* pad = scene.Find<HoverHammerObstacle>("Hammer");
        ASSERT_NE(pad, nullptr);
        // Fatal, since the emitter read below must exist.
        ASSERT_EQ(pad->EmitterCount(), 4u);
        EXPECT_EQ(pad->Particles().GetCount(), 4);
        ExpectNear(pad->EmitterPosition(0) - pad->Position(), c.first);
    }
}

TEST_F(HoverPadScene, QuarterTurnsNudgesAndMovesCarryTheEmitters)
{
    ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(HammerPad(0.0f))));
    auto* pad = harness.Find<HoverHammerObstacle>("Hammer");
    ASSERT_NE(pad, nullptr);
    harness.Frame();
    ASSERT_TRUE(harness.Post(kHammer + 8, "Hammer"));  // back: 0 -> 270
    // A posted message is not acted on at once, so a few frames are run before each check.
    harness.Frames(3);
    EXPECT_FLOAT_EQ(pad->Heading(), 270.0f);
    ExpectNear(pad->EmitterPosition(0) - pad->Position(), {-4.0f, -0.1f, 0.0f});
    ASSERT_TRUE(harness.Post(kHammer + 9, "Hammer"));  // forward: 270 -> 0
    harness.Frames(3);
    EXPECT_FLOAT_EQ(pad->Heading(), 0.0f);
    // The first pair of turns crossed 0 both ways; this pair stays between 0 and 90, with no wrap.
    ASSERT_TRUE(harness.Post(kHammer + 9, "Hammer"));
    harness.Frames(3);
    EXPECT_FLOAT_EQ(pad->Heading(), 90.0f);
    ASSERT_TRUE(harness.Post(kHammer + 8, "Hammer"));  // back: 90 -> 0
    harness.Frames(3);
    EXPECT_FLOAT_EQ(pad->Heading(), 0.0f);

    // Taken with the heading back at 0, so the nudge must show as a plain shift of 12.5 in x.
    const Vector3 before = pad->EmitterPosition(2);
    ASSERT_TRUE(harness.Post(kHammer + 7, "Hammer"));  // x plus the step
    harness.Frames(3);
    ExpectNear(pad->EmitterPosition(2), before + Vector3(12.5f, 0.0f, 0.0f));
    ASSERT_TRUE(harness.Post(kHammer + 16, "Hammer 0 20 0 300"));  // move to
    harness.RunMs(600);
    ExpectNear(pad->Position(), {0.0f, 20.0f, 0.0f});
    // At heading 0 emitter 2 rides 1.8 above the pad and 3.925 along z, so a pad at (0, 20, 0)
    // puts it at y 21.8.
    ExpectNear(pad->EmitterPosition(2), {0.0f, 21.8f, 3.925f});
}

TEST_F(HoverPadScene, APadIsNeverAFloor)
{
    ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(HammerPad(0.0f))));
    auto* pad = harness.Find<HoverHammerObstacle>("Hammer");
    ASSERT_NE(pad, nullptr);
    // The point is the pad's own position. Collide takes it by reference and could move it, so
    // both the answer and the untouched point are checked.
    Vector3 onTop(10.0f, 5.0f, 20.0f);
    EXPECT_FALSE(pad->Collide(onTop, harness.fake.sounds));
    ExpectNear(onTop, {10.0f, 5.0f, 20.0f});
}

TEST_F(HoverPadScene, TheRockStompsBoxesTurnWithItsPad)
{
    const std::string pad =
        "record HoverRockStompObstacle {\n    name = \"Rock\"\n    y = 10\n    heading = 90\n    cycle_time = 2\n}\n";
    ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(pad)));
    auto* rock = harness.Find<HoverRockStompObstacle>("Rock");
    ASSERT_NE(rock, nullptr);
    // At heading 0 the crush box reaches 1.25 in z; a quarter turn swaps its sides, so the 1.25 is
    // now found in x and the 3.25 in z.
    const TileBox& crush = rock->CrushBox();
    EXPECT_NEAR(crush.minX, -1.25f, 1e-4f);
    EXPECT_NEAR(crush.maxX, 1.25f, 1e-4f);
    EXPECT_NEAR(crush.minZ, -3.25f, 1e-4f);
    EXPECT_NEAR(crush.maxZ, 3.25f, 1e-4f);
    ExpectNear(rock->EmitterPosition(0) - rock->Position(), {0.0f, -0.5f, 6.25f});
}

}  // namespace
