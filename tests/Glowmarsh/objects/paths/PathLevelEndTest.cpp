// The level end in a level with the real hero, from level texts built by the game's
// own builders: the exit request that holds until the hero leaves through the leave
// zone, the wall towards the balloon at each heading, and the ending's phases on the
// harness's manual clock, with the hero walked into the basket and carried up.
#include "Glowmarsh/objects/paths/PathLevelEnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "PathFiles.h"
#include "support/HeroProbe.h"

namespace {

constexpr const char* kMessage = "You still need to Free 1 more Wumpet";

std::string LevelEndRecord(float heading)
{
    return "record PathLevelEnd {\n    name = \"Goal\"\n    heading = " + std::to_string(heading) + "\n}\n";
}

class LevelEndScenario : public ::testing::Test {
protected:
    void SetUp() override { WritePathNetworkModels(folder); }
    void Load(float heading, int wumpetsToFree)
    {
        m_harness = std::make_unique<ObjectHarness>();
        ASSERT_TRUE(harness().LoadLevel(ObjectHarness::LevelText(
            "    level_time = 300\n    wumpets_to_free = " + std::to_string(wumpetsToFree),
            "record Hero {\n    name = \"SuperWumpet\"\n    z = 30\n    y = 1\n}\n" + LevelEndRecord(heading))));
        hero = harness().Find<Hero>("SuperWumpet");
        goal = harness().Find<PathLevelEnd>("Goal");
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(goal, nullptr);
        harness().Frames(2);
    }
    ObjectHarness& harness() { return *m_harness; }
    // The hero stood at p for a few frames: the request goes from the piece's queue to
    // the manager, to the hero, which serves it at its next update.
    void StandAt(const Vector3& p)
    {
        for (int i = 0; i < 4; ++i) {
            hero->SetPosition(p.x, p.y, p.z);
            harness().Frame();
        }
    }

    InstallationFolder folder;
    std::unique_ptr<ObjectHarness> m_harness;
    Hero* hero = nullptr;
    PathLevelEnd* goal = nullptr;
};

}  // namespace

// Written out per heading: the zones' points ahead of the centre line (the exit zone at
// 2, the leave zone at 5 along the path) and one beside the stub.
TEST_F(LevelEndScenario, TheExitRequestHoldsUntilTheHeroLeavesThroughTheLeaveZone)
{
    struct Case {
        float heading;
        Vector3 exit, leave, beside;
    };
    const Case cases[] = {
        {0.0f, {0, 0, 2}, {0, 0, 5}, {5.5f, 0, 2}},
        {90.0f, {2, 0, 0}, {5, 0, 0}, {2, 0, -5.5f}},
        {180.0f, {0, 0, -2}, {0, 0, -5}, {-5.5f, 0, -2}},
        {270.0f, {-2, 0, 0}, {-5, 0, 0}, {-2, 0, 5.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Load(c.heading, 1);
        StandAt(c.exit);
        EXPECT_TRUE(goal->ExitRequested());
        EXPECT_EQ(HeroProbe(*hero).Hud().Message(), kMessage);
        hero->HideMessage();
        StandAt(c.exit);
        EXPECT_EQ(HeroProbe(*hero).Hud().Message(), "") << "standing in the zone asks once";
        StandAt(Vector3(c.exit.x, 6.0f, c.exit.z));
        StandAt(c.exit);
        EXPECT_EQ(HeroProbe(*hero).Hud().Message(), "") << "out upwards and back: still pending";
        StandAt(c.leave);
        EXPECT_FALSE(goal->ExitRequested()) << "the leave zone ends the request";
        StandAt(c.exit);
        EXPECT_EQ(HeroProbe(*hero).Hud().Message(), kMessage) << "walked back in: told again";
        EXPECT_FALSE(HeroProbe(*hero).IsLevelWon());
    }
}

// At heading 0 the wall towards the balloon stands on the centre line; at the other
// headings 3.75 beyond it. Sideways the walkway holds the hero to 2.46075 either side.
TEST_F(LevelEndScenario, TheWallTowardsTheBalloonAndTheSidesByHeading)
{
    struct Case {
        float heading;
        Vector3 in, out;
    };
    const Case cases[] = {
        {0.0f, {0, 0, -3}, {0, 0, 1.28925f}},      {90.0f, {-3, 0, 0}, {-2.46075f, 0, 0}},
        {180.0f, {0, 0, 3}, {0, 0, 2.46075f}},     {270.0f, {3, 0, 0}, {2.46075f, 0, 0}},
        {0.0f, {3.5f, 0, 2}, {2.46075f, 0, 2}},    {90.0f, {2, 0, 3.5f}, {2, 0, 2.46075f}},
        {45.0f, {3.5f, 0, -3}, {3.5f, 0, -3}},
    };
    Load(0.0f, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heading) + " from " + std::to_string(c.in.x) + ", " + std::to_string(c.in.z));
        goal->SetHeading(c.heading);
        Vector3 p = c.in;
        goal->Collide(p, harness().fake.sounds);
        EXPECT_NEAR(p.x, c.out.x, 1e-4f);
        EXPECT_NEAR(p.z, c.out.z, 1e-4f);
    }
}

