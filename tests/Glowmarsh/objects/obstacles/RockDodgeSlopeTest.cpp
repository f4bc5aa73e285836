// The rock-dodge slope: the floor and lean its zones give along the walkway, the rocks'
// motion (drop time, landing speed, the four arcs) as a table, the drop-pattern rule
// under a seeded rand, and the slope in a level: the floor it gives a hero, the break
// he falls through, a rock that costs him a life, stopped rocks that still hurt, the
// record values it refuses and the headings off the four.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/obstacles/RockDodgeFloor.h"
#include "Glowmarsh/objects/obstacles/RockDodgeSlope.h"
#include "Glowmarsh/objects/obstacles/RollingRocks.h"
#include "Glowmarsh/objects/paths/PathFiles.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "ObstacleFiles.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

// The lean on a slope's long run. The knees at its ends share it out evenly, so halfway through a
// knee it is 5.765.
constexpr float kTilt = 11.53f;

TEST(RockDodgeFloor, ZonesAlongTheWalkway)
{
    // s is the distance uphill from the slope's position and offset the floor's height over it.
    // tilts with a tilt of 0 sets the hero level, while no tilts leaves his lean as it was; the
    // two must not be confused.
    struct Case {
        int32_t pieces;
        float s;
        bool floor;
        float offset;
        bool tilts;
        float tilt;
        bool raiseOnly;
    };
    // Pieces are 12.5 long and piece k is centred on s = 12.5 k, so ten pieces end at 118.75. The
    // long run of the first slope is 1.15 + 0.21396396 (s - 12.5), giving 2.487 at 18.75. A middle
    // piece's centre is at 2.5 k - 1.25: s 50 is piece 4, so 8.75. The last slope starts from 2.5
    // (pieces - 2), which is 20 for ten pieces and 2.5 for three.
    const Case cases[] = {
        // The bottom piece: flat either side of its break, nothing in it.
        {10, -6.25f, true, 0.0f, false, 0.0f, true},
        {10, -1.5f, true, 0.0f, false, 0.0f, true},
        {10, -1.49f, false, 0.0f, false, 0.0f, false},
        {10, 0.0f, false, 0.0f, false, 0.0f, false},
        {10, 1.49f, false, 0.0f, false, 0.0f, false},
        {10, 1.5f, true, 0.0f, false, 0.0f, true},
        {10, 6.25f, true, 0.0f, false, 0.0f, true},
        // The knee into the first slope, then its long run.
        {10, 7.075f, true, 0.075f, true, kTilt * 0.5f, false},
        {10, 7.9f, true, 0.15f, true, kTilt, false},
        {10, 12.5f, true, 1.15f, true, kTilt, false},
        {10, 18.75f, true, 1.15f + 0.21396396f * 6.25f, true, kTilt, false},
        // Middle pieces: 2.5 a piece, the lean left as it was.
        {10, 25.0f, true, 3.75f, false, 0.0f, false},
        {10, 50.0f, true, 8.75f, false, 0.0f, false},
        {10, 100.0f, true, 18.75f, false, 0.0f, false},
        // The last sloped piece (s' = s - 112.5), its levelling out and the flat top.
        {10, 106.25f, true, 20.0f + 1.35f - 0.21396396f * 6.25f, true, kTilt, false},
        {10, 112.5f, true, 21.35f, true, kTilt, false},
        {10, 117.2f, true, 21.35f + 0.0909091f * 10.95f, true, kTilt * 1.55f / 1.65f, false},
        {10, 117.925f, true, 21.35f + 0.0909091f * 11.675f, true, kTilt * 0.5f, false},
        {10, 118.75f, true, 22.5f, true, 0.0f, false},
        {10, 119.5f, true, 22.5f, true, 0.0f, false},
        {10, 119.7f, false, 0.0f, false, 0.0f, false},
        // Three pieces: no middle, the two slopes meet at 18.75.
        {3, 18.75f, true, 1.15f + 0.21396396f * 6.25f, true, kTilt, false},
        {3, 18.8f, true, 2.5f + 1.35f + 0.21396396f * -6.2f, true, kTilt, false},
        {3, 31.25f, true, 5.0f, true, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pieces << " pieces, s " << c.s);
        // An empty result means there is no floor at all, as in the break or past the flat top.
        const std::optional<DodgeFloor> floor = RockDodgeFloor::At(c.s, c.pieces);
        ASSERT_EQ(floor.has_value(), c.floor);
        // Both sides agree that there is no floor, so there are no values to compare.
        if (!floor)
            continue;
        EXPECT_NEAR(floor->offset, c.offset, 0.002f);
        // Checked before the value is read, because the tilt is an optional of its own inside the
        // floor.
        ASSERT_EQ(floor->tilt.has_value(), c.tilts);
        if (c.tilts) {
            EXPECT_NEAR(*floor->tilt, c.tilt, 0.01f);
        }
        EXPECT_EQ(floor->raiseOnly, c.raiseOnly);
    }
}

