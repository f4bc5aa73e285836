// The hammer's swing and its head: the angle over a swing, the two hit points by the
// pad's heading, what a hero under it loses by the difficulty and how often, and the
// swing stopped and restarted by its messages.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/obstacles/HoverHammerObstacle.h"
#include "ObstacleFiles.h"
#include "support/InstallationFolder.h"

namespace {

// A full swing there and back spans phase 0 to 180. Both ends give -135, so the angle does not
// jump when the phase starts over, and straight down is passed twice, at 45 and 135.
TEST(HoverHammer, SwingsThrough270DegreesPassingStraightDown)
{
    const struct {
        float phase, angle;
    } cases[] = {{0.0f, -135.0f}, {45.0f, 0.0f}, {90.0f, 135.0f}, {135.0f, 0.0f}, {180.0f, -135.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        EXPECT_NEAR(HoverHammerObstacle::AngleAt(c.phase), c.angle, 1e-3f);
    }
}

TEST(HoverHammer, HitPointsFollowThePadsHeading)
{
    const Vector3 pad(10.0f, 20.0f, 30.0f);
    const struct {
        float heading;
        // With the hammer straight down, both points lie 4.053 below the pad and 1.278 to either
        // side. Headings 0 and 180 give the same two places with a and b exchanged, so the order
        // of the points is checked too.
        Vector3 a, b;
    } cases[] = {
        {0.0f, {8.722f, 15.947f, 30.0f}, {11.278f, 15.947f, 30.0f}},
        {90.0f, {10.0f, 15.947f, 31.278f}, {10.0f, 15.947f, 28.722f}},
        {180.0f, {11.278f, 15.947f, 30.0f}, {8.722f, 15.947f, 30.0f}},
        {270.0f, {10.0f, 15.947f, 28.722f}, {10.0f, 15.947f, 31.278f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        Vector3 a, b;
        HoverHammerObstacle::HeadPoints(pad, c.heading, 0.0f, a, b);
        for (const auto& [got, want] : {std::pair{a, c.a}, std::pair{b, c.b}}) {
            // The expected coordinates are rounded to three decimals, so the tolerance has to be
            // wider than that rounding.
            EXPECT_NEAR(got.x, want.x, 2e-3f);
            EXPECT_NEAR(got.y, want.y, 2e-3f);
            EXPECT_NEAR(got.z, want.z, 2e-3f);
        }
    }
}

// A hero standing on a tile under a swinging hammer.
class HammerScene : public ::testing::Test {
protected:
    static constexpr int32_t kBase = MessageIds::kHoverHammerObstacle;

    // The models must be in the folder before a test loads its level.
    void SetUp() override { WriteObstacleModels(folder); }

    static std::string Level(float swingSpeed, int32_t state)
    {
        // The pad's height sets the reach: at 5.5 the head's points pass at 5.5 - 4.053 = 1.447
        // when straight down, just above the hero's 1.
        return StraightAt("Floor", 0.0f) + HeroAt(0.0f, 1.0f, 0.0f) +
               "record HoverHammerObstacle {\n    name = \"Hammer\"\n    y = 5.5\n    state = " +
               std::to_string(state) + "\n    swing_speed = " + std::to_string(swingSpeed) + "\n}\n";
    }

    InstallationFolder folder;
};

TEST_F(HammerScene, AHeroInItsPathLosesTheDifficultysDamageAtMostEvery400Ms)
{
    struct Case {
        int difficulty;
        int firstHit;  // 0: none
    };
    const Case cases[] = {{1, 25}, {2, 100}, {3, 100}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        ObjectHarness harness;
        ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(Level(0.2f, HoverHammerObstacle::kSwingState), c.difficulty)));
        LevelHero* hero = harness.Find<LevelHero>("SuperWumpet");
        auto* hammer = harness.Find<HoverHammerObstacle>("Hammer");
        ASSERT_TRUE(hero && hammer);
        ASSERT_TRUE(hammer->IsSwinging());
        // The head passes straight down at phase 45: 1.25 s at speed 0.2.
        int health = hero->GetHealth();
        std::vector<int> hits;
        // Speed 0.2 is a fifth of a full swing each second, so the second pass, at phase 135,
        // comes at 3.75 s. Stopping at 1.6 s leaves one pass to count.
        while (harness.NowMs() < 1600.0) {
            harness.Frame();
            if (hero->GetHealth() < health)
                hits.push_back(health - hero->GetHealth());
            // Following the health every frame, up as well as down, measures each loss from the
            // frame before it.
            health = hero->GetHealth();
        }
        // The whole list is compared, so a second hit during the same pass fails as well as a
        // missing one.
        EXPECT_EQ(hits, c.firstHit ? std::vector<int>{c.firstHit} : std::vector<int>{});
    }
}

TEST_F(HammerScene, AHeroHeldInItsPathIsHitAgainAfterEach400Ms)
{
    ObjectHarness harness;
    // So slow that the head stays on the hero for seconds.
    ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(Level(0.01f, HoverHammerObstacle::kSwingState), 1)));
    LevelHero* hero = harness.Find<LevelHero>("SuperWumpet");
    auto* hammer = harness.Find<HoverHammerObstacle>("Hammer");
    ASSERT_TRUE(hero && hammer);
    hammer->SetSwingSpeed(0.0f);
    // Swing it on until one point of its head hangs over the hero, and hold it there.
    std::vector<double> hits;
    int health = hero->GetHealth();
    hammer->SetSwingSpeed(0.5f);
    while (harness.NowMs() < 2500.0) {
        harness.Frame();
        // Each point sits atan(1.278 / 4.053), about 17.5 degrees, off the hammer's line, so at
        // this angle one of them is right under the pad. The angle moves in steps and may skip the
        // exact value, hence the >=. Speed 0 freezes the head there while it can still hit.
        if (hammer->HammerAngle() >= 17.5f)
            hammer->SetSwingSpeed(0.0f);
        if (hero->GetHealth() < health)
            hits.push_back(harness.NowMs());
        health = hero->GetHealth();
    }
    // At speed 0.5 the head gets there a little after 0.5 s, leaving time for several 400 ms
    // periods. Without a minimum count, the loop below would pass with no gaps to check.
    ASSERT_GE(hits.size(), 3u);
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_GT(hits[i] - hits[i - 1], HoverHammerObstacle::kDamagePeriodMs);
}

