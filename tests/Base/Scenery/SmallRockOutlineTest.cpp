// The small rocks' outlines: every worked example of the eight shapes as one table
// (hero in, hero out, per heading and variant), with the bounds some headings compare
// strictly, the box pre-test's heights, and the variants and headings that are not
// solid. The grids over every rock (finite results, turning and moving with the rock)
// are RockOutlineTest's, for both sizes.
#include <gtest/gtest.h>

#include <string>

#include "Base/Content/SceneryContent.h"
#include "Base/Scenery/RockOutline.h"
#include "Base/Scenery/SmallRockOutlines.h"
#include "RockFrame.h"

namespace {

// The small rocks' worked examples and the push that checks them.
class SmallRockOutline : public ::testing::Test {
protected:
    using Local = RockFrame::Local;
    using RockShape = SceneryContent::RockShape;
    using RockSize = SceneryContent::RockSize;
    using S = RockShape;

    // Most rows are given to five decimals, and float steps near the farthest rock, about 4e-6 at
    // 40, stay far below this. It is also fine enough to tell a flat face from a neighbouring arc:
    // the two DS 5 rows on the -u side end at -0.71075 and -0.71342, only 0.00267 apart.
    static constexpr float kTight = 2e-4f;
    // Still much smaller than the pushes it checks. The capped LCurve 5 row moves the hero by only
    // about 0.0101 on each axis, ten times this, so a hero left standing would still fail the row.
    static constexpr float kLoose = 1e-3f;  // for the examples given to three or four places

    // One row of the table, filled by position. The two fields with defaults come last so that
    // rows can leave them out; a new field without a default, or one put in the middle, would
    // shift the values of the existing rows.
    struct Example {
        // Goes into the trace of a failing check, and is the only thing there that tells rows
        // apart, so it should name the shape, the variant and whatever sets the row off from its
        // neighbours.
        const char* what;
        RockShape shape;
        // Signed and unchecked, because some rows pass numbers outside the solid range on purpose:
        // 0 and -1 below it, and 8, 15 or 16 just above it, depending on the shape. Those rows
        // expect the hero back unmoved.
        int32_t variant;
        // In degrees. The solid headings are 0, 90, 180 and 270, compared by value, so -0 counts
        // as 0 while 360 is not taken as a full turn back to 0.
        float heading;
        // In the rock's own frame, before turning by the heading, so the same numbers mean the
        // same spot of the rock at 0 and at 270. Rows that differ only in heading rely on this.
        Local in;
        // Equal to the start when nothing may push. Such a row would also pass if the outline did
        // nothing at all, so it says most beside a near neighbour that does move, as SS 1 and SS 2
        // do from u = 1.5.
        Local out;
        // A row that wants to set the flag after this one has to spell the tolerance out as well,
        // since the values are matched by position; that is why the rows on a split line name
        // kTight.
        float tolerance = kTight;
        // A hero exactly on a split line is on it only where the rock's coordinates add to
        // the hero's without rounding: at the world's origin.
        bool atOriginOnly = false;
    };

    // Takes and returns rock-local positions, so expected values need no turning or shifting by
    // the caller. Being static and free of state, each push starts afresh from the given hero, and
    // the order of calls makes no difference.
    static Local Pushed(RockShape shape, int32_t variant, float heading, const Local& in, const RockPoint& rock)
    {
        // The shape names are shared with the large rocks, so both the outline and the size must
        // say small. Changing one without the other would pair a small outline with the wrong size
        // of rock.
        return RockFrame::Pushed(SmallRockOutlines::Of(shape), RockSize::Small, variant, heading, in, rock);
    }

