// The fan platform with the real hero and manager, built from a level text by the
// game's own builder: the float cycle counted in collision passes, where it starts,
// its restart on re-entry, the hum's volume by the distance from the axis, and blades
// that keep still while the game is paused.
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/devices/JumpPlatformFan.h"

#include <gtest/gtest.h>

#include <string>

#include "DeviceFiles.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Particles/ParticleSystem.h"

namespace {

class FanScenario : public ::testing::Test {
protected:
    void SetUp() override { WriteDeviceModels(folder); }
    bool Load()
    {
        const std::string records = "record Hero {\n    name = \"SuperWumpet\"\n}\n"
                                    "record JumpPlatformFan {\n    name = \"Fan\"\n    y = 2\n    state = 2810\n"
                                    "    spin_period = 540\n}\n";
        const bool loaded = harness.LoadLevel(ObjectHarness::LevelText("    level_time = 300\n    lives = 3", records));
        hero = harness.Find<LevelHero>("SuperWumpet");
        fan = harness.Find<JumpPlatformFan>("Fan");
        if (!loaded || !hero || !fan)
            return false;
        hero->SetPosition(50.0f, 0.0f, 50.0f);
        harness.Frames(2);
        return true;
    }
    // One collision pass with the hero at (x, y, z): where the fan leaves the hero.
    Vector3 Pass(float x, float y, float z)
    {
        Vector3 at(x, y, z);
        fan->Collide(at, harness.fake.sounds);
        return at;
    }

    InstallationFolder folder;
    ObjectHarness harness;
    LevelHero* hero = nullptr;
    JumpPlatformFan* fan = nullptr;
};

}  // namespace

// In at the middle of the float (3 above the fan) the hero starts at bobAngle 0 and
// rises first; in at the top (6 above) it starts at 90. One degree a pass: 90 passes
// after the first it is at the top, 270 after at the bottom (the fan's height), and
// the cycle closes 360 after.
TEST_F(FanScenario, TheFloatCycleIsCountedInPasses)
{
    ASSERT_TRUE(Load());
    EXPECT_FLOAT_EQ(Pass(0.0f, 5.0f, 0.0f).y, 5.0f);
    EXPECT_EQ(fan->BobAngle(), 1);
    float y = Pass(0.0f, 5.0f, 0.0f).y;
    EXPECT_GT(y, 5.0f) << "rises first";
    for (int pass = 3; pass <= 91; ++pass)
        y = Pass(0.0f, y, 0.0f).y;
    EXPECT_NEAR(y, 8.0f, 1e-4f) << "the top, 6 above the fan";
    for (int pass = 92; pass <= 271; ++pass)
        y = Pass(0.0f, y, 0.0f).y;
    EXPECT_NEAR(y, 2.0f, 1e-4f) << "the bottom, the fan's height";
    for (int pass = 272; pass <= 361; ++pass)
        y = Pass(0.0f, y, 0.0f).y;
    EXPECT_NEAR(y, 5.0f, 1e-3f) << "round to the middle";

    // Out and in again at the top: the float starts over from there.
    Pass(10.0f, 5.0f, 0.0f);
    EXPECT_FLOAT_EQ(Pass(0.0f, 8.0f, 0.0f).y, 8.0f);
    EXPECT_EQ(fan->BobAngle(), 91);
    // In from below the fan's own height: the bottom of the float.
    Pass(10.0f, 5.0f, 0.0f);
    EXPECT_FLOAT_EQ(Pass(0.0f, 1.5f, 0.0f).y, 2.0f);
}

