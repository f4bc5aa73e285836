// The spinning spikes: the phase's sound bands, the swing of the bar's speed, the swish
// latch as the arms pass the hero's side, the see-through between camera and hero, and
// what the hover's and the tile's spikes take by the difficulty, at most every 400 ms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/obstacles/HoverSpikesObstacle.h"
#include "Glowmarsh/objects/obstacles/SpikesObstacle.h"
#include "ObstacleFiles.h"
#include "support/InstallationFolder.h"
#include "torvStatic/View/Camera.h"

namespace {

using Band = SpinningBar::Band;
// The first value sets how fast the phase runs against the speed: at 180 a second it gains 180 *
// 0.04 = 7.2 a second, or 0.072 in a frame at 100 a second.
constexpr SpinFrame kHover{0.04f, 0.0f, {4.1f, 0.0f}, -10.0f, 3.0f};

TEST(SpinningBar, ThePhaseNamesTheSoundThatBelongs)
{
    // The bands repeat every 180 of phase: 10 of start, 160 of loop, 10 of stop. Each takes in its
    // lower edge but not its upper one, so 169.9 still loops and 170.0 already stops.
    const struct {
        float phase;
        Band band;
    } cases[] = {{0.0f, Band::Start},  {9.9f, Band::Start},  {10.0f, Band::Loop},  {169.9f, Band::Loop},
                 {170.0f, Band::Stop}, {179.9f, Band::Stop}, {180.0f, Band::Start}, {189.9f, Band::Start},
                 {190.0f, Band::Loop}, {349.9f, Band::Loop}, {350.0f, Band::Stop},  {359.9f, Band::Stop}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        EXPECT_EQ(SpinningBar::BandOf(c.phase), c.band);
    }
}

TEST(SpinningBar, TheSpeedSwingsWithThePhase)
{
    SpinningBar bar(kHover);
    // At 180 a second the hover's phase passes 10 after 1.39 s.
    int frames = 0;
    // Spin takes the frame rate, so a call with 100 stands for 10 ms and 1.39 s makes 139 calls.
    // The cap ends the loop if the phase never gets to 10, and the count then fails the check.
    while (bar.Phase() < 10.0f && frames < 1000) {
        bar.Spin(100.0f);
        ++frames;
    }
    EXPECT_NEAR(frames, 139, 1);
    // At phase 90 the bar turns at its full speed; at 180 it halts.
    bar.SetPhase(90.0f);
    const float before = bar.Angle();
    bar.Spin(100.0f);
    EXPECT_NEAR(bar.Angle() - before, 1.8f, 0.01f);
    // Starts one phase step, 0.072, short of 179.99, so the spin ends just before the halt at 180
    // without crossing it.
    bar.SetPhase(179.99f - 0.072f);
    const float still = bar.Angle();
    bar.Spin(100.0f);
    EXPECT_NEAR(bar.Angle(), still, 0.01f);
    // The old speed stays rather than being cut to 0; 180 is what the bar was built with, as
    // nothing here sets another.
    bar.SetSpeed(-5.0f);
    EXPECT_EQ(bar.Speed(), 180.0f) << "a speed below 0 is refused";
}

TEST(SpinningBar, SwishesOnceAsEachArmPassesTheHerosSide)
{
    const Vector3 at(0.0f, 0.0f, 0.0f);
    // Heading 0 looks along +z and 90 along +x. A hero ahead of the heading goes with 125 and one
    // behind it with 35: at 270 the spikes look along -x, so the hero at +x is behind.
    const struct {
        float heading;
        Vector3 hero;
        float first;  // the band pair that swishes for that side
    } cases[] = {{0.0f, {0.0f, 0.0f, 5.0f}, 125.0f},  {0.0f, {0.0f, 0.0f, -5.0f}, 35.0f},
                 {90.0f, {5.0f, 0.0f, 0.0f}, 125.0f}, {180.0f, {0.0f, 0.0f, -5.0f}, 125.0f},
                 {270.0f, {5.0f, 0.0f, 0.0f}, 35.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        SpinningBar bar(kHover);
        // Either end of the bar can swish, so the two bands lie half a turn apart. For 125 the
        // angles run 135 inside, 215 outside, 315 in the other arm's band, then 135 again.
        bar.SetAngle(c.first + 10.0f);
        EXPECT_TRUE(bar.Swish(c.heading, at, c.hero));
        EXPECT_FALSE(bar.Swish(c.heading, at, c.hero)) << "latched";
        bar.SetAngle(c.first + 90.0f);
        EXPECT_FALSE(bar.Swish(c.heading, at, c.hero));
        bar.SetAngle(c.first + 190.0f);
        EXPECT_TRUE(bar.Swish(c.heading, at, c.hero)) << "the other arm";
        EXPECT_FALSE(bar.Swish(c.heading, at, c.hero));
        // Goes straight from the other arm's band back to the first, with no call outside both:
        // the latch one arm has just set must not silence the other.
        bar.SetAngle(c.first + 10.0f);
        EXPECT_TRUE(bar.Swish(c.heading, at, c.hero));
    }
    SpinningBar bar(kHover);
    // 135 swished above at heading 0 with the hero at this same spot, so the heading of 45 alone
    // keeps it silent.
    bar.SetAngle(135.0f);
    EXPECT_FALSE(bar.Swish(45.0f, at, {0.0f, 0.0f, 5.0f})) << "off the four headings: never";
}

TEST(SpinningBar, TurnsSeeThroughBetweenTheCameraAndTheHero)
{
    SpinningBar bar(kHover);
    Camera camera;
    const Vector3 hero(0.0f, 1.6f, 10.0f);
    const Vector3 spikes(0.0f, 1.6f, 0.0f);
    camera.SetEyeXYZ(0.0f, 3.0f, -10.0f);  // behind the spikes, the hero beyond them
    bar.SeeThrough(&camera, hero, spikes, false);
    EXPECT_FLOAT_EQ(bar.Alpha(), SpinningBar::kSeeThrough);
    bar.SeeThrough(&camera, hero, spikes, true);
    EXPECT_FLOAT_EQ(bar.Alpha(), 1.0f) << "opaque in a cinematic";
    camera.SetEyeXYZ(0.0f, 3.0f, 20.0f);  // behind the hero
    bar.SeeThrough(&camera, hero, spikes, false);
    EXPECT_FLOAT_EQ(bar.Alpha(), 1.0f);
    // The call before left the alpha at 1, so this shows that a null camera sets the see-through
    // value instead of leaving the alpha as it was.
    bar.SeeThrough(nullptr, hero, spikes, false);
    EXPECT_FLOAT_EQ(bar.Alpha(), SpinningBar::kSeeThrough) << "no camera";
}

// A hero standing on a tile under (or on) the spikes, the bar's arm held pointing down.
class SpikesScene : public ::testing::Test {
protected:
    void SetUp() override { WriteObstacleModels(folder); }

    // The health lost at each hit in the first `ms`, holding the bar at `angle`.
    template <typename Spikes>
    std::vector<int> Hits(ObjectHarness& harness, Spikes& spikes, LevelHero& hero, float angle, double ms)
    {
        std::vector<int> hits;
        int health = hero.GetHealth();
        spikes.SetSpinSpeed(0.0f);
        while (harness.NowMs() < ms) {
            // Set again before each frame, so that the arm starts every frame at the same angle
            // whatever the last one did to it.
            spikes.Bar().SetAngle(angle);
            harness.Frame();
            // Only a fall in health is a hit. Losses within one frame merge into one entry, and a
            // rise merely becomes the next level to compare with.
            if (hero.GetHealth() < health)
                hits.push_back(health - hero.GetHealth());
            health = hero.GetHealth();
        }
        return hits;
    }

    InstallationFolder folder;
};

TEST_F(SpikesScene, EachTakesTheDifficultysDamageAtMostEvery400Ms)
{
    struct Case {
        int difficulty;
        int hover, tile;
    };
    // Difficulty 0 expects an empty list, not a hit of 0, because Hits records losses alone.
    const Case cases[] = {{1, 25, 20}, {2, 100, 100}, {3, 100, 100}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        {
            ObjectHarness harness;
            const std::string records = StraightAt("Floor", 0.0f) + HeroAt(0.0f, 1.0f, 0.0f) +
                                        "record HoverSpikesObstacle {\n    name = \"Spikes\"\n    y = 5.7\n}\n";
            ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(records, c.difficulty)));
            auto* spikes = harness.Find<HoverSpikesObstacle>("Spikes");
            LevelHero* hero = harness.Find<LevelHero>("SuperWumpet");
            ASSERT_TRUE(spikes && hero);
            // Angle 90: an end straight below the pad, at the hero's body.
            const std::vector<int> hits = Hits(harness, *spikes, *hero, 90.0f, 700.0);
            EXPECT_EQ(hits, c.hover ? std::vector<int>{c.hover} : std::vector<int>{}) << "hover";
        }
        {
            ObjectHarness harness;
            const std::string records = HeroAt(0.0f, 1.0f, 0.0f) +
                                        "record SpikesObstacle {\n    name = \"Spikes\"\n    spin_speed = 0\n}\n";
            ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(records, c.difficulty)));
            auto* spikes = harness.Find<SpikesObstacle>("Spikes");
            LevelHero* hero = harness.Find<LevelHero>("SuperWumpet");
            ASSERT_TRUE(spikes && hero);
            const std::vector<int> hits = Hits(harness, *spikes, *hero, 90.0f, 700.0);
            EXPECT_EQ(hits, c.tile ? std::vector<int>{c.tile} : std::vector<int>{}) << "tile";
        }
    }
}