// One rock dropped into the middle lane of a slope at heading 0 (uphill -z), followed
// frame by frame at 60 frames a second.
struct RockRun {
    double dropSeconds = 0.0;
    float landingSpeed = 0.0f;
    // Entry n runs from landing n to the next one, so entry 0 starts where the drop ends.
    double arcSeconds[4] = {};
    float arcLength[4] = {};
    // Counts the steps in which the rock in slot 0 reported a knock.
    int32_t knocks = 0;
    bool rolledThrough = false;
};

// Moves the rocks with no level or hero around them and reads the numbers off the changes of state
// between one step and the next.
RockRun FollowOneRock()
{
    // Ten pieces and a drop height of 25. The axis is dereferenced unchecked, which holds because
    // 0 is one of the four headings.
    const SlopeGeometry slope{Vector3(0.0f, 0.0f, 0.0f), *SlopeAxis::Of(0.0f), 10, 25.0f};
    RollingRocks rocks;
    // The top is at 2.5 x 9 = 22.5 and the lane starts 25 over it, at y 47.5; along the slope it
    // starts 4 beyond the last piece's centre, at z -116.5.
    const Vector3 lane(0.0f, 22.5f + 25.0f, -(112.5f + 4.0f));
    // Pattern 1 drops a single rock in the middle lane, and a new ring puts it in slot 0.
    rocks.Drop(1, {Vector3(-2.1f, lane.y, lane.z), lane, Vector3(2.1f, lane.y, lane.z)});
    // A reference to the live slot, so it shows the rock's new state after each Move.
    const RollingRocks::Rock& rock = rocks.At(0);
    RockRun run;
    constexpr float fps = 60.0f;
    int frame = 0;
    int arcStart = 0;
    float arcFrom = 0.0f;
    // Ends when the rock has gone idle; the limit of 3600 frames, a minute, keeps a rock that
    // never does from hanging the test.
    while (rock.state != RollingRocks::State::Idle && frame < 60 * 60) {
        // Copied before Move, which changes the rock in place; without the copies no change could
        // be seen.
        const RollingRocks::State before = rock.state;
        const int32_t bouncesBefore = rock.bounces;
        const RollingRocks::Step step = rocks.Move(slope, fps);
        ++frame;
        run.knocks += step.knocked[0] ? 1 : 0;
        // This change of state is the landing. The frame is already counted, so a landing in step
        // 309 gives 309 / 60 = 5.15 seconds.
        if (before == RollingRocks::State::Dropping && rock.state == RollingRocks::State::Bouncing) {
            run.dropSeconds = frame / double(fps);
            run.landingSpeed = rock.speed;
            arcStart = frame;
            arcFrom = rock.position.z;
        }
        // The state before the step is tested, so the landing itself is not taken for an arc, and
        // the last arc still counts if the rock leaves Bouncing as it ends.
        if (before == RollingRocks::State::Bouncing && rock.bounces > bouncesBefore) {
            const int arc = rock.bounces - 1;
            run.arcSeconds[arc] = (frame - arcStart) / double(fps);
            // At heading 0 downhill is +z, so the length comes out positive.
            run.arcLength[arc] = rock.position.z - arcFrom;
            arcStart = frame;
            arcFrom = rock.position.z;
        }
    }
    // The place is checked as well as the state: a rock idle below -5 and within 10 of the origin
    // went down through the bottom piece, not off the far end.
    run.rolledThrough = rock.state == RollingRocks::State::Idle && rock.position.y < -5.0f &&
                        std::fabs(rock.position.z) < 10.0f;
    return run;
}

