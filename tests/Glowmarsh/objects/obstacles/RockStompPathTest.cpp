// The rock-stomp path: its three rocks at their own rates, the camera taken over and the
// controls frozen while the hero walks through, a life lost under a rock and a knock at
// its edge, rocks that come to rest when stopped, and the floor of its walkway.
#include <gtest/gtest.h>

#include <string>

#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/obstacles/RockStompObstacle.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "ObstacleFiles.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Models/KeyFrameModel.h"

namespace {

// A path at the origin, heading 180 (ahead is +z), with a hero standing at z.
class RockStompPath : public ::testing::Test {
protected:
    void SetUp() override { WriteObstacleModels(folder); }

    bool Load(const std::string& fields, float heroZ, bool withHero = true, float heroX = 0.0f)
    {
        const std::string records = (withHero ? HeroAt(heroX, 0.0f, heroZ, 180.0f) : std::string()) +
                                    "record RockStompObstacle {\n    name = \"Stomp\"\n    heading = 180\n" + fields +
                                    "}\n";
        if (!harness.LoadLevel(ObstacleLevel(records)))
            return false;
        stomp = harness.Find<RockStompObstacle>("Stomp");
        hero = harness.Find<Hero>("SuperWumpet");
        return stomp != nullptr && (hero != nullptr || !withHero);
    }

    InstallationFolder folder;
    ObjectHarness harness;
    RockStompObstacle* stomp = nullptr;
    Hero* hero = nullptr;
};

TEST_F(RockStompPath, EachRockRunsAtItsOwnRate)
{
    ASSERT_TRUE(Load("    rock1_cycle_time = 1\n    rock2_cycle_time = 2\n    rock3_cycle_time = 4\n", -40.0f, false));
    const float rates[] = {80.0f, 40.0f, 20.0f};
    for (size_t i = 0; i < RockStompObstacle::kRocks; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(stomp->Cycle(i).Rock(), nullptr);
        ASSERT_NE(stomp->Cycle(i).Winch(), nullptr);
        EXPECT_FLOAT_EQ(stomp->Cycle(i).Rock()->GetAnimSpeed(), rates[i]);
        EXPECT_FLOAT_EQ(stomp->Cycle(i).Winch()->GetAnimSpeed(), rates[i]);
        EXPECT_EQ(stomp->Cycle(i).Rock()->GetCurrentFrame(), RockStompObstacle::kRestFrame) << "resting after Load";
    }
}

TEST_F(RockStompPath, RefusedCycleTimesKeepTheRatesOfLoad)
{
    ASSERT_TRUE(Load("    rock1_cycle_time = 0\n    rock2_cycle_time = 6\n    rock3_cycle_time = -1\n", -40.0f, false));
    const float rates[] = {30.0f, 44.0f, 60.0f};
    for (size_t i = 0; i < RockStompObstacle::kRocks; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(stomp->Cycle(i).Rock()->GetAnimSpeed(), rates[i]);
        EXPECT_FLOAT_EQ(stomp->Cycle(i).CycleTime(), 0.0f);
    }
}

TEST_F(RockStompPath, EnteringTakesTheCameraAndFreezesTheControlsForTwoSeconds)
{
    // The rocks rest (not started), so the hero walks through unhurt.
    ASSERT_TRUE(Load("", -30.0f));
    harness.Frame();
    ASSERT_EQ(hero->GetCameraMode(), 1);
    // Step onto the piece, between the first two rocks.
    hero->SetPosition(0.0f, 0.0f, 4.0f);
    harness.Frame();
    EXPECT_TRUE(stomp->ControlsFrozen());
    EXPECT_FALSE(HeroProbe(*hero).IsControlEnabled());
    harness.Frame();
    EXPECT_EQ(hero->GetCameraMode(), 2) << "the next frame switches the camera";
    harness.RunMs(1500);
    EXPECT_TRUE(stomp->ControlsFrozen()) << "still frozen after 1.5 s";
    EXPECT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).IsControlEnabled(); }, 1500)) << "back about 2 s in";
    EXPECT_FALSE(stomp->ControlsFrozen());
    // Out through the far end, into the rim of the camera zone.
    hero->SetPosition(0.0f, 0.0f, 18.5f);
    harness.Frames(3);
    EXPECT_EQ(hero->GetCameraMode(), 1) << "leaving gives the first camera back";
}

