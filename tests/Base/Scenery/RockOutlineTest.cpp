// The large rocks' outlines: the worked examples of every shape as a table (hero in,
// hero out, per heading), the box pre-test's edges, the variants and headings no
// outline knows; and for every rock, small and large, properties over whole grids of
// heroes: no push ever gives a
// non-finite position, moving a rock moves its outline with it, and on a variant whose
// rows hold at every heading a turned rock pushes a turned hero the same way.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Content/SceneryContent.h"
#include "Base/Scenery/LargeRockOutlines.h"
#include "Base/Scenery/RockOutline.h"
#include "Base/Scenery/RockOutlines.h"
#include "RockFrame.h"

namespace {

using SceneryContent::RockShape;

using RockFrame::Local;
using SceneryContent::RockSize;

// Runs one hero past a large rock and hands back its place in the rock's own frame. The hero goes
// into the world by the heading and back again, so expected values need no turning: at heading 90,
// local u = 4 is world z = -4 beside a rock at the origin, and a push to z = -3.83575 reads as u =
// 3.83575.
Local Pushed(RockShape shape, int32_t variant, float heading, const Local& in, const RockPoint& rock)
{
    return RockFrame::Pushed(LargeRockOutlines::Of(shape), RockSize::Large, variant, heading, in, rock);
}

// Both positions are in the rock's frame and in the order u, v, height, so the third number is the
// height above the base. Where in equals out, the row states that this hero is left alone.
struct Example {
    const char* what;
    RockShape shape;
    int32_t variant;
    float heading;
    Local in;
    Local out;
};

const Example kExamples[] = {
    // One straight wall.
    {"SS 1: short of the mid-line, back to the inner stop", RockShape::SS, 1, 0, {4.0f, 0, 0}, {3.83575f, 0, 0}},
    {"SS 1: past the mid-line, out behind the wall", RockShape::SS, 1, 0, {4.2f, 0, 0}, {7.03925f, 0, 0}},
    {"SS 1: at the tile's end still solid", RockShape::SS, 1, 0, {4.0f, 6.25f, 0}, {3.83575f, 6.25f, 0}},
    {"SS 1: just beyond the tile's end", RockShape::SS, 1, 0, {4.0f, 6.26f, 0}, {4.0f, 6.26f, 0}},
    {"SS 1: at heading 90 the band moves world z", RockShape::SS, 1, 90, {4.0f, 0, 0}, {3.83575f, 0, 0}},
    {"SS 2: the bend pushes out from its corner", RockShape::SS, 2, 0, {6.0f, 5.5f, 0}, {5.58675f, 6.94636f, 0}},
    {"SS 2: a hero higher up moves less far and rises", RockShape::SS, 2, 0, {6.0f, 5.5f, 1}, {5.80361f, 6.18738f, 1.78558f}},
    {"SS 2: outer strip from 5.65 at heading 0", RockShape::SS, 2, 0, {6.8f, 0, 0}, {6.8f, 0, 0}},
    {"SS 2: outer strip from the mid-line at 90", RockShape::SS, 2, 90, {6.8f, 0, 0}, {7.03925f, 0, 0}},
    {"SS 5: the cap only beyond its centre", RockShape::SS, 5, 0, {4.0f, 5.4375f, 0}, {3.83575f, 5.4375f, 0}},
    {"SS: heading 45 is not solid", RockShape::SS, 1, 45, {4.0f, 0, 0}, {4.0f, 0, 0}},
    {"SS: heading 360 is not solid", RockShape::SS, 1, 360, {4.0f, 0, 0}, {4.0f, 0, 0}},
    {"SS: variant 8 is not solid", RockShape::SS, 8, 0, {4.0f, 0, 0}, {4.0f, 0, 0}},
    // Two walls.
    {"DS 1: the -u wall's inner side", RockShape::DS, 1, 0, {-4.0f, 0, 0}, {-3.83575f, 0, 0}},
    {"DS 1: the +u wall's inner side", RockShape::DS, 1, 180, {4.0f, 0, 0}, {3.83575f, 0, 0}},
    {"DS 3: the bent -v end", RockShape::DS, 3, 0, {-6.0f, -5.5f, 0}, {-5.58675f, -6.94636f, 0}},
    {"DS 9: the cap at (5.4375, 5.4375)", RockShape::DS, 9, 0, {5.0f, 5.6f, 0}, {3.93598f, 5.99521f, 0}},
    {"DS 9: behind the wall at the cap's line", RockShape::DS, 9, 0, {6.8f, 5.4375f, 0}, {7.03925f, 5.4375f, 0}},
    {"DS: variant 16 is not solid", RockShape::DS, 16, 0, {-4.0f, 0, 0}, {-4.0f, 0, 0}},
    // The dead end.
    {"End 1: the inner corner at 0, both faces", RockShape::End, 1, 0, {-3.9f, 3.9f, 0}, {-3.83575f, 3.83575f, 0}},
    {"End 1: the inner corner at 90, both faces too", RockShape::End, 1, 90, {-3.9f, 3.9f, 0}, {-3.83575f, 3.83575f, 0}},
    {"End 1: the inner corner at 180, both faces", RockShape::End, 1, 180, {-3.9f, 3.9f, 0}, {-3.83575f, 3.83575f, 0}},
    {"End 1: from behind the end wall", RockShape::End, 1, 0, {0.0f, 6.75f, 0}, {0.0f, 7.03925f, 0}},
    {"End 8: the rounded back corner", RockShape::End, 8, 0, {5.5f, 5.5f, 0}, {6.33213f, 6.33213f, 0}},
    {"End 2: the bent open end", RockShape::End, 2, 0, {6.0f, -5.5f, 0}, {5.58675f, -6.94636f, 0}},
    {"End: variant 15 is not solid", RockShape::End, 15, 0, {-3.9f, 3.9f, 0}, {-3.9f, 3.9f, 0}},
    // The L.
    {"L 1: both inner faces", RockShape::L, 1, 0, {4.0f, -4.0f, 0}, {3.83575f, -3.83575f, 0}},
    {"L 1: leading edge short of the mid-line", RockShape::L, 1, 0, {4.0f, 2.0f, 0}, {3.83575f, 2.0f, 0}},
    {"L 1: between the strips, not pushed", RockShape::L, 1, 0, {4.2f, 2.0f, 0}, {4.2f, 2.0f, 0}},
    {"L 1: trailing edge past the mid-line", RockShape::L, 1, 0, {6.8f, 2.0f, 0}, {7.03925f, 2.0f, 0}},
    {"L 3: straight +u end beyond the bend's line", RockShape::L, 3, 0, {4.0f, 4.7f, 0}, {3.83575f, 4.7f, 0}},
    {"L 2: the bend at (-4.625, -6.25)", RockShape::L, 2, 0, {-5.0f, -4.5f, 0}, {-5.13086f, -3.88934f, 0}},
    {"L 1: square corner at 0", RockShape::L, 1, 0, {6.8f, -6.8f, 0}, {7.03925f, -6.8f, 0}},
    {"L 1: square corner at 90 takes v first", RockShape::L, 1, 90, {6.8f, -6.8f, 0}, {6.8f, -7.03925f, 0}},
    {"L 8: the rounded corner", RockShape::L, 8, 0, {6.0f, -6.0f, 0}, {6.33213f, -6.33213f, 0}},
    {"L 8: beside the rounded corner, nothing", RockShape::L, 8, 0, {6.0f, -3.0f, 0}, {6.0f, -3.0f, 0}},
    {"L 1: at the grown box's edge, nothing", RockShape::L, 1, 0, {7.55f, 0, 0}, {7.55f, 0, 0}},
    // The L with the curved inner wall.
    {"LCurve 1: the curve on the diagonal", RockShape::LCurve, 1, 0, {0.96249f, -0.96249f, 0}, {0.88170f, -0.88170f, 0}},
    {"LCurve 1: a hero 1 up ends further in and lower", RockShape::LCurve, 1, 0, {0.96249f, -0.96249f, 1},
     {0.84767f, -0.84767f, 0.98408f}},
    {"LCurve 1: beyond its zone at 10.4", RockShape::LCurve, 1, 0, {1.10391f, -1.10391f, 0}, {1.10391f, -1.10391f, 0}},
    {"LCurve 2: within its zone at 10.4", RockShape::LCurve, 2, 0, {1.10391f, -1.10391f, 0}, {0.97009f, -0.97009f, 0}},
    {"LCurve 4: past the window the straight end", RockShape::LCurve, 4, 0, {-4.7009f, -3.93284f, 0}, {-4.7009f, -3.83575f, 0}},
    {"LCurve 2: past the window the bend", RockShape::LCurve, 2, 0, {-4.7009f, -3.93284f, 0}, {-4.70404f, -3.83704f, 0}},
    {"LCurve 2: on the bend's bound at 0", RockShape::LCurve, 2, 0, {-4.625f, -5.0f, 0}, {-4.625f, -3.83575f, 0}},
    {"LCurve 2: on the bend's bound at 90", RockShape::LCurve, 2, 90, {-4.625f, -5.0f, 0}, {-4.625f, -5.0f, 0}},
    {"LCurve 1: square corner at 270", RockShape::LCurve, 1, 270, {6.8f, -6.8f, 0}, {7.03925f, -6.8f, 0}},
    {"LCurve 1: square corner at 90", RockShape::LCurve, 1, 90, {6.8f, -6.8f, 0}, {6.8f, -7.03925f, 0}},
    {"LCurve 1: the outer strip from the mid-line", RockShape::LCurve, 1, 0, {6.6f, 3.0f, 0}, {6.6f, 3.0f, 0}},
    // ... and the post.
    {"LCurveInner 1: the post", RockShape::LCurveInner, 1, 0, {-5.0f, 5.0f, 0}, {-4.54287f, 4.54287f, 0}},
    {"LCurveInner 1: zone to 10.58575", RockShape::LCurveInner, 1, 0, {1.17462f, -1.17462f, 0}, {0.88170f, -0.88170f, 0}},
    {"LCurveInner 2: zone ends at 10.39825", RockShape::LCurveInner, 2, 0, {1.13927f, -1.13927f, 0}, {1.13927f, -1.13927f, 0}},
    {"LCurveInner 1: outer strip from 5.25", RockShape::LCurveInner, 1, 0, {6.6f, 3.0f, 0}, {7.03925f, 3.0f, 0}},
    {"LCurveInner 1: the post only inside the box", RockShape::LCurveInner, 1, 0, {-6.5f, 6.0f, 0}, {-6.5f, 6.0f, 0}},
    // The curves.
    {"Curve 1: the inner zone", RockShape::Curve, 1, 0, {0.96249f, -0.96249f, 0}, {0.88170f, -0.88170f, 0}},
    {"Curve 1: inside the wall, not pushed", RockShape::Curve, 1, 0, {1.17462f, -1.17462f, 0}, {1.17462f, -1.17462f, 0}},
    {"Curve 1: zone to 10.39825", RockShape::Curve, 1, 0, {1.08977f, -1.08977f, 0}, {0.88170f, -0.88170f, 0}},
    {"CurveInner 1: zone ends at 10.360749", RockShape::CurveInner, 1, 0, {1.08977f, -1.08977f, 0}, {1.08977f, -1.08977f, 0}},
    {"CurveInner 1: the post", RockShape::CurveInner, 1, 0, {-5.0f, 5.0f, 0}, {-4.54287f, 4.54287f, 0}},
    {"Curve 1: no post", RockShape::Curve, 1, 0, {-5.0f, 5.0f, 0}, {-5.0f, 5.0f, 0}},
    {"Curve 1: the outer zone", RockShape::Curve, 1, 0, {6.9f, 6.0f, 0}, {7.03685f, 5.99740f, 0}},
    {"Curve 1: the outer window ends at 6.25", RockShape::Curve, 1, 0, {6.9f, 6.3f, 0}, {6.9f, 6.3f, 0}},
    {"Curve 3: the stub, not the ring", RockShape::Curve, 3, 0, {4.0f, 5.0f, 0}, {3.83575f, 5.0f, 0}},
    {"Curve 3: the stub at 90", RockShape::Curve, 3, 90, {4.0f, 5.0f, 0}, {3.83575f, 5.0f, 0}},
    {"Curve 3: the stub at 90 splits at 5.375", RockShape::Curve, 3, 90, {4.1f, 5.0f, 0}, {4.1f, 5.0f, 0}},
    {"CurveInner 3: the stub at 90 splits at the mid-line", RockShape::CurveInner, 3, 90, {4.1f, 5.0f, 0}, {3.83575f, 5.0f, 0}},
    {"Curve 5: the cap", RockShape::Curve, 5, 0, {6.0f, 6.0f, 0}, {6.57011f, 6.57011f, 0}},
    {"Curve: variant 8 is not solid", RockShape::Curve, 8, 0, {0.96249f, -0.96249f, 0}, {0.96249f, -0.96249f, 0}},
    {"Curve: heading 45 is not solid", RockShape::Curve, 1, 45, {0.96249f, -0.96249f, 0}, {0.96249f, -0.96249f, 0}},
};

// Every rock of both sizes.
std::vector<SceneryContent::Rock> AllRocks()
{
    std::vector<SceneryContent::Rock> rocks;
    for (const std::array<SceneryContent::Rock, 8>* list : SceneryContent::kRockLists)
        rocks.insert(rocks.end(), list->begin(), list->end());
    return rocks;
}

TEST(RockOutline, EveryShapeOfBothSizesReadsWhole)
{
    for (const SceneryContent::Rock& rock : AllRocks()) {
        SCOPED_TRACE(std::string(rock.className));
        const RockOutline& outline = RockOutlines::Of(rock);
        EXPECT_TRUE(outline.Valid());
        EXPECT_FALSE(outline.Steps().empty());
        EXPECT_EQ(outline.LastVariant(), rock.lastVariant);
        // Bit n of a step's variants stands for variant n, so variant 3 is looked for with 1u << 3
        // = 8, and bit 0 is not looked at. A variant without a row would have no step to push
        // anyone.
        for (int32_t variant = 1; variant <= rock.lastVariant; ++variant) {
            bool any = false;
            for (const RockOutline::Step& step : outline.Steps())
                any = any || (step.variants & (1u << variant)) != 0;
            EXPECT_TRUE(any) << "variant " << variant << " has no row";
        }
    }
}

TEST(RockOutline, WorkedExamplesPutTheHeroWhereTheTableSays)
{
    // The second rock is off the origin on all three axes, so an outline that mixed up world
    // coordinates and offsets from the rock could pass at the first but not here.
    const RockPoint rocks[] = {{0, 0, 0}, {112.5f, -3.0f, -37.5f}};
    for (const Example& e : kExamples) {
        for (const RockPoint& rock : rocks) {
            SCOPED_TRACE(std::string(e.what) + " at x " + std::to_string(rock.x));
            const Local out = Pushed(e.shape, e.variant, e.heading, e.in, rock);
            EXPECT_NEAR(out.u, e.out.u, 2e-4f);
            EXPECT_NEAR(out.v, e.out.v, 2e-4f);
            EXPECT_NEAR(out.y, e.out.y, 2e-4f);
        }
    }
}

// The box runs from 0 to 5 above the rock's base, here world y = 2 to 7. The same u is tried at
// both ends, where the push still happens, and a hundredth beyond each, where it must not.
TEST(RockOutline, BoxPreTestHasNoMarginInHeight)
{
    const RockPoint rock{10, 2, 10};
    // The DS's -u wall pushes any hero in its outer strip towards u = -7.03925 ...
    const Local inStrip{-6.5f, 0, 0};
    EXPECT_NEAR(Pushed(RockShape::DS, 1, 0, inStrip, rock).u, -7.03925f, 1e-4f);
    // ... at the box's top, not above it nor below the rock's base.
    EXPECT_NEAR(Pushed(RockShape::DS, 1, 0, {-6.5f, 0, 5.0f}, rock).u, -7.03925f, 1e-4f);
    // A hero left alone comes back as -6.5 without rounding, since 10 - 6.5 = 3.5 is exact in a
    // float, so the tighter comparison fits.
    EXPECT_FLOAT_EQ(Pushed(RockShape::DS, 1, 0, {-6.5f, 0, 5.01f}, rock).u, -6.5f);
    EXPECT_FLOAT_EQ(Pushed(RockShape::DS, 1, 0, {-6.5f, 0, -0.01f}, rock).u, -6.5f);
}

// Heroes on a grid over the grown box at three heights, and on every push's centre
// and next to it: whatever the shape, variant and heading, the hero ends finite.
TEST(RockOutline, NoPushEverGivesANonFinitePosition)
{
    // -0.0f equals 0.0f but carries a sign that passes through sin, so it is tried as a heading of
    // its own.
    const float headings[] = {0.0f, -0.0f, 90.0f, 180.0f, 270.0f};
    for (const SceneryContent::Rock& rock : AllRocks()) {
        const RockOutline& outline = RockOutlines::Of(rock);
        const float reach = SceneryContent::HalfTile(rock.size) + 1.25f;
        std::vector<Local> heroes;
        for (float y : {0.0f, 1.0f, 5.0f})
            for (float u = -reach; u <= reach; u += 0.25f)
                for (float v = -reach; v <= reach; v += 0.25f)
                    heroes.push_back({u, v, y});
        // Both kinds move a hero along the line from a centre, and a hero standing on the centre
        // has no direction to go: its distance is zero, and dividing by that gives no finite
        // number. The grid could miss the centres, so each is added, with points 1e-6 to either
        // side. Near 6.25 floats lie about 4.8e-7 apart, so the nudged values are still different
        // numbers.
        for (const RockOutline::Step& step : outline.Steps())
            if (step.push.kind == RockOutline::PushKind::Out || step.push.kind == RockOutline::PushKind::Ring)
                for (const float nudge : {0.0f, 1e-6f, -1e-6f})
                    heroes.push_back({step.push.u + nudge, step.push.v - nudge, 0.0f});
        // Goes one past either end of the range, to 0 and lastVariant + 1, since a variant number
        // the rock does not have must leave the hero finite too.
        for (int32_t variant = 0; variant <= rock.lastVariant + 1; ++variant)
            for (const float heading : headings)
                for (const Local& in : heroes) {
                    // The rock stands at the origin so that quarter turns keep the heroes'
                    // coordinates exact. At x = 112.5 floats are about 7.6e-6 apart, and the 1e-6
                    // nudges would be lost.
                    const Local out = RockFrame::Pushed(outline, rock.size, variant, heading, in, RockPoint{});
                    ASSERT_TRUE(std::isfinite(out.u) && std::isfinite(out.v) && std::isfinite(out.y))
                        << rock.className << " variant " << variant << " at " << in.u << ", " << in.v;
                }
    }
}

// A variant whose rows all hold at every heading turns exactly with its rock.
bool TurnsExactly(const RockOutline& outline, int32_t variant)
{
    // The headings mask has a bit for each of the four quarter headings, so 0x0F means all four.
    // One row of this variant with fewer, say 0x05, is enough to answer false; rows of other
    // variants do not count, and a variant with no rows gives true.
    for (const RockOutline::Step& step : outline.Steps())
        if ((step.variants & (1u << variant)) != 0 && step.headings != 0x0F)
            return false;
    return true;
}

TEST(RockOutline, TurningOrMovingTheRockTurnsOrMovesItsOutline)
{
    const RockPoint places[] = {{0, 0, 0}, {-250.0f, 12.5f, 387.5f}, {1000.0f, 0, -1000.0f}};
    int turnedChecks = 0;
    for (const SceneryContent::Rock& rock : AllRocks()) {
        const RockOutline& outline = RockOutlines::Of(rock);
        const float reach = SceneryContent::HalfTile(rock.size) + 1.25f;
        const auto pushed = [&](int32_t variant, float heading, const Local& in, const RockPoint& place) {
            return RockFrame::Pushed(outline, rock.size, variant, heading, in, place);
        };
        for (int32_t variant = 1; variant <= rock.lastVariant; ++variant) {
            const bool turns = TurnsExactly(outline, variant);
            // Steps and places whose sums are exact in single precision: any difference
            // would be the outline's, not the rounding's.
            for (float u = -reach; u <= reach; u += 0.375f)
                for (float v = -reach; v <= reach; v += 0.375f) {
                    // Half a unit up, so that pushes measured in three dimensions change the
                    // height too and the comparison of y has something to catch.
                    const Local in{u, v, 0.5f};
                    // The unturned rock at the origin is the reference. Results are in the rock's
                    // frame, so those from other places and headings can be compared with it
                    // directly.
                    const Local home = pushed(variant, 0.0f, in, places[0]);
                    // Heading 0 is run for each variant, which tests moving alone; the others only
                    // where the rows do not depend on the heading. SS 2 shows why: at heading 0 a
                    // hero at u = 6.8 stays put, but at 90 it goes out to 7.03925, so the two
                    // would rightly differ.
                    for (const float heading : {0.0f, 90.0f, 180.0f, 270.0f}) {
                        if (heading != 0.0f && !turns)
                            continue;
                        for (const RockPoint& place : places) {
                            const Local there = pushed(variant, heading, in, place);
                            // The starting places add up exactly, but a pushed one need not: near
                            // 1000 floats are about 6.1e-5 apart, so the tolerance of 1e-3 leaves
                            // room for that rounding.
                            ASSERT_NEAR(there.u, home.u, 1e-3f) << rock.className << " " << variant << " " << heading;
                            ASSERT_NEAR(there.v, home.v, 1e-3f) << rock.className << " " << variant << " " << heading;
                            ASSERT_NEAR(there.y, home.y, 1e-3f) << rock.className << " " << variant << " " << heading;
                            turnedChecks += heading != 0.0f;
                        }
                    }
                }
        }
    }
    // If no variant turned exactly, the loop would skip the turned headings and still pass; the
    // count shows that some were compared.
    EXPECT_GT(turnedChecks, 0);
}

TEST(RockOutline, RowsThatDoNotReadLeaveTheOutlineEmpty)
{
    // Each list holds one row that must be refused, among them one that sets w, one with the
    // operator >>, one for heading 45, which is no quarter turn, and one that lacks its last
    // column. The row for variant 9 is bad because the outline below is built with 8 as its last
    // variant.
    const std::vector<std::string_view> bad[] = {
        {"1 | all | if | u > 5 | w := 3"},
        {"1 | all | if | u >> 5 | u := 3"},
        {"9 | all | if | u > 5 | u := 3"},
        {"1 | 45 | if | u > 5 | u := 3"},
        {"1 | all | held gate | u > 5 | none"},
        {"1 | all | if | 1 < u < 2 < 3 | u := 3"},
        {"1 | all | if | u > 5 | out 1 2"},
        {"1 | all | if | u > 5"},
    };
    for (const auto& rows : bad) {
        SCOPED_TRACE(std::string(rows[0]));
        const RockOutline outline(rows, std::nullopt, 8);
        EXPECT_FALSE(outline.Valid());
        // With one row to a list, a step found here could only have come from the bad row itself.
        EXPECT_TRUE(outline.Steps().empty());
    }
}

}  // namespace