TEST(RollingRocks, MotionNumbersAtSixtyFramesASecond)
{
    const RockRun run = FollowOneRock();
    EXPECT_NEAR(run.dropSeconds, 5.15, 0.1) << "the drop from 25 over the top";
    EXPECT_NEAR(run.landingSpeed, 13.2f, 0.3f) << "units a second at the landing";
    struct Arc {
        double seconds;
        float length;
    };
    // Each arc 180 degrees at 108 (n + 1) a second; downhill (0.25 n + 0.2) x speed.
    const float speed = run.landingSpeed;
    // Built on the measured landing speed, so an error in the speed is not counted again here. At
    // 13.2 the lengths are about 4.40, 4.95, 5.14 and 5.23, together 19.7, and the times 180 /
    // 108, 180 / 216, 180 / 324 and 180 / 432 add up to 3.47.
    const Arc arcs[] = {{1.667, 0.2f * speed * 1.667f},
                        {0.833, 0.45f * speed * 0.833f},
                        {0.556, 0.7f * speed * 0.556f},
                        {0.417, 0.95f * speed * 0.417f}};
    double seconds = 0.0;
    float length = 0.0f;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "arc " << i + 1);
        // 0.02 is just over one frame (1 / 60 = 0.0167), the finest step the run can measure.
        EXPECT_NEAR(run.arcSeconds[i], arcs[i].seconds, 0.02);
        EXPECT_NEAR(run.arcLength[i], arcs[i].length, 0.3f);
        seconds += run.arcSeconds[i];
        length += run.arcLength[i];
    }
    EXPECT_NEAR(seconds, 3.5, 0.1) << "the four arcs";
    EXPECT_NEAR(length, 20.0f, 0.6f) << "carried downhill by them";
    EXPECT_EQ(run.knocks, 5) << "the landing and four arcs";
    EXPECT_TRUE(run.rolledThrough) << "rolled down and fell through the bottom piece's break";
}

TEST(RollingRocks, ThePatternRuleUnderASeededRand)
{
    // Several seeds, since one sequence might never show a broken rule. A seed makes each run
    // repeatable, and the trace names the one that failed.
    for (const unsigned seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        RollingRocks rocks;
        const Vector3 lane(0.0f, 40.0f, -20.0f);
        // No pattern is -1, so the first drop passes the check against a repeat.
        int8_t previous = -1;
        for (int drop = 0; drop < 200; ++drop) {
            const int8_t pattern = rocks.NextPattern();
            ASSERT_GE(pattern, 0);
            ASSERT_LT(pattern, 6);
            if (drop == 0) {
                EXPECT_NE(pattern, 0) << "the first drop is never pattern 0";
            }
            EXPECT_NE(pattern, previous) << "two drops in a row share no pattern";
            previous = pattern;
            // Read before Drop, which moves it on: this is the slot the first rock will take.
            const size_t first = rocks.NextSlot();
            // The three lanes may be the same point, as only patterns, slots and sounds are
            // checked here.
            rocks.Drop(pattern, {lane, lane, lane});
            const bool pair = pattern >= 3;
            // Patterns 3 to 5 drop two rocks and take two slots: a pair starting in slot 49 fills
            // 49 and 0 and leaves 1 as the next. 200 drops go round the ring at least four times.
            EXPECT_EQ(rocks.NextSlot(), (first + (pair ? 2 : 1)) % RollingRocks::kSlots) << "the ring wraps at 50";
            EXPECT_TRUE(rocks.At(first).bounceSound && rocks.At(first).rumbleSound);
            if (pair) {
                // The second slot wraps too, or a pair starting in the last slot would be read
                // past the end.
                const RollingRocks::Rock& second = rocks.At((first + 1) % RollingRocks::kSlots);
                EXPECT_FALSE(second.bounceSound || second.rumbleSound) << "the second rock of a pair is silent";
            }
        }
    }
}

TEST(RollingRocks, TheLanesOfEachPattern)
{
    const Vector3 lanes[3] = {Vector3(-2.1f, 30.0f, 0.0f), Vector3(0.0f, 30.0f, 0.0f), Vector3(2.1f, 30.0f, 0.0f)};
    // Patterns 0 to 2 are one rock in the left, middle or right lane; 3 to 5 are the three pairs,
    // filled in lane order.
    const std::vector<std::vector<float>> expected = {{-2.1f}, {0.0f}, {2.1f}, {-2.1f, 0.0f}, {-2.1f, 2.1f},
                                                      {0.0f, 2.1f}};
    for (int8_t pattern = 0; pattern < 6; ++pattern) {
        SCOPED_TRACE(int(pattern));
        RollingRocks rocks;
        rocks.Drop(pattern, {lanes[0], lanes[1], lanes[2]});
        for (size_t i = 0; i < expected[static_cast<size_t>(pattern)].size(); ++i) {
            EXPECT_EQ(rocks.At(i).state, RollingRocks::State::Dropping);
            EXPECT_FLOAT_EQ(rocks.At(i).position.x, expected[static_cast<size_t>(pattern)][i]);
        }
        // The slot after the last expected rock must be untouched, which shows that no extra rock
        // was dropped.
        EXPECT_EQ(rocks.At(expected[static_cast<size_t>(pattern)].size()).state, RollingRocks::State::Idle);
    }
}