TEST_F(SpikesScene, AHeroHeldAgainstTheBarIsHurtAgainAfterEach400Ms)
{
    ObjectHarness harness;
    const std::string records =
        HeroAt(0.0f, 1.0f, 0.0f) + "record SpikesObstacle {\n    name = \"Spikes\"\n    spin_speed = 0\n}\n";
    ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(records, 1)));
    auto* spikes = harness.Find<SpikesObstacle>("Spikes");
    LevelHero* hero = harness.Find<LevelHero>("SuperWumpet");
    ASSERT_TRUE(spikes && hero);
    // Four hits in 1700 ms fit a first one about 400 ms in, then 800, 1200 and 1600; one at the
    // first touch would make five. The same wait is why 700 ms shows a single hit in the test
    // above.
    const std::vector<int> hits = Hits(harness, *spikes, *hero, 90.0f, 1700.0);
    EXPECT_EQ(hits, (std::vector<int>{20, 20, 20, 20}));
}

TEST_F(SpikesScene, TheTileIsMovedOnlyWhileSwitchedOn)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(ObstacleLevel("record SpikesObstacle {\n    name = \"Spikes\"\n}\n")));
    auto* spikes = harness.Find<SpikesObstacle>("Spikes");
    ASSERT_NE(spikes, nullptr);
    harness.Frame();
    // While the tile is off, Post still returns true but the moves have no effect.
    ASSERT_TRUE(harness.Post(13852, "Spikes"));  // up
    ASSERT_TRUE(harness.Post(13858, "Spikes"));  // turn back
    harness.Frames(2);
    EXPECT_EQ(spikes->Position().y, 0.0f);
    EXPECT_EQ(spikes->Heading(), 0.0f);
    ASSERT_TRUE(harness.Post(13864, "Spikes"));  // on flag
    harness.Frames(2);
    ASSERT_TRUE(harness.Post(13852, "Spikes"));
    ASSERT_TRUE(harness.Post(13858, "Spikes"));
    harness.Frames(2);
    // The moves posted while off must be lost, not saved up for the switch: one step up gives 2.5
    // and a quarter turn back from 0 gives 270, where two of each would give 5 and 180.
    EXPECT_EQ(spikes->Position().y, 2.5f);
    EXPECT_EQ(spikes->Heading(), 270.0f);
}

TEST_F(SpikesScene, WithoutAHeroTheyTurnAndHurtNoOne)
{
    ObjectHarness harness;
    const std::string records =
        "record HoverSpikesObstacle {\n    name = \"Spikes\"\n    y = 5.7\n    spin_speed = 180\n}\n"
        "record SpikesObstacle {\n    name = \"Tile\"\n    z = 20\n    spin_speed = 180\n}\n";
    ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(records)));
    auto* hover = harness.Find<HoverSpikesObstacle>("Spikes");
    auto* tile = harness.Find<SpikesObstacle>("Tile");
    ASSERT_TRUE(hover && tile);
    harness.RunMs(3000);
    // The phases show that both bars really ran, so the lack of pending damage below does not come
    // from idle spikes.
    EXPECT_GT(hover->Bar().Phase(), 0.0f);
    EXPECT_GT(tile->Bar().Phase(), 0.0f);
    EXPECT_FALSE(hover->DamagePending());
    EXPECT_FALSE(tile->DamagePending());
}

}  // namespace