// On the axis the hum plays at 75 percent, 1 off it at 37.5, from 2 off it silent; a
// hero outside the updraft is not held.
TEST_F(FanScenario, TheHumFollowsTheDistanceFromTheAxis)
{
    ASSERT_TRUE(Load());
    for (const auto& [off, volume] : {std::pair{0.0f, 75.0f}, std::pair{1.0f, 37.5f}, std::pair{1.2f, 30.0f}}) {
        SCOPED_TRACE(off);
        Pass(off, 5.0f, 0.0f);
        EXPECT_FLOAT_EQ(fan->Volume(), volume);
    }
    Vector3 outside(5.0f, 5.0f, 0.0f);
    EXPECT_FALSE(fan->Collide(outside, harness.fake.sounds));
    EXPECT_FLOAT_EQ(outside.y, 5.0f);
    Vector3 above(0.0f, 8.5f, 0.0f);
    EXPECT_FALSE(fan->Collide(above, harness.fake.sounds)) << "more than 6 above the fan";
}

// The blades turn at the spin rate and keep still while the game is paused; the float
// goes on (it runs in the collision pass).
TEST_F(FanScenario, PausedBladesKeepStill)
{
    ASSERT_TRUE(Load());
    const float before = fan->SpinAngle();
    harness.RunMs(100);
    EXPECT_NE(fan->SpinAngle(), before);
    harness.Press(InputDevice::kActionPause);
    harness.Frames(2);
    ASSERT_TRUE(fan->IsPaused());
    const float paused = fan->SpinAngle();
    harness.RunMs(500);
    EXPECT_FLOAT_EQ(fan->SpinAngle(), paused);
    const int32_t bob = fan->BobAngle();
    Pass(0.0f, 5.0f, 0.0f);
    Pass(0.0f, 5.0f, 0.0f);
    EXPECT_NE(fan->BobAngle(), bob);
}

// The smoke plume: one emitter listed as "particlesmoke" 0.2 above the fan from the
// first update, a faint puff a second rising straight up, two at most; its puffs keep
// still while the game is paused, and it follows the fan's glide.
TEST_F(FanScenario, TheSmokePlumeRisesFromTheFanAndFollowsIt)
{
    ASSERT_TRUE(Load());
    ASSERT_EQ(fan->Particles().GetCount(), 1);
    const ParticleSystem* smoke = fan->Particles().FindByName(JumpPlatformFan::kSmokeName);
    ASSERT_NE(smoke, nullptr);
    EXPECT_FLOAT_EQ(smoke->GetPositionY(), 2.2f);
    EXPECT_EQ(smoke->GetEmissionRate(), 1u);
    EXPECT_EQ(smoke->GetMaxParticles(), 2u);
    EXPECT_FLOAT_EQ(smoke->GetLifetime(), 2.0f);
    harness.RunMs(1500);
    EXPECT_GT(smoke->GetLiveCount(), 0u) << "puffs rise";
    EXPECT_LE(smoke->GetLiveCount(), 2u);

    harness.Press(InputDevice::kActionPause);
    harness.Frames(2);
    ASSERT_TRUE(fan->IsPaused());
    // The heights of the live puffs, summed.
    const auto heights = [&] {
        float sum = 0.0f;
        for (uint32_t slot = 0; slot < ParticleSystem::kPoolSize; ++slot)
            if (smoke->GetParticle(slot).IsAlive())
                sum += smoke->GetParticle(slot).position[1];
        return sum;
    };
    const uint32_t live = smoke->GetLiveCount();
    const float risen = heights();
    harness.RunMs(500);
    EXPECT_EQ(smoke->GetLiveCount(), live);
    EXPECT_FLOAT_EQ(heights(), risen) << "paused smoke keeps still";
    harness.Press(InputDevice::kActionPause);
    harness.Frames(2);

    ASSERT_TRUE(harness.Post(15266, "Fan 10 3 -4 500"));
    harness.RunMs(800);
    EXPECT_FLOAT_EQ(smoke->GetPositionX(), 10.0f);
    EXPECT_FLOAT_EQ(smoke->GetPositionY(), 3.2f);
    EXPECT_FLOAT_EQ(smoke->GetPositionZ(), -4.0f);
}