// A slope in a level, heading 180 (uphill +z) at the origin unless a test says other.
class RockDodgeScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteObstacleModels(folder);
        WritePathNetworkModels(folder);
        WriteSlopeModels(folder);
    }

    // The closing brace follows the fields directly, so each field must end with its own newline.
    std::string SlopeRecord(const std::string& fields) const
    {
        return "record RockDodgeSlope {\n    name = \"Slope\"\n" + fields + "}\n";
    }

    bool Load(const std::string& records) { return LoadInto(harness, records); }
    // A level of its own, for a test that loads several.
    bool LoadInto(ObjectHarness& into, const std::string& records)
    {
        if (!into.LoadLevel(ObstacleLevel(records)))
            return false;
        slope = into.Find<RockDodgeSlope>("Slope");
        hero = into.Find<Hero>("SuperWumpet");
        return slope != nullptr;
    }

    InstallationFolder folder;
    ObjectHarness harness;
    RockDodgeSlope* slope = nullptr;
    Hero* hero = nullptr;
};

TEST_F(RockDodgeScene, TheWalkwayHoldsTheHeroOnItsFloorAndLeansHim)
{
    // The hero starts 40 up, clear of the walkway; the test gives Collide points of its own and
    // reads only the lean from him.
    ASSERT_TRUE(Load(SlopeRecord("    heading = 180\n") + HeroAt(0.0f, 40.0f, 0.0f)));
    ASSERT_NE(hero, nullptr);
    harness.Frame();
    SoundManager& sounds = harness.Services().sounds;
    struct Case {
        Vector3 in;
        bool placed;
        Vector3 out;
        float pitch;  // the lean left on the hero; 0 where none was given
    };
    // Collide answers whether it put the point on the floor, but it can change more than that. At
    // s 12.5 a point 0.02 over the floor is pulled down and one 0.15 over is not, yet both lean
    // the hero. Sideways the limit is 3.75 - 1.28925 = 2.46075, so x -3.5 becomes -2.46075.
    const Case cases[] = {
        {{0.0f, -0.5f, -4.0f}, true, {0.0f, 0.0f, -4.0f}, 0.0f},    // flat, pushed up from below
        {{0.0f, 1.0f, -4.0f}, false, {0.0f, 1.0f, -4.0f}, 0.0f},    // flat, left above it
        {{0.0f, -0.5f, 0.5f}, false, {0.0f, -0.5f, 0.5f}, 0.0f},    // in the break: no floor
        {{0.0f, 1.17f, 12.5f}, true, {0.0f, 1.15f, 12.5f}, -kTilt}, // pulled onto the slope
        {{0.0f, 1.3f, 12.5f}, false, {0.0f, 1.3f, 12.5f}, -kTilt},  // hovering too far above it
        {{-3.5f, 3.77f, 25.0f}, true, {-(3.75f - 1.28925f), 3.75f, 25.0f}, 0.0f},  // kept on the 7.5-wide path
        {{0.0f, 22.0f, 119.0f}, true, {0.0f, 22.5f, 119.0f}, 0.0f}, // the flat top
        {{0.0f, 10.0f, 140.0f}, false, {0.0f, 10.0f, 140.0f}, 0.0f}, // beyond the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hero at " << c.in.x << "," << c.in.y << "," << c.in.z);
        // Middle pieces leave the lean as it was, so without this reset the lean of an earlier row
        // would show up in a later one.
        hero->SetPitch(0.0f);
        // A copy, because Collide writes the corrected place back into it.
        Vector3 p = c.in;
        EXPECT_EQ(slope->Collide(p, sounds), c.placed);
        EXPECT_NEAR(p.x, c.out.x, 0.001f);
        EXPECT_NEAR(p.y, c.out.y, 0.001f);
        EXPECT_NEAR(p.z, c.out.z, 0.001f);
        EXPECT_NEAR(HeroProbe(*hero).Pitch(), c.pitch, 0.01f) << "heading 180 leans the hero by -t";
        EXPECT_FLOAT_EQ(HeroProbe(*hero).Roll(), 0.0f);
    }
}