    // Local (u, v, height above the base); a hero the outline leaves has out == in.
    static const Example kExamples[];
};

// The recurring numbers belong together: a straight wall's middle is at 2.3125 and its faces at
// 0.71075 and 3.91425, each 1.60175 away. The split at 1.02325 is 0.3125 beyond the inner face, so
// in SS 1 a hero at 1.0 goes back to 0.71075 and one at 1.1 goes through to 3.91425. This
// definition has to stand above the test that loops over it, because the class declares the array
// without a size.
const SmallRockOutline::Example SmallRockOutline::kExamples[] = {
    // One straight wall.
    {"SS 1: short of the split, back to the inner face", S::SS, 1, 0, {1.0f, 0, 0}, {0.71075f, 0, 0}},
    {"SS 1: past the split, through to the outer face", S::SS, 1, 0, {1.1f, 0, 0}, {3.91425f, 0, 0}},
    {"SS 1: exactly on the split, the inner face", S::SS, 1, 0, {1.02325f, 0, 0}, {0.71075f, 0, 0}, kTight, true},
    {"SS 2: past the split in the middle part, left", S::SS, 2, 0, {1.5f, 0, 0}, {1.5f, 0, 0}},
    {"SS 1: the same hero goes through", S::SS, 1, 0, {1.5f, 0, 0}, {3.91425f, 0, 0}},
    {"SS 2: onto the post", S::SS, 2, 0, {1.7f, 1.6f, 0}, {0.7167f, 1.6690f, 0}, kLoose},
    {"SS 2: onto the post from 1 above", S::SS, 2, 0, {1.7f, 1.6f, 1}, {1.1521f, 1.6385f, 1.3845f}, kLoose},
    {"SS 2: 2 above the post's reach", S::SS, 2, 0, {1.7f, 1.6f, 2}, {1.7f, 1.6f, 2}},
    {"SS 1: at the box's top still tested", S::SS, 1, 0, {1.0f, 0, 5.0f}, {0.71075f, 0, 5.0f}},
    {"SS 1: above the box", S::SS, 1, 0, {1.0f, 0, 5.01f}, {1.0f, 0, 5.01f}},
    {"SS 1: below the base", S::SS, 1, 0, {1.0f, 0, -0.01f}, {1.0f, 0, -0.01f}},
    {"SS 1: heading -0 is heading 0", S::SS, 1, -0.0f, {1.0f, 0, 0}, {0.71075f, 0, 0}},
    {"SS 1: heading 45 is not solid", S::SS, 1, 45, {1.0f, 0, 0}, {1.0f, 0, 0}},
    {"SS 1: heading 360 is not solid", S::SS, 1, 360, {1.0f, 0, 0}, {1.0f, 0, 0}},
    {"SS: variant 0 is not solid", S::SS, 0, 0, {1.0f, 0, 0}, {1.0f, 0, 0}},
    {"SS: variant 8 is not solid", S::SS, 8, 0, {1.0f, 0, 0}, {1.0f, 0, 0}},

    // Two walls.
    {"DS 1: the +u inner face", S::DS, 1, 0, {1.0f, 0, 0}, {0.71075f, 0, 0}},
    {"DS 1: through the +u wall", S::DS, 1, 0, {1.1f, 0, 0}, {3.91425f, 0, 0}},
    {"DS 1: the -u inner face", S::DS, 1, 0, {-1.0f, 0, 0}, {-0.71075f, 0, 0}},
    {"DS 1: through the -u wall", S::DS, 1, 0, {-1.1f, 0, 0}, {-3.91425f, 0, 0}},
    {"DS 1: on the split, the inner face", S::DS, 1, 0, {1.02325f, 0, 0}, {0.71075f, 0, 0}, kTight, true},
    {"DS 2: on the split, the middle part's window has ended", S::DS, 2, 0, {1.02325f, 0, 0}, {1.02325f, 0, 0}},
    {"DS 5: on the split in an end quarter", S::DS, 5, 0, {1.02325f, 2.5f, 0}, {0.71075f, 2.5f, 0}, kTight, true},
    {"DS 1: the wall reaches the box's edge", S::DS, 1, 0, {1.0f, 3.125f, 0}, {0.71075f, 3.125f, 0}},
    {"DS 1: and no further", S::DS, 1, 0, {1.0f, 3.2f, 0}, {1.0f, 3.2f, 0}},
    {"DS 2: onto the rounded corner", S::DS, 2, 0, {-2.0f, -2.5f, 0}, {-1.32057f, -3.10394f, 0}},
    {"DS 2: onto the rounded corner from 1 above", S::DS, 2, 0, {-2.0f, -2.5f, 1}, {-1.62203f, -2.83598f, 1.33598f}},
    {"DS 2: the corner at (3.125, 1.5)", S::DS, 2, 0, {1.0f, 2.5f, 0}, {0.94054f, 2.52798f, 0}},
    {"DS 2: behind the wall", S::DS, 2, 0, {3.7f, 2.5f, 0}, {3.91425f, 2.5f, 0}},
    {"DS 8: behind the wall, quarter opened", S::DS, 8, 0, {3.7f, 2.5f, 0}, {3.91425f, 2.5f, 0}},
    {"DS 9: onto the cap", S::DS, 9, 0, {3.7f, 2.5f, 0}, {3.89982f, 2.527f, 0}, kLoose},
    {"DS 10: the walled quarter's far face", S::DS, 10, 0, {3.7f, 2.5f, 0}, {3.91425f, 2.5f, 0}},
    {"DS 9: the middle part's far face", S::DS, 9, 0, {3.7f, 2.0f, 0}, {3.91425f, 2.0f, 0}},
    {"DS 15: the middle part's far face", S::DS, 15, 0, {3.7f, 2.0f, 0}, {3.91425f, 2.0f, 0}},
    {"DS 9: onto the cap at (-2.3125, -2.3125)", S::DS, 9, 0, {-1.0f, -3.0f, 0}, {-0.89362f, -3.05572f, 0}},
    {"DS 2: centre inside the wall, left", S::DS, 2, 0, {2.3f, 0, 0}, {2.3f, 0, 0}},
    {"DS 2: leading edge past the split, left", S::DS, 2, 0, {1.1f, 0, 0}, {1.1f, 0, 0}},
    {"DS 5: the middle part's face, not the arc", S::DS, 5, 0, {-1.0f, -1.5f, 0}, {-0.71075f, -1.5f, 0}},
    {"DS 5: past the middle part, the arc", S::DS, 5, 0, {-1.0f, -1.6f, 0}, {-0.71342f, -1.61349f, 0}},
    {"DS 1: heading 45 is not solid", S::DS, 1, 45, {1.0f, 0, 0}, {1.0f, 0, 0}},
    {"DS 1: heading 360 is not solid", S::DS, 1, 360, {1.0f, 0, 0}, {1.0f, 0, 0}},
    {"DS: variant 16 is not solid", S::DS, 16, 0, {1.0f, 0, 0}, {1.0f, 0, 0}},
    {"DS: variant -1 is not solid", S::DS, -1, 0, {1.0f, 0, 0}, {1.0f, 0, 0}},

    // The dead end.
    {"End 14: the end wall's inner face", S::End, 14, 0, {0, 1.0f, 0}, {0, 0.71075f, 0}},
    {"End 14: past the end wall's split, left", S::End, 14, 0, {0, 1.1f, 0}, {0, 1.1f, 0}},
    {"End 1: beside the end wall at 0, left", S::End, 1, 0, {0.921f, 3.1f, 0}, {0.921f, 3.1f, 0}},
    {"End 1: the side face reaches on at 90", S::End, 1, 90, {0.921f, 3.1f, 0}, {0.71075f, 3.1f, 0}},
    {"End 1: and at 180", S::End, 1, 180, {0.921f, 3.1f, 0}, {0.71075f, 3.1f, 0}},
    {"End 1: and at 270", S::End, 1, 270, {0.921f, 3.1f, 0}, {0.71075f, 3.1f, 0}},
    {"End 8: beside the side wall at 0, left", S::End, 8, 0, {-2.905f, 0.76f, 0}, {-2.905f, 0.76f, 0}},
    {"End 8: the end wall reaches on at 90", S::End, 8, 90, {-2.905f, 0.76f, 0}, {-2.905f, 0.71075f, 0}},
    {"End 8: and at 270", S::End, 8, 270, {-2.905f, 0.76f, 0}, {-2.905f, 0.71075f, 0}},
    {"End 1: behind the end wall", S::End, 1, 0, {0, 3.7f, 0}, {0, 3.91425f, 0}},
    {"End 8: behind the end wall", S::End, 8, 0, {0, 3.7f, 0}, {0, 3.91425f, 0}},
    {"End 1: the square back corner", S::End, 1, 0, {3.7f, 2.0f, 0}, {3.91425f, 2.0f, 0}},
    {"End 8: the rounded back corner", S::End, 8, 0, {3.7f, 2.0f, 0}, {3.85421f, 2.03505f, 0}},
    {"End 8: the rounded corner from behind", S::End, 8, 0, {2.5f, 3.5f, 0}, {2.57969f, 3.65937f, 0}},
    {"End 1: square corner, nothing there", S::End, 1, 0, {2.5f, 3.5f, 0}, {2.5f, 3.5f, 0}},
    {"End 1: beyond the square corner", S::End, 1, 0, {3.7f, 3.5f, 0}, {3.91425f, 3.5f, 0}},
    {"End 8: beyond the rounded corner, nothing", S::End, 8, 0, {3.7f, 3.5f, 0}, {3.7f, 3.5f, 0}},
    {"End 2: below the open end", S::End, 2, 0, {3.7f, -3.5f, 0}, {3.91425f, -3.5f, 0}},
    {"End 11: below the open end", S::End, 11, 0, {3.7f, -3.5f, 0}, {3.91425f, -3.5f, 0}},
    {"End 1: below the open end, nothing", S::End, 1, 0, {3.7f, -3.5f, 0}, {3.7f, -3.5f, 0}},
    {"End 12: below the open end, nothing", S::End, 12, 0, {3.7f, -3.5f, 0}, {3.7f, -3.5f, 0}},
    {"End 5: onto the cap", S::End, 5, 0, {3.7f, -2.8f, 0}, {3.82369f, -2.84346f, 0}},
    {"End 13: onto the cap", S::End, 13, 0, {3.7f, -2.8f, 0}, {3.82369f, -2.84346f, 0}},
    {"End 7: the straight side's far face", S::End, 7, 0, {3.7f, -2.8f, 0}, {3.91425f, -2.8f, 0}},
    {"End 2: onto the rounded open corner", S::End, 2, 0, {-2.0f, -2.5f, 0}, {-1.32057f, -3.10394f, 0}},
    {"End 5: onto the cap at (-2.3125, -2.3125)", S::End, 5, 0, {-1.0f, -3.0f, 0}, {-0.89362f, -3.05572f, 0}},
    {"End 14: onto the same cap", S::End, 14, 0, {-1.0f, -3.0f, 0}, {-0.89362f, -3.05572f, 0}},
    {"End 13: that side straight", S::End, 13, 0, {-1.0f, -3.0f, 0}, {-0.71075f, -3.0f, 0}},
    {"End 14: heading 45 is not solid", S::End, 14, 45, {0, 1.0f, 0}, {0, 1.0f, 0}},
    {"End 14: heading 360 is not solid", S::End, 14, 360, {0, 1.0f, 0}, {0, 1.0f, 0}},
    {"End: variant 15 is not solid", S::End, 15, 0, {0, 1.0f, 0}, {0, 1.0f, 0}},

    // The L.
    {"L 1: the x wall's inner face", S::L, 1, 0, {1.0f, 0, 0}, {0.71075f, 0, 0}},
    {"L 1: the inner corner, both faces", S::L, 1, 0, {0.9f, -0.9f, 0}, {0.71075f, -0.71075f, 0}},
    {"L 1: past the split, left", S::L, 1, 0, {1.2f, 0, 0}, {1.2f, 0, 0}},
    {"L 1: the far face", S::L, 1, 0, {3.7f, 1.0f, 0}, {3.91425f, 1.0f, 0}},
    {"L 1: the far face through the corner", S::L, 1, 0, {3.7f, -1.0f, 0}, {3.91425f, -1.0f, 0}},
    {"L 8: the rounded corner", S::L, 8, 0, {3.7f, -2.0f, 0}, {3.85422f, -2.03505f, 0}},
    {"L 2: outside the tile, the guard fails", S::L, 2, 0, {3.2f, 2.0f, 0}, {3.2f, 2.0f, 0}},
    {"L 2: the flared end", S::L, 2, 0, {3.0f, 2.0f, 0}, {2.53946f, 3.84217f, 0}},
    {"L 2: the flared end out of reach 2.5 up", S::L, 2, 0, {3.0f, 2.0f, 2.5f}, {3.0f, 2.0f, 2.5f}},
    {"L 1: a face at any height", S::L, 1, 0, {1.0f, 0, 4.0f}, {0.71075f, 0, 4.0f}},
    {"L 2: the x wall's near face from -2 at 0", S::L, 2, 0, {1.0f, -1.7f, 0}, {0.71075f, -1.7f, 0}},
    {"L 2: only from -1.5 at 90", S::L, 2, 90, {1.0f, -1.7f, 0}, {1.0f, -1.7f, 0}},
    {"L 5: the capped near face at 180 starts at -2", S::L, 5, 180, {1.0f, -2.2f, 0}, {1.0f, -2.2f, 0}},
    {"L 5: and at 0 at -2.3125", S::L, 5, 0, {1.0f, -2.2f, 0}, {0.71075f, -2.2f, 0}},
    {"L: variant 0 is not solid", S::L, 0, 0, {1.0f, 0, 0}, {1.0f, 0, 0}},
    {"L: variant 15 is not solid", S::L, 15, 0, {1.0f, 0, 0}, {1.0f, 0, 0}},
    {"L 1: heading 45 is not solid", S::L, 1, 45, {1.0f, 0, 0}, {1.0f, 0, 0}},

    // The L curved inside.
    {"LCurve 1: the curved face", S::LCurve, 1, 0, {-0.3673f, 0.3673f, 0}, {-0.4127f, 0.4127f, 0}, kLoose},
    {"LCurve 1: 4.25 from the corner, left", S::LCurve, 1, 0, {-0.1198f, 0.1198f, 0}, {-0.1198f, 0.1198f, 0}},
    {"LCurve 1: the curved face from 1 above", S::LCurve, 1, 0, {-0.3673f, 0.3673f, 1}, {-0.4977f, 0.4977f, 0.953f},
     kLoose},
    {"LCurve 1: 4.0 out", S::LCurve, 1, 0, {-0.2966f, 0.2966f, 0}, {-0.4127f, 0.4127f, 0}, kLoose},
    {"LCurve 1: 4.0 out, 1 above, left", S::LCurve, 1, 0, {-0.2966f, 0.2966f, 1}, {-0.2966f, 0.2966f, 1}},
    {"LCurve 1: inside the box only the curve", S::LCurve, 1, 0, {3.0f, 1.0f, 0}, {3.0f, 1.0f, 0}},
    {"LCurve 1: outside the box the far face", S::LCurve, 1, 0, {3.9f, 1.0f, 0}, {3.91425f, 1.0f, 0}},
    {"LCurve 1: past the far face's split, left", S::LCurve, 1, 0, {3.7f, 1.0f, 0}, {3.7f, 1.0f, 0}},
    {"LCurve 2: below the window, left", S::LCurve, 2, 0, {-0.2966f, 0.2966f, 0}, {-0.2966f, 0.2966f, 0}},
    {"LCurve 2: the flared curve", S::LCurve, 2, 0, {-0.1552f, 0.1552f, 0}, {-0.2713f, 0.2713f, 0}, kLoose},
    {"LCurve 5: the capped curve", S::LCurve, 5, 0, {-0.36728f, 0.36728f, 0}, {-0.3774f, 0.3774f, 0}, kLoose},
    {"LCurve 3: the straight stub", S::LCurve, 3, 0, {1.0f, 2.5f, 0}, {0.71075f, 2.5f, 0}},
    {"LCurve 2: the flared end instead", S::LCurve, 2, 0, {1.0f, 2.5f, 0}, {0.9405f, 2.5280f, 0}, kLoose},
    {"LCurve 8: the rounded corner", S::LCurve, 8, 0, {3.0f, -3.0f, 0}, {3.2071f, -3.2071f, 0}, kLoose},
    {"LCurve 1: heading 45 is not solid", S::LCurve, 1, 45, {-0.3673f, 0.3673f, 0}, {-0.3673f, 0.3673f, 0}},

    // The curves.
    {"Curve 2: the inner face", S::Curve, 2, 0, {-0.155f, 0.155f, 0}, {-0.27129f, 0.27129f, 0}},
    {"Curve 2: in no window, left", S::Curve, 2, 0, {0, 0, 0}, {0, 0, 0}},
    {"Curve 3: the stub, the face's guard failing", S::Curve, 3, 0, {0.9f, 2.5f, 0}, {0.71075f, 2.5f, 0}},
    {"Curve 2: no stub", S::Curve, 2, 0, {0.9f, 2.5f, 0}, {0.9f, 2.5f, 0}},
    {"Curve 1: the inner face", S::Curve, 1, 0, {-0.2f, 0.2f, 0}, {-0.41271f, 0.41271f, 0}},
    {"Curve 1: the inner face at 90", S::Curve, 1, 90, {-0.2f, 0.2f, 0}, {-0.41271f, 0.41271f, 0}},
    {"Curve 1: 2 above, out of the window", S::Curve, 1, 0, {-0.2f, 0.2f, 2.0f}, {-0.2f, 0.2f, 2.0f}},
    {"Curve 5: the cap", S::Curve, 5, 0, {-2.5f, -2.4f, 0}, {-3.76398f, -2.98986f, 0}},
    {"Curve 2: the post's bound at 0", S::Curve, 2, 0, {-1.5f, -2.0f, 0}, {-1.5f, -0.71075f, 0}},
    {"Curve 2: strict at 90", S::Curve, 2, 90, {-1.5f, -2.0f, 0}, {-1.5f, -2.0f, 0}},
    {"Curve 2: strict at 180", S::Curve, 2, 180, {-1.5f, -2.0f, 0}, {-1.5f, -2.0f, 0}},
    {"Curve 2: strict at 270", S::Curve, 2, 270, {-1.5f, -2.0f, 0}, {-1.5f, -2.0f, 0}},
    {"Curve: variant 0 is not solid", S::Curve, 0, 0, {-0.2f, 0.2f, 0}, {-0.2f, 0.2f, 0}},
    {"Curve: variant 8 is not solid", S::Curve, 8, 0, {-0.2f, 0.2f, 0}, {-0.2f, 0.2f, 0}},
    {"Curve 1: heading 45 is not solid", S::Curve, 1, 45, {-0.2f, 0.2f, 0}, {-0.2f, 0.2f, 0}},
    {"Curve 1: heading 360 is not solid", S::Curve, 1, 360, {-0.2f, 0.2f, 0}, {-0.2f, 0.2f, 0}},

    // ... with the post.
    {"CurveInner 1: the post", S::CurveInner, 1, 0, {-2.5f, 2.5f, 0}, {-1.41787f, 1.41787f, 0}},
    {"CurveInner 1: 3 above the post, left", S::CurveInner, 1, 0, {-2.5f, 2.5f, 3.0f}, {-2.5f, 2.5f, 3.0f}},
    {"CurveInner 1: the inner face", S::CurveInner, 1, 0, {-0.3f, 0.3f, 0}, {-0.41271f, 0.41271f, 0}},
    {"CurveInner 1: its window ends nearer", S::CurveInner, 1, 0, {-0.2f, 0.2f, 0}, {-0.2f, 0.2f, 0}},
    {"CurveInner 2: the inner face", S::CurveInner, 2, 0, {-0.155f, 0.155f, 0}, {-0.27129f, 0.27129f, 0}},
    {"CurveInner 3: the stub", S::CurveInner, 3, 0, {0.9f, 2.5f, 0}, {0.71075f, 2.5f, 0}},
    {"CurveInner 2: the post's bound at 0", S::CurveInner, 2, 0, {-1.5f, -2.0f, 0}, {-1.5f, -0.71075f, 0}},
    {"CurveInner 2: strict at 90", S::CurveInner, 2, 90, {-1.5f, -2.0f, 0}, {-1.5f, -2.0f, 0}},
    {"CurveInner 2: strict at 270", S::CurveInner, 2, 270, {-1.5f, -2.0f, 0}, {-1.5f, -2.0f, 0}},
    {"CurveInner: variant 8 is not solid", S::CurveInner, 8, 0, {-2.5f, 2.5f, 0}, {-2.5f, 2.5f, 0}},
    {"CurveInner 1: heading 45, not even the post", S::CurveInner, 1, 45, {-2.5f, 2.5f, 0}, {-2.5f, 2.5f, 0}},
    {"CurveInner 1: heading 360, not even the post", S::CurveInner, 1, 360, {-2.5f, 2.5f, 0}, {-2.5f, 2.5f, 0}},

    // The L curved inside with the post.
    {"LCurveInner 1: in no window, left", S::LCurveInner, 1, 0, {0, 0, 0}, {0, 0, 0}},
    {"LCurveInner 1: the curved face", S::LCurveInner, 1, 0, {-0.3f, 0.3f, 0}, {-0.4127f, 0.4127f, 0}, kLoose},
    {"LCurveInner 1: the post", S::LCurveInner, 1, 0, {-2.5f, 2.5f, 0}, {-1.4179f, 1.4179f, 0}, kLoose},
    {"LCurveInner 12: the far face's split, left", S::LCurveInner, 12, 0, {3.6f, 1.0f, 0}, {3.6f, 1.0f, 0}},
    {"LCurveInner 12: the far face", S::LCurveInner, 12, 0, {3.7f, 1.0f, 0}, {3.91425f, 1.0f, 0}},
    {"LCurveInner 2: the end post's bound at 0", S::LCurveInner, 2, 0, {-1.5f, -4.0f, 0}, {-1.5f, -5.53925f, 0}},
    {"LCurveInner 2: strict at 90", S::LCurveInner, 2, 90, {-1.5f, -4.0f, 0}, {-1.5f, -4.0f, 0}},
    {"LCurveInner 2: strict at 180", S::LCurveInner, 2, 180, {-1.5f, -4.0f, 0}, {-1.5f, -4.0f, 0}},
    {"LCurveInner 2: strict at 270", S::LCurveInner, 2, 270, {-1.5f, -4.0f, 0}, {-1.5f, -4.0f, 0}},
    {"LCurveInner 1: heading 45 is not solid", S::LCurveInner, 1, 45, {-0.3f, 0.3f, 0}, {-0.3f, 0.3f, 0}},
    {"LCurveInner 1: heading 360 is not solid", S::LCurveInner, 1, 360, {-2.5f, 2.5f, 0}, {-2.5f, 2.5f, 0}},
    {"LCurveInner: variant 0 is not solid", S::LCurveInner, 0, 0, {-2.5f, 2.5f, 0}, {-2.5f, 2.5f, 0}},
    {"LCurveInner: variant 15 is not solid", S::LCurveInner, 15, 0, {-2.5f, 2.5f, 0}, {-2.5f, 2.5f, 0}},
};

TEST_F(SmallRockOutline, WorkedExamplesPutTheHeroWhereTheTableSays)
{
    // The bounds some headings compare strictly are met exactly only where the rock's
    // coordinates add to the hero's without rounding: both places do.
    const RockPoint rocks[] = {{0, 0, 0}, {40.0f, 0, -24.0f}, {-24.0f, 2.5f, 40.0f}};
    // Each row runs at each rock place on its own, and failures do not stop the loops, so one run
    // reports every row that is off. A row failing only away from the origin points to the rock's
    // position, not to the outline's numbers.
    for (const Example& e : kExamples)
        for (const RockPoint& rock : rocks) {
            // Near 40 floats are about 4e-6 apart, so 1.02325 added to the rock's coordinate may
            // land on either side of the split, and SS 1 would then answer 0.71075 or 3.91425 by
            // chance. Flagged rows therefore run only for the first rock.
            if (e.atOriginOnly && (rock.x != 0 || rock.z != 0))
                continue;
            // Lives for one pass of the inner loop, so a failure carries just its own row. The x
            // alone is enough to name the rock, as the three places have different ones; a new
            // place should keep that so.
            SCOPED_TRACE(std::string(e.what) + " at x " + std::to_string(rock.x));
            const Local out = Pushed(e.shape, e.variant, e.heading, e.in, rock);
            // A result that is not a number fails here too, since no comparison with the tolerance
            // holds for it.
            EXPECT_NEAR(out.u, e.out.u, e.tolerance);
            // Flat faces across u must leave v alone, while round parts move both. The rows for
            // caps, posts and corners are the ones where this differs from the start.
            EXPECT_NEAR(out.v, e.out.v, e.tolerance);
            // The height matters because round parts push in three dimensions. In DS 2 both
            // rounded corner rows end about 2.41425 from the point (-3.125, -1.5) at the base: a
            // hero from height 0 stays at 0, and one from 1 above is lifted to 1.33598. The curved
            // inner face draws the hero towards its centre instead, so LCurve 1 lowers him from 1
            // to 0.953.
            EXPECT_NEAR(out.y, e.out.y, e.tolerance);
        }
}

// Every variant of End and L pushes a hero in the inner corner off both faces it
// presses on: (1, 1) off the End's side and end walls, (0.9, -0.9) off the L's walls.
TEST_F(SmallRockOutline, InnerCornersHoldInEveryVariant)
{
    // Runs over all the solid variants of the End; the table has 15 as not solid.
    for (int32_t variant = 1; variant <= 14; ++variant) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        // Both coordinates are 0.28925 past the inner faces and short of the splits at 1.02325, so
        // each wall sends the hero back on its own axis. A start beyond a split would test
        // something else, as End 14 leaves a hero at v = 1.1 where he is.
        const Local end = Pushed(S::End, variant, 0, {1.0f, 1.0f, 0}, {});
        EXPECT_NEAR(end.u, 0.71075f, kTight);
        // Checked apart from u because an outline that stopped after its first push would get u
        // right and leave v at 1.0, still pressed into the end wall.
        EXPECT_NEAR(end.v, 0.71075f, kTight);
    }
    // Variant 8 has a rounded outer corner, as its row in the table shows, yet the inner corner
    // has to answer exactly as in variant 1.
    for (const int32_t variant : {1, 8}) {
        // The L's second wall lies on the negative v side, so the corner is at (+u, -v) and the
        // start takes a negative v. At 0.9 the hero is 0.18925 past each face, well short of the
        // splits.
        const Local l = Pushed(S::L, variant, 0, {0.9f, -0.9f, 0}, {});
        EXPECT_NEAR(l.u, 0.71075f, kTight);
        // The sign is the point here: the hero must come back towards the middle of the tile, from
        // -0.9 up to -0.71075, not be moved further out.
        EXPECT_NEAR(l.v, -0.71075f, kTight);
    }
}

