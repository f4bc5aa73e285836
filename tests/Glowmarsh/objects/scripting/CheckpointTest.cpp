// The checkpoint with the real hero: the restart point it gives him, its firings, its
// turn, its message, and the hero back there after a fall.
#include "Glowmarsh/objects/scripting/Checkpoint.h"

#include <gtest/gtest.h>

#include <array>

#include "Glowmarsh/objects/player/HeroRulesFixture.h"
#include "Glowmarsh/objects/player/ProbeFloor.h"
#include "TriggerScene.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

constexpr const char* kCheckpoint = R"(record Checkpoint {
    name = "Stone"
    kind = 1
    state = 15082
    y = 10
    z = 20
    heading = 270
    size_x = 6
    size_y = 4
    size_z = 2
    repeat = 1
    rearm_delay = 500
    message_flag = 1
    message_target = "Target"
    message_id = 11005
}
)";

// Where the hero stands beside and inside the stone, on its floor 8 up.
struct CheckpointSpots {
    static inline const Vector3 kOut{0.0f, 8.0f, 0.0f};
    static inline const Vector3 kIn{0.0f, 8.0f, 20.0f};
};

std::array<float, 4> Point(float x, float y, float z, float heading)
{
    return {x, y, z, heading};
}

}  // namespace

TEST(Checkpoint, FiresOnEntryOnlyWhileActiveArmedAndUnpaused)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(kCheckpoint));
    const TriggerScene::Step steps[] = {
        {"outside", CheckpointSpots::kOut, 200, 0, "", false, 0},
        {"enter: fires", CheckpointSpots::kIn, 100, 0, "", false, 1},
        {"stay, within the re-arm delay", CheckpointSpots::kIn, 300, 0, "", false, 1},
        {"stay past it: fires again", CheckpointSpots::kIn, 200, 0, "", false, 2},
        {"leave", CheckpointSpots::kOut, 1000, 0, "", false, 2},
        {"re-enter: fires", CheckpointSpots::kIn, 100, 0, "", false, 3},
        {"leave again", CheckpointSpots::kOut, 600, 0, "", false, 3},
        {"disabled (60426)", CheckpointSpots::kOut, 100, 60426, "Stone", false, 3},
        {"disabled: entering does nothing", CheckpointSpots::kIn, 1000, 0, "", false, 3},
        {"enabled (60425) inside: fires", CheckpointSpots::kIn, 100, 60425, "Stone", false, 4},
        {"leave once more", CheckpointSpots::kOut, 600, 0, "", false, 4},
        {"paused: entering does nothing", CheckpointSpots::kIn, 1000, 0, "", true, 4},
        {"resumed inside: fires", CheckpointSpots::kIn, 100, 0, "", true, 5},
    };
    scene.RunTable(steps, [&] { return scene.Received(); });
}

// A box at y 10 of height 4 restarts the hero at y 8, its foot, turned as the stone is.
TEST(Checkpoint, PassingItMakesItsFootAndHeadingTheHerosRestartPoint)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(kCheckpoint));
    scene.hero->SetRestartPoint(1, 2, 3, 4);
    scene.PlaceHero({0.0f, 7.9f, 20.0f});  // below the box
    scene.harness.RunMs(200);
    EXPECT_EQ(HeroProbe(*scene.hero).RestartPoint(), Point(1, 2, 3, 4));
    scene.PlaceHero({2.5f, 8.0f, 20.5f});  // on its floor
    scene.harness.Frame();
    EXPECT_EQ(HeroProbe(*scene.hero).RestartPoint(), Point(0, 8, 20, 270));
}

// A sphere reaches 2.64325 and restarts the hero half a unit under its centre (its
// height stays the constructor's 1).
TEST(Checkpoint, ASphereReachesAFixedDistanceAndRestartsHalfAUnitBelowItsCentre)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record Checkpoint {
    name = "Ball"
    kind = 2
    state = 15082
    x = 5
    y = 3
    radius = 20
}
)"));
    const Checkpoint& ball = *scene.Find<Checkpoint>("Ball");
    EXPECT_TRUE(ball.Holds({7.64f, 3.0f, 0.0f}));
    EXPECT_FALSE(ball.Holds({7.65f, 3.0f, 0.0f}));
    scene.PlaceHero({5.0f, 1.0f, 0.0f});
    scene.harness.Frame();
    EXPECT_EQ(HeroProbe(*scene.hero).RestartPoint(), Point(5, 2.5f, 0, 0));
}