TEST_F(RockDodgeScene, SideHeadingsLeanTheHeroByRoll)
{
    for (const float heading : {90.0f, 270.0f}) {
        SCOPED_TRACE(heading);
        // Declared inside the loop so each heading gets a new level; slope and hero are set again
        // by LoadInto.
        ObjectHarness level;
        ASSERT_TRUE(LoadInto(level, SlopeRecord("    heading = " + std::to_string(heading) + "\n") +
                                        HeroAt(0.0f, 40.0f, 0.0f)));
        level.Frame();
        // Uphill -x at 90, +x at 270.
        Vector3 p(heading == 90.0f ? -12.5f : 12.5f, 1.17f, 0.0f);
        EXPECT_TRUE(slope->Collide(p, level.Services().sounds));
        EXPECT_NEAR(p.y, 1.15f, 0.001f);
        EXPECT_FLOAT_EQ(HeroProbe(*hero).Pitch(), 0.0f);
        // The two headings climb in opposite directions along x, so the roll changes sign while
        // the height stays 1.15.
        EXPECT_NEAR(HeroProbe(*hero).Roll(), heading == 90.0f ? kTilt : -kTilt, 0.01f);
    }
}

TEST_F(RockDodgeScene, OffTheFourHeadingsThereIsNoFloorNoShadowAndNoRock)
{
    // State 1942 with an interval of 100 ms would give about ten drops in the second run below, so
    // idle slots show that the heading stops them.
    ASSERT_TRUE(Load(SlopeRecord("    heading = 45\n    state = 1942\n    rock_interval = 100\n")));
    // The same point is lifted to the floor when the heading is 180.
    Vector3 p(0.0f, -0.5f, -4.0f);
    EXPECT_FALSE(slope->Collide(p, harness.Services().sounds));
    EXPECT_FLOAT_EQ(p.y, -0.5f);
    EXPECT_FALSE(slope->HeroShadow().IsOn());
    harness.RunMs(1000);
    for (size_t i = 0; i < RollingRocks::kSlots; ++i)
        EXPECT_EQ(slope->Rocks().At(i).state, RollingRocks::State::Idle);
}

TEST_F(RockDodgeScene, ARockThatTouchesTheHeroCostsALife)
{
    // The hero stands in the middle lane low on the first slope, where the rocks roll.
    ASSERT_TRUE(Load(SlopeRecord("    heading = 180\n    piece_count = 3\n    state = 1942\n    rock_interval = 500\n") +
                     HeroAt(0.0f, 1.0f, 9.0f)));
    ASSERT_NE(hero, nullptr);
    const int lives = HeroProbe(*hero).Lives();
    // A rock needs about 5 seconds to drop and 3.5 for its arcs before it rolls. 20 seconds leave
    // time for several drops, as not every pattern uses the middle lane.
    EXPECT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).Lives() < lives || HeroProbe(*hero).State() == HeroState::LifeLost; }, 20000))
        << "no rock ever touched him";
}

TEST_F(RockDodgeScene, StoppedRocksHangWhereTheyWereAndStillHurt)
{
    ASSERT_TRUE(Load(SlopeRecord("    heading = 180\n    state = 1942\n    rock_interval = 100\n")));
    ASSERT_TRUE(harness.RunUntil([&] { return slope->Rocks().At(0).state == RollingRocks::State::Dropping; }, 2000));
    // Half a second into a drop of about five, so the rock is well clear of its start and still in
    // the air.
    harness.RunMs(500);
    // A message posted now reaches the slope in the frame after the next.
    harness.Post(10000, "Slope");
    harness.Frames(2);
    EXPECT_EQ(slope->State(), RockDodgeSlope::kOffState);
    // Copied, since At gives a reference to a slot that moves on once the slope runs again.
    const Vector3 hanging = slope->Rocks().At(0).position;
    harness.RunMs(1000);
    // Compared exactly: a stopped rock must not move at all in a second.
    EXPECT_EQ(slope->Rocks().At(0).position.y, hanging.y) << "the rock hangs where it stopped";
    EXPECT_EQ(slope->Rocks().At(0).state, RollingRocks::State::Dropping);
    Vector3 touching = hanging;
    // The point is the rock's own place. A rock is no floor, so Collide answers false, and the hit
    // is left for HitPending to show.
    EXPECT_FALSE(slope->Collide(touching, harness.Services().sounds));
    EXPECT_TRUE(slope->HitPending()) << "a stopped rock still hits";

    // The reaction at offset 10 sets the slope running again.
    harness.Post(MessageIds::kRockDodgeSlope + 10, "Slope");
    harness.Frames(2);
    EXPECT_EQ(slope->State(), RockDodgeSlope::kRunState);
    harness.RunMs(200);
    EXPECT_LT(slope->Rocks().At(0).position.y, hanging.y) << "started again, it falls on";
}