TEST_F(RockStompPath, AHeroUnderARockLosesALifeWhateverHisHealth)
{
    // Under rock 2 (its crush box 5.075 to 7.138 ahead), the rock stomping every second.
    ASSERT_TRUE(Load("    state = 1972\n    rock2_cycle_time = 1\n", 6.1f));
    const int lives = HeroProbe(*hero).Lives();
    EXPECT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).Lives() < lives || HeroProbe(*hero).State() == HeroState::LifeLost; }, 3000));
}

TEST_F(RockStompPath, AtARocksEdgeTheHeroIsKnockedAndTakes20)
{
    // In rock 1's knock box behind its crush box (from -3 to -2.5 ahead), facing ahead.
    ASSERT_TRUE(Load("    state = 1972\n    rock1_cycle_time = 1\n", -2.75f));
    harness.Frame();
    hero->SetHealth(21, harness.Services());
    int pushed = 0;
    ASSERT_TRUE(harness.RunUntil([&] {
        pushed += HeroProbe(*hero).State() == HeroState::PushedBack || HeroProbe(*hero).State() == HeroState::PushedForward ? 1 : 0;
        return hero->GetHealth() < 21;
    }, 3000));
    EXPECT_EQ(hero->GetHealth(), 1);
    harness.Frames(2);
    EXPECT_TRUE(pushed > 0 || HeroProbe(*hero).State() == HeroState::PushedBack || HeroProbe(*hero).State() == HeroState::PushedForward);
}

TEST_F(RockStompPath, WithTwentyHealthTheKnockCostsALife)
{
    ASSERT_TRUE(Load("    state = 1972\n    rock1_cycle_time = 1\n", -2.75f));
    harness.Frame();
    hero->SetHealth(20, harness.Services());
    const int lives = HeroProbe(*hero).Lives();
    EXPECT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).Lives() < lives || HeroProbe(*hero).State() == HeroState::LifeLost; }, 3000));
}

TEST_F(RockStompPath, MessageTenThousandBringsTheRocksToRest)
{
    ASSERT_TRUE(Load("    state = 1972\n    rock1_cycle_time = 1\n    rock2_cycle_time = 1\n    rock3_cycle_time = 1\n",
                     -40.0f, false));
    harness.RunMs(400);
    ASSERT_NE(stomp->Cycle(0).Rock()->GetCurrentFrame(), RockStompObstacle::kRestFrame) << "running";
    harness.Post(10000, "Stomp");
    harness.Frames(2);
    EXPECT_EQ(stomp->State(), RockStompObstacle::kOffState);
    harness.RunMs(1500);
    for (size_t i = 0; i < RockStompObstacle::kRocks; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stomp->Cycle(i).Rock()->GetCurrentFrame(), RockStompObstacle::kRestFrame);
        EXPECT_EQ(stomp->Cycle(i).Winch()->GetCurrentFrame(), RockStompObstacle::kRestFrame);
    }
}

TEST_F(RockStompPath, TheWalkwayHoldsTheHeroAlongItsTwoTiles)
{
    ASSERT_TRUE(Load("", 0.0f, false));
    struct Case {
        Vector3 in;
        bool placed;
        Vector3 out;
    };
    const Case cases[] = {
        {{0.0f, -0.3f, -6.0f}, true, {0.0f, 0.0f, -6.0f}},   // behind the position: the near tile
        {{0.0f, -0.3f, 18.5f}, true, {0.0f, 0.0f, 18.5f}},   // the far tile's end
        {{0.0f, -0.3f, 19.5f}, false, {0.0f, -0.3f, 19.5f}}, // beyond it
        {{3.5f, 1.0f, 10.0f}, false, {3.75f - 1.28925f, 1.0f, 10.0f}},  // kept on the path, above the floor
        {{0.0f, -0.6f, 5.0f}, false, {0.0f, -0.6f, 5.0f}},   // too far below to be caught
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Vector3 p = c.in;
        EXPECT_EQ(stomp->Collide(p, harness.Services().sounds), c.placed);
        EXPECT_NEAR(p.x, c.out.x, 0.001f);
        EXPECT_NEAR(p.y, c.out.y, 0.001f);
        EXPECT_NEAR(p.z, c.out.z, 0.001f);
    }
}

}  // namespace
