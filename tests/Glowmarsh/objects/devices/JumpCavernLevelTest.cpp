// The jump cavern demo level, its text built by the game's own builders with the
// demo's models from the installation folder, played by the real hero with Forward
// held: it waits at the road's broken edge for the raft, steps on, rides it across
// the gap without sliding or sinking, walks off onto the far road, and the first
// teleporter pad sends it gliding over the chasm onto the second, by the road to the
// balloon; and the crossbow by the far road, taken and shot out over the rock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "Glowmarsh/objects/DemoInstallation.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/devices/CavernCrossbow.h"
#include "Glowmarsh/objects/devices/JumpPlatformRectangle.h"
#include "Glowmarsh/objects/devices/JumpPlatformRound.h"
#include "Glowmarsh/objects/devices/JumpPlatformSquare.h"
#include "Glowmarsh/objects/devices/Teleporter.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"

namespace {


// The road's broken edge, and where the raft's middle is when it has come close to
// it (it turns back at 7.75) and to the far road (it turns back at 29.75).
constexpr float kNearEdge = 6.25f;
constexpr float kRaftAtNearEdge = 8.0f;
constexpr float kRaftAtFarEdge = 29.5f;

class JumpCavern : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_harness = std::make_unique<ObjectHarness>();
        ASSERT_TRUE(m_harness->LoadLevel(DemoLevelText("Level06")));
        hero = m_harness->Find<Hero>("SuperWumpet");
        raft = m_harness->Find<JumpPlatformRectangle>("Raft");
        ASSERT_TRUE(hero && raft);
        for (const char* piece : {"SinkingDisc", "BobbingSlab", "Updraft", "Crossbow", "TargetRock", "PadA", "PadB",
                                  "PadASends", "End"})
            ASSERT_NE(m_harness->Find(piece), nullptr) << piece << " was not built";
        m_harness->RunMs(1500);  // the hero drops onto the first straight
    }
    void TearDown() override
    {
        m_harness.reset();
    }

    ObjectHarness& Harness() { return *m_harness; }

    // Forward held until the condition holds; false past `deadlineMs` of game time.
    bool WalkUntil(const std::function<bool()>& done, uint32_t deadlineMs)
    {
        Harness().Hold(InputDevice::kActionForward);
        const bool reached = Harness().RunUntil(done, deadlineMs);
        Harness().Release(InputDevice::kActionForward);
        return reached;
    }

    Hero* hero = nullptr;
    JumpPlatformRectangle* raft = nullptr;

private:
    InDemoInstallation m_installation;
    std::unique_ptr<ObjectHarness> m_harness;
};

}  // namespace

TEST_F(JumpCavern, TheHeroRidesTheRaftOverTheGapAndIsTeleportedOverTheChasm)
{
    ASSERT_NEAR(hero->GetPosition().y, 0.0f, 0.1f) << "on the first straight";
    // To the broken edge, then wait there for the raft to come close.
    ASSERT_TRUE(WalkUntil([&] { return hero->GetPosition().z >= kNearEdge - 1.0f; }, 10000));
    Harness().RunMs(300);
    ASSERT_NEAR(hero->GetPosition().y, 0.0f, 0.1f) << "the hero stopped on the road";
    ASSERT_TRUE(Harness().RunUntil([&] { return raft->Current().z < kRaftAtNearEdge; }, 15000))
        << "the raft never came to the edge";

    // Step on, and stand still on the raft.
    ASSERT_TRUE(WalkUntil([&] { return hero->GetPosition().z > raft->Current().z - 0.5f; }, 2000));
    Harness().RunMs(500);  // the hero's stride runs out
    ASSERT_LT(std::fabs(hero->GetPosition().y - raft->Current().y), 0.1f) << "the hero stepped onto the raft";
    const float onIt = hero->GetPosition().z - raft->Current().z;
    bool stayed = true;
    ASSERT_TRUE(Harness().RunUntil(
        [&] {
            const Vector3 at = hero->GetPosition();
            stayed = stayed && std::fabs(at.z - raft->Current().z - onIt) < 0.05f &&
                     std::fabs(at.y - raft->Current().y) < 0.1f;
            return raft->Current().z > kRaftAtFarEdge;
        },
        15000))
        << "the raft never reached the far road";
    EXPECT_TRUE(stayed) << "the hero slid on the raft or sank into it";

    // Off onto the far road and on to the first pad: the hero glides over the chasm.
    ASSERT_TRUE(WalkUntil([&] { return hero->GetPosition().z >= 48.5f; }, 10000)) << "at z " << hero->GetPosition().z;
    ASSERT_TRUE(Harness().RunUntil([&] { return hero->GetPosition().z >= 74.0f; }, 4000))
        << "never sent over the chasm; at z " << hero->GetPosition().z;
    Harness().RunMs(1000);
    EXPECT_NEAR(hero->GetPosition().z, 75.0f, 1.0f) << "on the second pad";
    EXPECT_NEAR(hero->GetPosition().y, 0.05f, 0.2f) << "standing on it, not fallen into the chasm";

    // And on to the balloon.
    EXPECT_TRUE(WalkUntil([&] { return hero->GetPosition().z >= 95.0f; }, 10000)) << "at z " << hero->GetPosition().z;
}

// The crossbow by the far road: a hero beside it takes it over with Jump, and a spear
// shot once the first press has been let go flies out along its heading over the rock.
TEST_F(JumpCavern, TheCrossbowByTheFarRoadShootsOutOverTheRock)
{
    auto* crossbow = Harness().Find<CavernCrossbow>("Crossbow");
    const GameObject* rock = Harness().Find("TargetRock");
    ASSERT_TRUE(crossbow && rock);
    hero->SetPosition(3.0f, 0.0f, 37.5f);
    // The road's wall keeps the hero 2.46 from its middle, within reach of the crossbow.
    ASSERT_TRUE(Harness().RunUntil([&] { return crossbow->PromptUp(); }, 1000)) << "at x " << hero->GetPosition().x;
    Harness().Press(InputDevice::kActionJump);
    ASSERT_TRUE(Harness().RunUntil([&] { return crossbow->ShotState() == CavernCrossbow::Shot::Ready; }, 2000));
    EXPECT_FALSE(hero->IsVisible());
    Harness().RunMs(1600);  // past the swallowed press and the reload
    Harness().Press(InputDevice::kActionJump);
    ASSERT_TRUE(Harness().RunUntil([&] { return crossbow->SpearFlying(); }, 1000));
    ASSERT_TRUE(Harness().RunUntil([&] { return HeroProbe(*hero).AimPoint().x > rock->Position().x; }, 1500))
        << "the spear flew out towards the rock";
    EXPECT_NEAR(HeroProbe(*hero).AimPoint().z, rock->Position().z, 0.1f);
    EXPECT_EQ(crossbow->ShotsLeft(), 9);
}