TEST_F(RockDodgeScene, TheRecordsRefusedValuesKeepTheDefaults)
{
    struct Case {
        std::string fields;
        int32_t pieces;
        float intervalMs;
        float dropHeight;
    };
    // The accepted piece counts run from 3 to 52, with both ends tried from either side. A drop
    // height of 5 is refused and 5.5 taken. Each field is judged alone: an interval of -3 keeps
    // its default while the drop height beside it is used.
    const Case cases[] = {
        {"    piece_count = 1\n", 10, 1750.0f, 25.0f},
        {"    piece_count = 2\n", 10, 1750.0f, 25.0f},
        {"    piece_count = 3\n", 3, 1750.0f, 25.0f},
        {"    piece_count = 52\n", 52, 1750.0f, 25.0f},
        {"    piece_count = 53\n", 10, 1750.0f, 25.0f},  // more than the decorations' table holds
        {"    piece_count = 400\n", 10, 1750.0f, 25.0f},
        {"    rock_interval = 0\n    drop_height = 5\n", 10, 1750.0f, 25.0f},
        {"    rock_interval = -3\n    drop_height = 5.5\n", 10, 1750.0f, 5.5f},
        {"    rock_interval = 900\n", 10, 900.0f, 25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        ObjectHarness level;
        ASSERT_TRUE(LoadInto(level, SlopeRecord(c.fields)));
        EXPECT_EQ(slope->PieceCount(), c.pieces);
        EXPECT_EQ(slope->RockInterval(), c.intervalMs);
        EXPECT_EQ(slope->DropHeight(), c.dropHeight);
        EXPECT_EQ(slope->State(), 0) << "the record's state";
        // The lanes start 4 beyond the top, drop height over it (heading 0: uphill -z).
        const float along = 12.5f * static_cast<float>(c.pieces - 1) + 4.0f;
        EXPECT_NEAR(slope->LaneStart(1).z, -along, 0.001f);
        EXPECT_NEAR(slope->LaneStart(1).y, 2.5f * static_cast<float>(c.pieces - 1) + c.dropHeight, 0.001f);
        EXPECT_NEAR(slope->LaneStart(0).x, -2.1f, 0.001f);
        // Only the middle pieces have a variant here: 2 to 8 of ten pieces, and none of three,
        // where the loop does not run.
        for (int32_t k = 2; k <= c.pieces - 2; ++k) {
            EXPECT_GE(slope->Variant(k), 0);
            EXPECT_LT(slope->Variant(k), 6);
        }
    }
}

TEST_F(RockDodgeScene, NudgesAndTurnsActOnlyWithTheOnFlag)
{
    ASSERT_TRUE(Load(SlopeRecord("    heading = 0\n")));
    const int32_t base = MessageIds::kRockDodgeSlope;
    harness.Post(base + 2, "Slope");  // up
    harness.Post(base + 9, "Slope");  // a quarter turn
    // The messages are delivered while the flag is off and must be dropped, not kept for later:
    // kept ones would make the final height 5 and the heading 180.
    harness.Frames(3);
    EXPECT_FLOAT_EQ(slope->Position().y, 0.0f);
    EXPECT_FLOAT_EQ(slope->Heading(), 0.0f);
    harness.Post(base + 14, "Slope");  // the on-flag
    // The flag has to be on before the next messages arrive, so frames are run between them.
    harness.Frames(3);
    harness.Post(base + 2, "Slope");
    harness.Post(base + 9, "Slope");
    harness.Frames(3);
    EXPECT_FLOAT_EQ(slope->Position().y, 2.5f);
    EXPECT_FLOAT_EQ(slope->Heading(), 90.0f);
    // The lanes turned with it: uphill is now -x.
    EXPECT_NEAR(slope->LaneStart(1).x, -(12.5f * 9.0f + 4.0f), 0.01f);
    EXPECT_NEAR(slope->LaneStart(1).z, 0.0f, 0.01f);
}

}  // namespace
