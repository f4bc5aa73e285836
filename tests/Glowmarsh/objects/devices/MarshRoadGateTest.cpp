// The second demo level's boom gate, its text built by the game's own builders with the
// demo's models from the installation folder: it bars the T's stem until the hero pushes
// the button beside it, and the points power-up behind it pays the hero.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/DemoInstallation.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/devices/BoomGate.h"
#include "Glowmarsh/objects/devices/PowerUp.h"
#include "torvStatic/Input/InputDevice.h"

namespace {


class MarshRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<ObjectHarness>();
        ASSERT_TRUE(harness->LoadLevel(DemoLevelText("Level02")));
        hero = harness->Find<LevelHero>("SuperWumpet");
        ASSERT_NE(hero, nullptr);
        harness->RunMs(1500);
    }
    void TearDown() override
    {
        harness.reset();
    }

    std::unique_ptr<ObjectHarness> harness;
    LevelHero* hero = nullptr;

private:
    InDemoInstallation m_installation;
};

}  // namespace

TEST_F(MarshRoad, TheButtonOpensTheGateOntoThePointsBehindIt)
{
    auto* gate = harness->Find<BoomGate>("StemGate");
    auto* points = harness->Find<PowerUp>("Points2");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(gate->GatePosition(), BoomGate::Position::Closed);
    Vector3 atTheArm(25.0f, 0.0f, 95.0f);
    gate->Collide(atTheArm, harness->fake.sounds);
    EXPECT_FLOAT_EQ(atTheArm.z, 95.75f) << "held on the road's side of the arm";

    // On the junction beside the button, once the level's fly-over has let go.
    ASSERT_TRUE(harness->RunUntil([&] {
        hero->SetPosition(20.5f, 0.0f, 99.0f);
        return hero->IsPromptShown();
    }, 30000));
    harness->RunMs(800);  // the jump key acts at most once per 750 ms
    harness->Press(InputDevice::kActionJump);
    ASSERT_TRUE(harness->RunUntil([&] { return gate->GatePosition() == BoomGate::Position::Open; }, 2000));
    Vector3 through(25.0f, 0.0f, 95.0f);
    gate->Collide(through, harness->fake.sounds);
    EXPECT_FLOAT_EQ(through.z, 95.0f);

    const int32_t before = hero->GetPoints();
    Vector3 atThePoints(25.0f, 0.0f, 88.0f);
    points->Collide(atThePoints, harness->fake.sounds);
    harness->RunMs(1300);
    EXPECT_EQ(hero->GetPoints() - before, 500);
}