// The End's open-end examples for every variant: below the open end only the opened
// sides' far faces reach; beside it the caps of 5, 6, 12 and 13, the straight or
// opened sides' far faces elsewhere.
TEST_F(SmallRockOutline, TheEndsOpenEndPerVariant)
{
    // The open end repeats after seven variants: 2 to 4 match 9 to 11, 5 and 6 match 12 and 13,
    // and 1 and 7 match 8 and 14. What differs between the halves, such as the rounded back corner
    // of 8, does not show at these two starts.
    for (int32_t variant = 1; variant <= 14; ++variant) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        // Opened and capped share no variant. 1, 7, 8 and 14 are neither, and they are the ones
        // that answer differently at the two starts: nothing below the end, the far face beside
        // it.
        const bool opened = (variant >= 2 && variant <= 4) || (variant >= 9 && variant <= 11);
        // At v = -3.5 the hero is past the tile's edge at 3.125, so only a far face that runs on
        // beyond the edge can still reach him.
        const Local below = Pushed(S::End, variant, 0, {3.7f, -3.5f, 0}, {});
        // For the variants that are not opened, 3.7 is the start itself, so this checks that no
        // face pushed the hero sideways.
        EXPECT_NEAR(below.u, opened ? 3.91425f : 3.7f, kTight);
        const bool capped = variant == 5 || variant == 6 || variant == 12 || variant == 13;
        // Now at v = -2.8, inside the tile's edge but past the cap's centre at -2.3125, where a
        // capped side has turned round and a straight one is still flat.
        const Local beside = Pushed(S::End, variant, 0, {3.7f, -2.8f, 0}, {});
        // The cap pushes straight away from (2.3125, -2.3125) out to 1.60175, the same distance as
        // from a wall's middle to its face. The start is 1.3875 and -0.4875 from that centre,
        // 1.47065 in all; stretched to 1.60175 the offset in u becomes 1.51119, which gives
        // 3.82369.
        EXPECT_NEAR(beside.u, capped ? 3.82369f : 3.91425f, kTight);
        // The same stretch takes the offset in v from -0.4875 to -0.53096, hence -2.84346. A flat
        // far face pushes only across the wall, so elsewhere v has to stay at -2.8.
        EXPECT_NEAR(beside.v, capped ? -2.84346f : -2.8f, kTight);
    }
}

}  // namespace
