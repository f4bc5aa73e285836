// The boom gate in a level with the real hero, built from level texts by the game's own
// builders: the slab the closed arm holds the hero back at, the Locked billboard, the
// open and close ids with the arm's swing, and a gate placed open.
#include "Glowmarsh/objects/devices/BoomGate.h"

#include <gtest/gtest.h>

#include <string>

#include "DeviceFiles.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"

namespace {

using Position = BoomGate::Position;

std::string GateText(float heading, int state = 2881)
{
    return "record BoomGate {\n    name = \"Gate\"\n    heading = " + std::to_string(heading) +
           "\n    state = " + std::to_string(state) + "\n}\n";
}

const std::string kHeroAway = "record Hero {\n    name = \"SuperWumpet\"\n    y = 1\n    x = 200\n    z = 200\n}\n";

class BoomGateScenario : public ::testing::Test {
protected:
    void SetUp() override { WriteDeviceModels(folder); }
    bool Load(const std::string& records)
    {
        const bool loaded = harness.LoadLevel(ObjectHarness::LevelText("    level_time = 300\n    lives = 3", records));
        hero = harness.Find<Hero>("SuperWumpet");
        gate = harness.Find<BoomGate>("Gate");
        harness.Frames(2);
        return loaded && hero && gate;
    }
    // The collision pass's call with the hero at (x, y, z); where it leaves the hero.
    Vector3 Touch(float x, float z, float y = 0.0f)
    {
        Vector3 at(x, y, z);
        gate->Collide(at, harness.fake.sounds);
        return at;
    }

    InstallationFolder folder;
    ObjectHarness harness;
    Hero* hero = nullptr;
    BoomGate* gate = nullptr;
};

}  // namespace

// The closed arm's slab: 12.5 along the arm, 2 each side of it, from the posts' foot
// to 5 above the gate. Across x at heading 0 (and 180), across z at 90 (and 270); off
// the grid it holds nothing.
TEST_F(BoomGateScenario, TheClosedArmHoldsTheHeroAtItsSlab)
{
    struct Row {
        float heading;
        float x, z, y;
        float toX, toZ;
        bool locked;
    } const rows[] = {
        {0.0f, 3.0f, 1.0f, 0.0f, 3.0f, 2.0f, true},      {0.0f, 3.0f, -0.5f, 0.0f, 3.0f, -2.0f, true},
        {0.0f, 7.0f, 1.0f, 0.0f, 7.0f, 1.0f, false},     {0.0f, 3.0f, 0.0f, 0.0f, 3.0f, 0.0f, true},
        {0.0f, 3.0f, 1.0f, 5.01f, 3.0f, 1.0f, false},    {90.0f, 1.0f, 3.0f, 0.0f, 2.0f, 3.0f, true},
        {180.0f, -6.0f, 1.5f, 4.0f, -6.0f, 2.0f, true},  {45.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, false},
        {270.0f, -1.0f, 6.0f, 0.0f, -2.0f, 6.0f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "heading " << row.heading << " hero " << row.x << ", " << row.y
                                        << ", " << row.z);
        ObjectHarness local;
        ASSERT_TRUE(local.LoadLevel(ObjectHarness::LevelText("    level_time = 300", kHeroAway + GateText(row.heading))));
        local.Frames(2);
        BoomGate* localGate = local.Find<BoomGate>("Gate");
        Hero* localHero = local.Find<Hero>("SuperWumpet");
        ASSERT_LT(localGate->BandBottom(), 0.0f) << "the posts' foot reaches below the gate";
        Vector3 at(row.x, row.y, row.z);
        EXPECT_FALSE(localGate->Collide(at, local.fake.sounds));
        EXPECT_FLOAT_EQ(at.x, row.toX);
        EXPECT_FLOAT_EQ(at.z, row.toZ);
        EXPECT_EQ(localGate->IsLockedShown(), row.locked);
        EXPECT_EQ(HeroProbe(*localHero).BillboardKind() == BoomGate::kLockedBillboard, row.locked);
    }
}