// 60416 "name heading ms" turns the stone over ms and then moves the restart point to
// the new heading, whether the hero has been there or not.
TEST(Checkpoint, TurnToTurnsItOverItsTimeAndThenMovesTheRestartPoint)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(kCheckpoint));
    const Checkpoint& stone = *scene.Find<Checkpoint>("Stone");
    scene.hero->SetRestartPoint(1, 2, 3, 4);
    scene.harness.Post(60416, "Stone 90 1000");
    scene.harness.Frames(2);
    ASSERT_TRUE(stone.IsTurning());
    const double start = scene.harness.NowMs();
    scene.harness.RunMs(500);
    EXPECT_GT(stone.Heading(), 90.0f);
    EXPECT_LT(stone.Heading(), 270.0f);
    EXPECT_EQ(HeroProbe(*scene.hero).RestartPoint(), Point(1, 2, 3, 4)) << "not before the turn has ended";
    ASSERT_TRUE(scene.harness.RunUntil([&] { return !stone.IsTurning(); }, 2000));
    EXPECT_NEAR(scene.harness.NowMs() - start, 1000.0, 40.0);
    EXPECT_EQ(stone.Heading(), 90.0f);
    EXPECT_EQ(HeroProbe(*scene.hero).RestartPoint(), Point(0, 8, 20, 90));
}

TEST(Checkpoint, TurnToMessagesReachTheCheckpointTheyNameOrAreDropped)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(std::string(kCheckpoint) + R"(record Checkpoint {
    name = "Other"
    kind = 1
    state = 15081
    z = 40
}
)"));
    Checkpoint& stone = *scene.Find<Checkpoint>("Stone");
    const Checkpoint& other = *scene.Find<Checkpoint>("Other");
    stone.PostMessageAt(60416, 0.0f, "Other 45 0");  // as its own script would post it
    for (const char* malformed : {"Stone", "Stone 90", "Stone x", ""})
        stone.PostMessageAt(60416, 0.0f, malformed);
    scene.harness.Frames(4);
    EXPECT_EQ(other.Heading(), 45.0f);
    EXPECT_EQ(stone.Heading(), 270.0f);
    EXPECT_EQ(stone.Queue().Count(), 0u) << "nothing is left waiting";
}

namespace {

class CheckpointFall : public HeroRulesFixture {};

}  // namespace

// The hero walks through a checkpoint, then falls off the world: the death scene ends
// with him back at the checkpoint's foot, facing its way.
TEST_F(CheckpointFall, AFallAfterTheCheckpointRespawnsTheHeroThere)
{
    LoadLevel("    level_time = 300\n    lives = 3", R"(record Checkpoint {
    name = "Stone"
    kind = 1
    state = 15082
    x = 3
    y = 2
    z = -10
    heading = 90
    size_x = 10
    size_y = 4
    size_z = 2
}
)");
    harness.RunMs(3400);  // the start hold
    harness.Hold(InputDevice::kActionForward);
    ASSERT_TRUE(harness.RunUntil([&] { return hero->GetPosition().z < -12.0f; }, 10000));
    harness.Release(InputDevice::kActionForward);
    EXPECT_EQ(HeroProbe(*hero).RestartPoint(), Point(3, 0, -10, 90));

    harness.Find<ProbeFloor>("Floor")->solid = false;
    ASSERT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).State() == HeroState::Dying; }, 20000));
    harness.Find<ProbeFloor>("Floor")->solid = true;
    ASSERT_TRUE(RunDeathScene());
    EXPECT_EQ(HeroProbe(*hero).Lives(), 2);
    EXPECT_FLOAT_EQ(hero->GetPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(hero->GetPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(hero->GetPosition().z, -10.0f);
    EXPECT_FLOAT_EQ(hero->GetHeading(), 90.0f);
}