TEST_F(HammerScene, StoppedItHangsStraightDownAndRestartsFromItsExtreme)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(Level(0.1f, HoverHammerObstacle::kOffState), 1)));
    auto* hammer = harness.Find<HoverHammerObstacle>("Hammer");
    ASSERT_NE(hammer, nullptr);
    harness.RunMs(500);
    EXPECT_FALSE(hammer->IsSwinging());
    // Exact equality holds because a stopped hammer rests at 0 itself, not near it.
    EXPECT_EQ(hammer->HammerAngle(), 0.0f);
    ASSERT_TRUE(harness.Post(kBase + 10, "Hammer"));
    harness.RunMs(300);
    EXPECT_TRUE(hammer->IsSwinging());
    // 300 ms at speed 0.1 is 0.03 of a swing, or phase 5.4, still close to the extreme. Starting
    // from where it hung would give an angle near 0.
    EXPECT_LT(hammer->HammerAngle(), -100.0f) << "from the -135 extreme";
    ASSERT_TRUE(harness.Post(kBase + 11, "Hammer"));
    // A posted message gets a few frames to take effect before the state is read.
    harness.Frames(3);
    EXPECT_FALSE(hammer->IsSwinging());
    EXPECT_EQ(hammer->HammerAngle(), 0.0f);
    EXPECT_EQ(hammer->State(), HoverHammerObstacle::kStopState);
    hammer->SetSwingSpeed(-1.0f);
    // The speed from the level record has to survive the refused call.
    EXPECT_EQ(hammer->SwingSpeed(), 0.1f) << "a speed below 0 is refused";
}

}  // namespace