// The Locked billboard goes when the hero steps back between 5 and 6.25 from the arm,
// stays at 6.5 (beyond that band the test does not reach), and goes when the hero
// leaves the arm's span sideways or the height band.
TEST_F(BoomGateScenario, TheLockedBillboardFollowsTheHeroAtTheArm)
{
    ASSERT_TRUE(Load(kHeroAway + GateText(0)));
    Touch(3.0f, 1.0f);
    ASSERT_EQ(HeroProbe(*hero).BillboardKind(), BoomGate::kLockedBillboard);
    Touch(3.0f, 5.5f);
    EXPECT_FALSE(gate->IsLockedShown());
    EXPECT_NE(HeroProbe(*hero).BillboardKind(), BoomGate::kLockedBillboard);

    Touch(3.0f, 1.0f);
    Touch(3.0f, 6.5f);
    EXPECT_TRUE(gate->IsLockedShown());

    Touch(3.0f, 1.0f);
    Touch(9.0f, 3.0f);
    EXPECT_FALSE(gate->IsLockedShown()) << "off the end of the arm";
    EXPECT_NE(HeroProbe(*hero).BillboardKind(), BoomGate::kLockedBillboard);

    Touch(3.0f, 1.0f);
    Touch(3.0f, 3.0f, 6.0f);
    EXPECT_FALSE(gate->IsLockedShown()) << "above the gate";
}

// The open id swings the arm up to frame 15 and lets the hero through at once, the
// billboard gone; the close id swings it down to frame 1 and holds the hero again. A
// close on a closed gate and an open on an open one change nothing.
TEST_F(BoomGateScenario, OpenAndCloseSwingTheArmAndMoveTheSlab)
{
    ASSERT_TRUE(Load(kHeroAway + GateText(0)));
    ASSERT_TRUE(gate->Arm().IsLoaded());
    EXPECT_EQ(gate->Arm().CurrentFrame(), 1);
    ASSERT_TRUE(harness.Post(BoomGate::kCloseId, "Gate"));
    harness.RunMs(1200);
    EXPECT_EQ(gate->GatePosition(), Position::Closed);
    EXPECT_EQ(gate->Arm().CurrentFrame(), 1);

    Touch(3.0f, 1.0f);
    ASSERT_EQ(HeroProbe(*hero).BillboardKind(), BoomGate::kLockedBillboard);
    ASSERT_TRUE(harness.Post(BoomGate::kOpenId, "Gate"));
    harness.Frames(2);
    EXPECT_EQ(gate->GatePosition(), Position::Open);
    EXPECT_EQ(gate->State(), BoomGate::kOpenState);
    EXPECT_NE(HeroProbe(*hero).BillboardKind(), BoomGate::kLockedBillboard);
    EXPECT_FLOAT_EQ(Touch(3.0f, 1.0f).z, 1.0f) << "through at once, whatever the arm shows";
    ASSERT_TRUE(harness.RunUntil([&] { return gate->Arm().CurrentFrame() == BoomGate::kArmUpFrame; }, 1200));
    harness.RunMs(500);
    EXPECT_EQ(gate->Arm().CurrentFrame(), BoomGate::kArmUpFrame) << "held up";

    ASSERT_TRUE(harness.Post(BoomGate::kCloseId, "Gate"));
    harness.Frames(2);
    EXPECT_EQ(gate->GatePosition(), Position::Closed);
    EXPECT_FLOAT_EQ(Touch(3.0f, 1.0f).z, 2.0f);
    ASSERT_TRUE(harness.RunUntil([&] { return gate->Arm().CurrentFrame() == 1; }, 1200));
}

// A reset sets the state code back to off and leaves the gate as it stands; a record
// state of 2882 places the gate open.
TEST_F(BoomGateScenario, AResetKeepsTheGateAsItStandsAndARecordCanPlaceItOpen)
{
    ASSERT_TRUE(Load(kHeroAway + GateText(0, BoomGate::kOpenState)));
    EXPECT_EQ(gate->GatePosition(), Position::Open);
    ASSERT_TRUE(harness.Post(10000, ""));
    harness.Frames(2);
    EXPECT_EQ(gate->State(), BoomGate::kOffState);
    EXPECT_EQ(gate->GatePosition(), Position::Open);
    EXPECT_FLOAT_EQ(Touch(3.0f, 1.0f).z, 1.0f);
}