TEST_F(LevelEndScenario, TheEndingRunsItsPhasesOnTheEndClock)
{
    Load(0.0f, 0);
    StandAt({0.0f, 0.0f, 2.0f});
    ASSERT_TRUE(harness().RunUntil([&] { return goal->GetPhase() == PathLevelEnd::Phase::Boarding; }, 2000))
        << "the hero's win answers with 11837";
    EXPECT_TRUE(HeroProbe(*hero).IsLevelWon());
    EXPECT_TRUE(goal->EndingStarted());
    EXPECT_FALSE(harness().manager.IsCollisionEnabled());
    const double boarded = harness().NowMs();

    struct Step {
        PathLevelEnd::Phase phase;
        double atMs;
    };
    const Step steps[] = {{PathLevelEnd::Phase::Rising, PathLevelEnd::kRiseMs},
                          {PathLevelEnd::Phase::Waving, PathLevelEnd::kWaveMs},
                          {PathLevelEnd::Phase::Done, PathLevelEnd::kCursorMs}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.atMs);
        ASSERT_TRUE(harness().RunUntil([&] { return goal->GetPhase() == step.phase; }, 15000));
        EXPECT_NEAR(harness().NowMs() - boarded, step.atMs, 40.0);
        if (step.phase == PathLevelEnd::Phase::Rising) {
            // On its way into the basket, at its own walking pace.
            EXPECT_LT(hero->GetPosition().z, 1.0f);
            EXPECT_NEAR(hero->GetPosition().x, 0.0f, 0.3f);
            EXPECT_EQ(hero->Heading(), 0.0f) << "turned to the piece's heading";
        }
        if (step.phase == PathLevelEnd::Phase::Waving) {
            EXPECT_GT(hero->GetPosition().y, 5.0f) << "carried up with the balloon";
        }
    }
    EXPECT_NEAR(hero->GetPosition().y, 0.36f + 16.0f, 0.05f) << "in the basket at the balloon's last frame";
    EXPECT_NEAR(hero->GetPosition().z, -3.9f, 0.05f);
}

// A script's 11837 with Wumpets still missing: no walk, the collision pass stays on,
// but the balloon rises and takes the hero from 2.4 s.
TEST_F(LevelEndScenario, AScriptedEndingWithoutEnoughWumpetsStillRises)
{
    Load(0.0f, 1);
    StandAt({0.0f, 0.0f, -1.0f});
    ASSERT_TRUE(harness().Post(PathLevelEnd::kEndingMessage, "Goal"));
    ASSERT_TRUE(harness().RunUntil([&] { return goal->GetPhase() == PathLevelEnd::Phase::Boarding; }, 500));
    EXPECT_FALSE(goal->EndingStarted());
    EXPECT_TRUE(harness().manager.IsCollisionEnabled());
    ASSERT_TRUE(harness().RunUntil([&] { return goal->GetPhase() == PathLevelEnd::Phase::Done; }, 14000));
    EXPECT_GT(hero->GetPosition().y, 10.0f);
}
