// The teleporter pad with the real hero and router, built from level texts by the
// game's own builder: its glide with the hero riding it, its turns, the curtain that
// shimmers through a pause, and a move-to for a pad that is not there.
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/objects/devices/Teleporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DeviceFiles.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

class TeleporterScenario : public ::testing::Test {
protected:
    static constexpr int32_t kMoveTo = 14466;
    static constexpr int32_t kTurnForward = 14459;

    void SetUp() override { WriteDeviceModels(folder); }
    bool Load(float heroX, float heroZ, float heading = 0.0f)
    {
        const std::string records =
            "record Hero {\n    name = \"SuperWumpet\"\n    x = " + std::to_string(heroX) + "\n    z = " +
            std::to_string(heroZ) + "\n}\nrecord Teleporter {\n    name = \"Tele\"\n    heading = " +
            std::to_string(heading) + "\n    state = 5\n}\n";
        const bool loaded = harness.LoadLevel(ObjectHarness::LevelText("    level_time = 300\n    lives = 3", records));
        hero = harness.Find<GameObject>("SuperWumpet");
        pad = harness.Find<Teleporter>("Tele");
        if (!loaded || !hero || !pad)
            return false;
        hero->SetPosition(heroX, 0.0f, heroZ);
        harness.Frames(2);
        return true;
    }

    InstallationFolder folder;
    ObjectHarness harness;
    GameObject* hero = nullptr;
    Teleporter* pad = nullptr;
};

}  // namespace

// "Tele 20 0 5 3000" glides the pad to (20, 0, 5) over three seconds along the cosine
// ease (half way at half time), and the hero standing on it rides along, held on its
// top the whole way.
TEST_F(TeleporterScenario, TheGlideCarriesTheHeroStandingOnThePad)
{
    ASSERT_TRUE(Load(1.0f, 0.5f));
    EXPECT_EQ(pad->State(), Teleporter::kState) << "the record's state is not used";
    ASSERT_LT(pad->BoxMin().x, -3.0f) << "the pad's box comes from its model";
    ASSERT_TRUE(harness.Post(kMoveTo, "Tele 20 0 5 3000"));
    harness.Frame();
    const double start = harness.NowMs();
    float lowest = 0.0f;
    ASSERT_TRUE(harness.RunUntil(
        [&] {
            lowest = std::min(lowest, hero->Position().y - pad->Position().y);
            return harness.NowMs() - start >= 1500.0;
        },
        2000));
    EXPECT_NEAR(pad->Position().x, 10.0f, 0.5f);
    harness.RunMs(1700);
    EXPECT_NEAR(pad->Position().x, 20.0f, 1e-3f);
    EXPECT_NEAR(pad->Position().z, 5.0f, 1e-3f);
    EXPECT_NEAR(hero->Position().x, 21.0f, 0.05f) << "the hero kept its place on the pad";
    EXPECT_NEAR(hero->Position().z, 5.5f, 0.05f);
    EXPECT_NEAR(hero->Position().y, 0.0f, 0.06f);
    EXPECT_GT(lowest, -0.1f) << "the hero sank into the pad";
}

// A hero beside the pad is neither held nor moved by it; one on it near its edge is
// kept inside its 7.5 width.
TEST_F(TeleporterScenario, OnlyAHeroOnThePadIsHeld)
{
    ASSERT_TRUE(Load(40.0f, 40.0f));
    Vector3 beside(5.0f, -0.01f, 0.0f);
    EXPECT_FALSE(pad->Collide(beside, harness.fake.sounds));
    EXPECT_FLOAT_EQ(beside.x, 5.0f);
    Vector3 edge(3.5f, -0.01f, 0.0f);
    EXPECT_TRUE(pad->Collide(edge, harness.fake.sounds));
    EXPECT_FLOAT_EQ(edge.x, Teleporter::kHalfWidth - Teleporter::kHeroInset);
    EXPECT_FLOAT_EQ(edge.y, 0.0f);
}

// Its turns keep 360 once and wrap past it; a paused pad does not glide, but its
// curtain keeps shimmering.
TEST_F(TeleporterScenario, TurnsAndPause)
{
    ASSERT_TRUE(Load(40.0f, 40.0f, 270.0f));
    ASSERT_TRUE(harness.Post(kTurnForward, "Tele"));
    harness.Frames(2);
    EXPECT_FLOAT_EQ(pad->Heading(), 360.0f);
    ASSERT_TRUE(harness.Post(kTurnForward, "Tele"));
    harness.Frames(2);
    EXPECT_FLOAT_EQ(pad->Heading(), 90.0f);

    harness.Press(InputDevice::kActionPause);
    harness.Frames(2);
    ASSERT_TRUE(pad->IsPaused());
    ASSERT_TRUE(harness.Post(kMoveTo, "Tele 20 0 5 500"));
    const float scroll = pad->Scroll();
    harness.Frames(3);
    EXPECT_NE(pad->Scroll(), scroll) << "the curtain shimmers on";
    harness.RunMs(1000);
    EXPECT_FLOAT_EQ(pad->Position().x, 0.0f) << "no glide while paused";
}

// A move-to for a pad the level does not have moves nothing and harms nothing: the
// router finds no addressee and the level goes on.
TEST_F(TeleporterScenario, AMoveToForAMissingPadMovesNothing)
{
    ASSERT_TRUE(Load(40.0f, 40.0f));
    ASSERT_TRUE(harness.Post(kMoveTo, "Elsewhere 20 0 5 300"));
    harness.RunMs(600);
    EXPECT_FLOAT_EQ(pad->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(hero->Position().x, 40.0f);
}
