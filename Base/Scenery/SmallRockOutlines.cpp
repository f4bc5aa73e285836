#include "Base/Scenery/SmallRockOutlines.h"

#include <array>
#include <string_view>

// The tables' names are the shapes' names, as in the other size's outlines.
namespace SmallRockOutlines {
namespace {

using SceneryContent::RockShape;

// The tile corner the curved walls bend about.
constexpr std::array<float, 2> kRingCentre{-3.125f, 3.125f};

// One wall at +u. 1: the whole side; 2 to 4: posts at one or both ends; 5 to 7: caps.
// In the middle part of 2 to 7 a hero whose leading edge passed the split line stays.
constexpr std::string_view kSs[] = {
    "1 | all | if | u+r > 2, u-r < 2.625, -3.125 <= v <= 3.125, u+r <= 2.3125 | u := 0.71075",
    "1 | all | elif | u+r > 2, u-r < 2.625, -3.125 <= v <= 3.125 | u := 3.91425",

    "2-4 | all | if | 2 < u+r < 2.3125, -1.5 <= v <= 1.5 | u := 0.71075",
    "2-4 | all | gate | u+r > 2, u < 3.125 | none",
    "2,4 | all | held if | v > 1.5 | out 3.125 1.5 2.41425",
    "4 | all | held if | -3.125 <= v < -1.5, u+r <= 2.3125 | u := 0.71075",
    "4 | all | held if | -3.125 <= v < -1.5, 2.3125 < u-r < 2.625 | u := 3.91425",
    "2,3 | all | held if | v < -1.5 | out 3.125 -1.5 2.41425",
    "3 | all | held if | 1.5 < v <= 3.125, 2 < u+r <= 2.3125 | u := 0.71075",
    "3 | all | held if | 1.5 < v <= 3.125, 2.3125 < u-r < 2.625 | u := 3.91425",
    "2-4 | all | failed if | 2.3125 < u-r <= 2.625, -3.125 <= v <= 3.125 | u := 3.91425",

    "5-7 | all | if | 2 < u+r < 2.3125, -2.3125 <= v <= 2.3125 | u := 0.71075",
    "5-7 | all | gate | u+r >= 2, u-r <= 3.125 | none",
    "5,7 | all | held if | v > 2.3125 | out 2.3125 2.3125 1.60175",
    "7 | all | held if | -3.125 <= v < -2.3125, 2 < u+r < 2.3125 | u := 0.71075",
    "7 | all | held if | -3.125 <= v < -2.3125, 2.3125 < u-r < 2.625 | u := 3.91425",
    "5,6 | all | held if | v < -2.3125 | out 2.3125 -2.3125 1.60175",
    "6 | all | held if | 2.3125 < v <= 3.125, 2 < u+r < 2.3125 | u := 0.71075",
    "6 | all | held if | 2.3125 < v <= 3.125, 2.3125 < u-r < 2.625 | u := 3.91425",
    "5-7 | all | if | 2.3125 < u-r < 2.625, -2.3125 <= v <= 2.3125 | u := 3.91425",
};

// Two walls, at +u and -u, a corridor 4 wide between. 1: whole sides; 2 to 8: end
// quarters opened by a rounded corner on the tile's edge; 9 to 15: end quarters capped
// (which quarters: see the variant lists of each row).
constexpr std::string_view kDs[] = {
    "1 | all | if | -3.125 <= v <= 3.125, u-r < -2, u+r > -2.625, u-r >= -2.3125 | u := -0.71075",
    "1 | all | elif | -3.125 <= v <= 3.125, u-r < -2, u+r > -2.625 | u := -3.91425",
    "1 | all | elif | -3.125 <= v <= 3.125, u+r > 2, u-r < 2.625, u+r <= 2.3125 | u := 0.71075",
    "1 | all | elif | -3.125 <= v <= 3.125, u+r > 2, u-r < 2.625 | u := 3.91425",

    "2-8 | all | if | 2 < u+r < 2.3125, -1.5 <= v <= 1.5 | u := 0.71075",
    "2-8 | all | if | -2.3125 < u-r < -2, -1.5 <= v <= 1.5 | u := -0.71075",
    "2-8 | all | gate | u+r > 2, u <= 3.125 or u-r < -2, u >= -3.125 | none",
    "2,3,5 | all | held if | u-r < -2, v < -1.5 | out -3.125 -1.5 2.41425",
    "2,3,6 | all | held if | u+r > 2, v < -1.5 | out 3.125 -1.5 2.41425",
    "2,4,7 | all | held if | u-r < -2, v > 1.5 | out -3.125 1.5 2.41425",
    "2,4,8 | all | held if | u+r > 2, v > 1.5 | out 3.125 1.5 2.41425",
    "4,6,7,8 | all | held if | -3.125 <= v < -1.5, -2.3125 <= u-r < -2 | u := -0.71075",
    "4,5,7,8 | all | held if | -3.125 <= v < -1.5, 2 < u+r <= 2.3125 | u := 0.71075",
    "3,5,6,8 | all | held if | 1.5 < v <= 3.125, -2.3125 <= u-r < -2 | u := -0.71075",
    "3,5,6,7 | all | held if | 1.5 < v <= 3.125, 2 < u+r <= 2.3125 | u := 0.71075",
    "2-8 | all | failed if | 2.3125 < u-r <= 2.625, -3.125 <= v <= 3.125 | u := 3.91425",
    "2-8 | all | failed elif | -2.625 <= u+r < -2.3125, -3.125 <= v <= 3.125 | u := -3.91425",

    "9-15 | all | if | 2 < u+r < 2.3125, -2.3125 <= v <= 2.3125 | u := 0.71075",
    "9-15 | all | if | -2.3125 < u-r < -2, -2.3125 <= v <= 2.3125 | u := -0.71075",
    "9-15 | all | gate | u+r > 2, u-r <= 3.125 or u-r < -2, u+r >= -3.125 | none",
    "9,10,12 | all | held if | u-r < -2, v < -2.3125 | out -2.3125 -2.3125 1.60175",
    "9,10,13 | all | held if | u+r > 2, v < -2.3125 | out 2.3125 -2.3125 1.60175",
    "9,11,14 | all | held if | u-r < -2, v > 2.3125 | out -2.3125 2.3125 1.60175",
    "9,11,15 | all | held if | u+r > 2, v > 2.3125 | out 2.3125 2.3125 1.60175",
    "11,13,14,15 | all | held if | -3.125 <= v < -2.3125, -2.3125 <= u-r < -2 | u := -0.71075",
    "11,13,14,15 | all | held if | -3.125 <= v < -2.3125, -2.625 < u+r < -2.3125 | u := -3.91425",
    "11,12,14,15 | all | held if | -3.125 <= v < -2.3125, 2 < u+r <= 2.3125 | u := 0.71075",
    "11,12,14,15 | all | held if | -3.125 <= v < -2.3125, 2.3125 < u-r < 2.625 | u := 3.91425",
    "10,12,13,15 | all | held if | 2.3125 < v <= 3.125, -2.3125 <= u-r < -2 | u := -0.71075",
    "10,12,13,15 | all | held if | 2.3125 < v <= 3.125, -2.625 < u+r < -2.3125 | u := -3.91425",
    "10,12,13,14 | all | held if | 2.3125 < v <= 3.125, 2 < u+r <= 2.3125 | u := 0.71075",
    "10,12,13,14 | all | held if | 2.3125 < v <= 3.125, 2.3125 < u-r < 2.625 | u := 3.91425",
    "9-15 | all | if | 2.3125 < u-r <= 2.625, -2.3125 <= v <= 2.3125 | u := 3.91425",
    "9-15 | all | if | -2.625 <= u+r < -2.3125, -2.3125 <= v <= 2.3125 | u := -3.91425",
};

// A dead end: side walls at +u and -u, the end wall at +v, open towards -v. First the
// open end (straight, opened or capped sides), then the back: square corners for 1 to
// 7, rounded for 8 to 14. The straight sides' inner faces reach the end wall's corners
// only at 90, 180 and 270; at 0 they stop at v = 2 and the end wall's at u = +-2.
constexpr std::string_view kEnd[] = {
    "1,8 | 0 | if | -3.125 <= v <= 2, -2.3125 < u-r < -2 | u := -0.71075",
    "1,8 | 0 | if | -3.125 <= v <= 2, 2 < u+r < 2.3125 | u := 0.71075",
    "1,8 | 0 | if | -2 <= u <= 2, 2 < v+r < 2.3125 | v := 0.71075",
    "1,8 | 90,180,270 | if | -3.125 <= v <= 3.125, -2.3125 < u-r < -2 | u := -0.71075",
    "1,8 | 90,180,270 | if | -3.125 <= v <= 3.125, 2 < u+r < 2.3125 | u := 0.71075",
    "1,8 | 90,180,270 | if | -3.125 <= u <= 3.125, 2 < v+r < 2.3125 | v := 0.71075",
    "1,8 | all | if | -3.125 <= v <= 0, 2.3125 < u-r <= 2.625 | u := 3.91425",
    "1,8 | all | if | -3.125 <= v <= 0, -2.625 <= u+r < -2.3125 | u := -3.91425",

    "2-4,9-11 | all | if | -1.5 <= v <= 1.5, -2.3125 < u-r < -2 | u := -0.71075",
    "2-4,9-11 | all | if | -1.5 <= v <= 1.5, 2 < u+r < 2.3125 | u := 0.71075",
    "2-4,9-11 | all | if | -3.125 <= u <= 3.125, 2 < v+r < 2.3125 | v := 0.71075",
    "2-4,9-11 | all | gate | u+r > 2, u <= 3.125 or u-r < -2, u >= -3.125 | none",
    "2,4,9,11 | all | held if | u-r < -2, v < -1.5 | out -3.125 -1.5 2.41425",
    "2,3,9,10 | all | held if | u+r > 2, v < -1.5 | out 3.125 -1.5 2.41425",
    "3,10 | all | held if | -3.125 <= v < -1.5, -2.3125 <= u-r < -2 | u := -0.71075",
    "4,11 | all | held if | -3.125 <= v < -1.5, 2 < u+r <= 2.3125 | u := 0.71075",
    "2-4,9-11 | all | if | -3.825 <= v <= 0, 2.3125 < u-r <= 2.625 | u := 3.91425",
    "2-4,9-11 | all | if | -3.825 <= v <= 0, -2.625 <= u+r < -2.3125 | u := -3.91425",

    "5-7,12-14 | all | if | -2.3125 <= v <= 2.3125, 2 < u+r < 2.3125 | u := 0.71075",
    "5-7,12-14 | all | if | -2.3125 <= v <= 2.3125, -2.3125 < u-r < -2 | u := -0.71075",
    "5-7,12-14 | all | if | -3.125 <= u <= 3.125, 2 < v+r < 2.3125 | v := 0.71075",
    "5-7,12-14 | all | gate | u+r > 2, u-r <= 3.125 or u-r < -2, u+r >= -3.125 | none",
    "5,7,12,14 | all | held if | u-r < -2, v < -2.3125 | out -2.3125 -2.3125 1.60175",
    "5,6,12,13 | all | held if | u+r > 2, v < -2.3125 | out 2.3125 -2.3125 1.60175",
    "6,13 | all | if | -3.125 <= v < -2.3125, -2.3125 <= u-r < -2 | u := -0.71075",
    "6,13 | all | if | -3.125 <= v < -2.3125, -2.625 < u+r < -2.3125 | u := -3.91425",
    "7,14 | all | if | -3.125 <= v < -2.3125, 2 < u+r <= 2.3125 | u := 0.71075",
    "7,14 | all | if | -3.125 <= v < -2.3125, 2.3125 < u-r < 2.625 | u := 3.91425",
    "5-7,12-14 | all | if | -2.3125 <= v <= 0, 2.3125 < u-r <= 2.625 | u := 3.91425",
    "5-7,12-14 | all | if | -2.3125 <= v <= 0, -2.625 <= u+r < -2.3125 | u := -3.91425",

    "1-7 | all | if | 0 <= v <= 3.825, 2.3125 < u-r < 2.625 | u := 3.91425",
    "1-7 | all | if | 0 <= v <= 3.825, -2.625 < u+r < -2.3125 | u := -3.91425",
    "1-7 | all | if | -3.825 <= u <= 3.825, 2.3125 < v-r < 2.625 | v := 3.91425",

    "8-14 | all | if | 0 <= v <= 1.5, 2.3125 < u-r < 2.625 | u := 3.91425",
    "8-14 | all | if | 0 <= v <= 1.5, -2.625 < u+r < -2.3125 | u := -3.91425",
    "8-14 | all | if | -1.5 <= u <= 1.5, 2.3125 < v-r < 2.625 | v := 3.91425",
    "8-14 | all | if | u < -1.5, v > 1.5 | out -1.5 1.5 2.41425",
    "8-14 | all | if | u > 1.5, v > 1.5 | out 1.5 1.5 2.41425",
};

// An L: the wall at +u (faces 2 and 2.625) and the wall at -v (faces -2 and -2.625)
// meeting at the corner (2.625, -2.625). First the far ends (straight, flared by a post
// on the tile's edge, or capped), then the outer corner: square for 1 to 7, rounded
// for 8 to 14. The flared near faces run on to 1.5 only at heading 0; the capped ones
// stop short of the inner corner at 180 and 270.
constexpr std::string_view kLEnds[] = {
    "1,8 | all | if | -2 <= v <= 3.125, 2 < u+r < 2.3125 | u := 0.71075",
    "1,8 | all | if | -3.125 <= u <= 2, -2.3125 < v-r < -2 | v := -0.71075",
    "1,8 | all | if | 0 <= v <= 3.125, 2.3125 < u-r <= 2.625 | u := 3.91425",
    "1,8 | all | if | -3.125 <= u <= 0, -2.625 <= v+r < -2.3125 | v := -3.91425",

    "2-4,9-11 | 0 | if | -2 <= v <= 1.5, 2 < u+r < 2.3125 | u := 0.71075",
    "2-4,9-11 | 0 | if | -1.5 <= u <= 2, -2.3125 < v-r < -2 | v := -0.71075",
    "2-4,9-11 | 90,180,270 | if | -1.5 <= v <= 1.5, 2 < u+r < 2.3125 | u := 0.71075",
    "2-4,9-11 | 90,180,270 | if | -1.5 <= u <= 1.5, -2.3125 < v-r < -2 | v := -0.71075",
    "2-4,9-11 | all | gate | u+r > 2, u <= 3.125 or v-r < -2, v >= -3.125 | none",
    "2,3,9,10 | all | held if | v-r < -2, u < -1.5 | out -1.5 -3.125 2.41425",
    "2,4,9,11 | all | held if | u+r > 2, v > 1.5 | out 3.125 1.5 2.41425",
    "3,10 | all | held if | 1.5 < v <= 3.125, 2 < u+r <= 2.3125 | u := 0.71075",
    "4,11 | all | held if | -3.125 <= u < -1.5, -2.3125 <= v-r < -2 | v := -0.71075",
    "2-4,9-11 | all | if | 0 <= v <= 3.6, 2.3125 < u-r <= 2.625 | u := 3.91425",
    "2-4,9-11 | all | if | -3.6 <= u <= 0, -2.625 <= v+r < -2.3125 | v := -3.91425",

    "5-7,12-14 | 0,90 | if | -2.3125 <= v <= 2.3125, 2 < u+r < 2.3125 | u := 0.71075",
    "5-7,12-14 | 0,90 | if | -2.3125 <= u <= 2.3125, -2.3125 < v-r < -2 | v := -0.71075",
    "5-7,12-14 | 180,270 | if | -2 <= v <= 2.3125, 2 < u+r < 2.3125 | u := 0.71075",
    "5-7,12-14 | 180,270 | if | -2.3125 <= u <= 2, -2.3125 < v-r < -2 | v := -0.71075",
    "5-7,12-14 | all | gate | u+r > 2, u-r <= 3.125 or v-r < -2, v+r >= -3.125 | none",
    "5,6,12,13 | all | held if | v-r < -2, u < -2.3125 | out -2.3125 -2.3125 1.60175",
    "5,7,12,14 | all | held if | u+r > 2, v > 2.3125 | out 2.3125 2.3125 1.60175",
    "6,13 | all | if | 2.3125 < v <= 3.125, 2 < u+r <= 2.3125 | u := 0.71075",
    "6,13 | all | if | 2.3125 < v <= 3.125, 2.3125 < u-r < 2.625 | u := 3.91425",
    "7,14 | all | if | -3.125 <= u < -2.3125, -2.3125 <= v-r < -2 | v := -0.71075",
    "7,14 | all | if | -3.125 <= u < -2.3125, -2.625 < v+r < -2.3125 | v := -3.91425",
    "5-7,12-14 | all | if | 0 <= v <= 2.3125, 2.3125 < u-r <= 2.625 | u := 3.91425",
    "5-7,12-14 | all | if | -2.3125 <= u <= 0, -2.625 <= v+r < -2.3125 | v := -3.91425",
};

constexpr std::string_view kLCorner[] = {
    "1-7 | all | if | -3.6 <= v <= 0, 2.3125 < u-r < 2.625 | u := 3.91425",
    "1-7 | all | if | 0 <= u <= 3.6, -2.625 < v+r < -2.3125 | v := -3.91425",
    "8-14 | all | if | -1.5 <= v <= 0, 2.3125 < u-r < 2.625 | u := 3.91425",
    "8-14 | all | if | 0 <= u <= 1.5, -2.625 < v+r < -2.3125 | v := -3.91425",
    "8-14 | all | if | u > 1.5, v < -1.5 | out 1.5 -1.5 2.41425",
};

// The curved outlines' outer corner: the far faces split at 2.525, so their windows are
// 0.1 deep.
constexpr std::string_view kLCurveCorner[] = {
    "1-7 | all | if | 2.525 < u-r < 2.625, -3.825 <= v <= 0 | u := 3.91425",
    "1-7 | all | if | -2.625 < v+r < -2.525, 0 <= u <= 3.825 | v := -3.91425",
    "8-14 | all | if | 2.525 < u-r < 2.625, -1.5 <= v <= 0 | u := 3.91425",
    "8-14 | all | if | -2.625 < v+r < -2.525, 0 <= u <= 1.5 | v := -3.91425",
    "8-14 | all | if | u > 1.5, v < -1.5 | out 1.5 -1.5 2.41425",
};

// The quarter ring about the tile corner: an inner face kept from the corner's side, an
// outer face from beyond; the two are alternatives on the one distance from the corner.
// 1: faces 5.125 and 5.75; 2 to 4: 5.325 and 5.925 inside a box shrunk by 1.125;
// 5 to 7: 5.175 and 5.8 inside a box shrunk by 0.6125.
constexpr std::string_view kCurveRing[] = {
    "1 | all | if | 3.83575 < d0 < 4.14825; -3.125 <= u <= 3.125, -3.125 <= v <= 3.125 | ring -3.125 3.125 3.83575",
    "1 | all | elif | 6.72675 < d0 < 7.03925; -3.125 <= u <= 4.425, -4.425 <= v <= 3.125 | ring -3.125 3.125 7.03925",
    "2-4 | all | if | 4.03575 < d0 < 4.33575; -2 <= u <= 2, -2 <= v <= 2 | ring -3.125 3.125 4.03575",
    "2-4 | all | elif | 6.91425 < d0 < 7.21425; -1.5 <= u <= 4.425, -4.425 <= v <= 1.5 | ring -3.125 3.125 7.21425",
    "5-7 | all | if | 3.88575 < d0 < 4.21075; -2.5125 <= u <= 2.5125, -2.5125 <= v <= 2.5125 | ring -3.125 3.125 3.88575",
    "5-7 | all | elif | 6.78925 < d0 < 7.08925; -2.3125 <= u <= 4.425, -4.425 <= v <= 2.3125 | ring -3.125 3.125 7.08925",
};

// The same ring with a post of face radius 1.125 on the corner, and in 1 a narrower
// split: the post is the middle alternative.
constexpr std::string_view kCurveInnerRing[] = {
    "1 | all | if | 3.83575 < d0 < 4.11075; -3.125 <= u <= 3.125, -3.125 <= v <= 3.125 | ring -3.125 3.125 3.83575",
    "1 | all | elif | d0 < 2.41425; -3.125 <= u <= 3.125, -3.125 <= v <= 3.125 | ring -3.125 3.125 2.41425",
    "1 | all | elif | 6.68925 < d0 < 7.03925; -3.125 <= u <= 4.425, -4.425 <= v <= 3.125 | ring -3.125 3.125 7.03925",
    "2-4 | all | if | 4.03575 < d0 < 4.33575; -2 <= u <= 2, -2 <= v <= 2 | ring -3.125 3.125 4.03575",
    "2-4 | all | elif | d0 < 2.41425; -3.125 <= u <= 3.125, -3.125 <= v <= 3.125 | ring -3.125 3.125 2.41425",
    "2-4 | all | elif | 6.91425 < d0 < 7.21425; -1.5 <= u <= 4.425, -4.425 <= v <= 1.5 | ring -3.125 3.125 7.21425",
    "5-7 | all | if | 3.88575 < d0 < 4.21075; -2.5125 <= u <= 2.5125, -2.5125 <= v <= 2.5125 | ring -3.125 3.125 3.88575",
    "5-7 | all | elif | d0 < 2.41425; -3.125 <= u <= 3.125, -3.125 <= v <= 3.125 | ring -3.125 3.125 2.41425",
    "5-7 | all | elif | 6.78925 < d0 < 7.08925; -2.3125 <= u <= 4.425, -4.425 <= v <= 2.3125 | ring -3.125 3.125 7.08925",
};

// The curves' ends: posts on the tile's edges or stubs running on for 2 to 4, caps or
// stubs for 5 to 7. At 90, 180 and 270 the post group compares strictly, as the cap
// group does at every heading.
constexpr std::string_view kCurveEnds[] = {
    "2-4 | 0 | gate | u+r >= 2, u-r <= 3.125 or v-r <= -2, v+r >= -3.125 | none",
    "2,3 | 0 | held if | v-r <= -2, u <= -1.5 | out -1.5 -3.125 2.41425",
    "2,4 | 0 | held if | u+r >= 2, v >= 1.5 | out 3.125 1.5 2.41425",
    "3 | 0 | held if | 1.5 <= v <= 3.125, 2 <= u+r <= 2.3125 | u := 0.71075",
    "3 | 0 | held elif | 1.5 <= v <= 3.125, 2.3125 <= u-r <= 2.625 | u := 3.91425",
    "4 | 0 | held if | -3.125 <= u <= -1.5, -2.3125 <= v-r <= -2 | v := -0.71075",
    "4 | 0 | held elif | -3.125 <= u <= -1.5, -2.625 <= v+r <= -2.3125 | v := -3.91425",
    "2-4 | 90,180,270 | gate | u+r > 2, u-r <= 3.125 or v-r < -2, v+r >= -3.125 | none",
    "2,3 | 90,180,270 | held if | v-r < -2, u < -1.5 | out -1.5 -3.125 2.41425",
    "2,4 | 90,180,270 | held if | u+r > 2, v > 1.5 | out 3.125 1.5 2.41425",
    "3 | 90,180,270 | held if | 1.5 < v <= 3.125, 2 < u+r <= 2.3125 | u := 0.71075",
    "3 | 90,180,270 | held elif | 1.5 < v <= 3.125, 2.3125 < u-r <= 2.625 | u := 3.91425",
    "4 | 90,180,270 | held if | -3.125 <= u < -1.5, -2.3125 <= v-r < -2 | v := -0.71075",
    "4 | 90,180,270 | held elif | -3.125 <= u < -1.5, -2.625 <= v+r < -2.3125 | v := -3.91425",

    "5-7 | all | gate | u+r > 2, u-r <= 3.125 or v-r < -2, v+r >= -3.125 | none",
    "5,6 | all | held if | v-r < -2, u < -2.3125 | out -2.3125 -2.3125 1.60175",
    "5,7 | all | held if | u+r > 2, v > 2.3125 | out 2.3125 2.3125 1.60175",
    "6 | all | held if | 2.3125 < v <= 3.125, 2 < u+r <= 2.3125 | u := 0.71075",
    "6 | all | held elif | 2.3125 < v <= 3.125, 2.3125 < u-r <= 2.625 | u := 3.91425",
    "7 | all | held if | -3.125 <= u < -2.3125, -2.3125 <= v-r < -2 | v := -0.71075",
    "7 | all | held elif | -3.125 <= u < -2.3125, -2.625 <= v+r < -2.3125 | v := -3.91425",
};

// The L with its inside a concave quarter ring about the tile corner, the L's two
// straight far faces outside. In 1 and 8 the ring holds a hero inside the tile and the
// far faces one outside it.
constexpr std::string_view kLCurveEnds[] = {
    "1,8 | all | gate | -3.125 <= u <= 3.125, -3.125 <= v <= 3.125 | none",
    "1,8 | all | held if | 3.83575 < d0 < 4.11075 | ring -3.125 3.125 3.83575",
    "1,8 | all | failed if | 0 <= v <= 3.125, 2.525 < u-r <= 2.625 | u := 3.91425",
    "1,8 | all | failed if | -3.125 <= u <= 0, -2.625 <= v+r < -2.525 | v := -3.91425",

    "2-4,9-11 | all | if | 4.03575 < d0 < 4.27325; -2 <= u <= 2, -2 <= v <= 2 | ring -3.125 3.125 4.03575",
    "2-4,9-11 | all | gate | u+r >= 2, u-r <= 3.125 or v-r <= -2, v+r >= -3.125 | none",
    "2,3,9,10 | all | held if | v-r <= -2, u <= -1.5 | out -1.5 -3.125 2.41425",
    "2,4,9,11 | all | held if | u+r >= 2, v >= 1.5 | out 3.125 1.5 2.41425",
    "3,10 | all | held if | 1.5 <= v <= 3.125, 2 <= u+r <= 2.3125 | u := 0.71075",
    "3,10 | all | held if | 1.5 <= v <= 3.125, 2.3125 <= u-r <= 2.625 | u := 3.91425",
    "4,11 | all | held if | -3.125 <= u <= -1.5, -2.3125 <= v-r <= -2 | v := -0.71075",
    "4,11 | all | held if | -3.125 <= u <= -1.5, -2.625 <= v+r <= -2.3125 | v := -3.91425",
    "2-4,9-11 | all | if | 0 <= v <= 3.825, 2.3125 < u-r <= 2.625 | u := 3.91425",
    "2-4,9-11 | all | if | -3.825 <= u <= 0, -2.625 <= v+r < -2.3125 | v := -3.91425",

    // 3.8857503: the capped ring's face computed in single precision, one unit above
    // the float nearest to 3.88575.
    "5-7,12-14 | all | if | 3.8857503 < d0 < 4.21075; -2.5125 <= u <= 2.5125, -2.5125 <= v <= 2.5125 "
    "| ring -3.125 3.125 3.8857503",
    "5-7,12-14 | all | gate | u+r > 2, u-r <= 3.125 or v-r < -2, v+r >= -3.125 | none",
    "5,6,12,13 | all | held if | v-r < -2, u < -2.3125 | out -2.3125 -2.3125 1.60175",
    "5,7,12,14 | all | held if | u+r > 2, v > 2.3125 | out 2.3125 2.3125 1.60175",
    "6,13 | all | if | 2.3125 < v <= 3.125, 2 < u+r <= 2.3125 | u := 0.71075",
    "6,13 | all | if | 2.3125 < v <= 3.125, 2.3125 < u-r <= 2.625 | u := 3.91425",
    "7,14 | all | if | -3.125 <= u < -2.3125, -2.3125 <= v-r < -2 | v := -0.71075",
    "7,14 | all | if | -3.125 <= u < -2.3125, -2.625 <= v+r < -2.3125 | v := -3.91425",
    "5-7,12-14 | all | if | 0 <= v <= 2.3125, 2.3125 < u-r <= 2.625 | u := 3.91425",
    "5-7,12-14 | all | if | -2.3125 <= u <= 0, -2.625 <= v+r < -2.3125 | v := -3.91425",
};

// The LCurve's ring with a post on the tile corner. In 2 to 4 and 9 to 11 four bounds
// of the end posts and stubs are strict at 90, 180 and 270.
constexpr std::string_view kLCurveInnerEnds[] = {
    "1,8 | all | gate | -3.125 <= u <= 3.125, -3.125 <= v <= 3.125 | none",
    "1,8 | all | held if | 3.83575 < d0 < 4.11075 | ring -3.125 3.125 3.83575",
    "1,8 | all | held elif | d0 < 2.41425 | ring -3.125 3.125 2.41425",
    "1,8 | all | failed if | 2.525 < u-r <= 2.625, 0 <= v <= 3.125 | u := 3.91425",
    "1,8 | all | failed if | -2.625 <= v+r < -2.525, -3.125 <= u <= 0 | v := -3.91425",

    "2-4,9-11 | all | if | 4.03575 < d0 < 4.27325; -2 <= u <= 2, -2 <= v <= 2 | ring -3.125 3.125 4.03575",
    "2-4,9-11 | all | elif | d0 < 2.41425; -3.125 <= u <= 3.125, -3.125 <= v <= 3.125 | ring -3.125 3.125 2.41425",
    "2-4,9-11 | all | gate | u+r >= 2, u-r <= 3.125 or v-r <= -2, v+r >= -3.125 | none",
    "2,3,9,10 | 0 | held if | v-r <= -2, u <= -1.5 | out -1.5 -3.125 2.41425",
    "2,4,9,11 | 0 | held if | u+r >= 2, v >= 1.5 | out 3.125 1.5 2.41425",
    "3,10 | 0 | held if | 1.5 <= v <= 3.125, 2 <= u+r <= 2.3125 | u := 0.71075",
    "3,10 | 0 | held elif | 1.5 <= v <= 3.125, 2.3125 <= u-r <= 2.625 | u := 3.91425",
    "4,11 | 0 | held if | -3.125 <= u <= -1.5, -2.3125 <= v-r <= -2 | v := -0.71075",
    "4,11 | 0 | held elif | -3.125 <= u <= -1.5, -2.625 <= v+r <= -2.3125 | v := -3.91425",
    "2,3,9,10 | 90,180,270 | held if | v-r <= -2, u < -1.5 | out -1.5 -3.125 2.41425",
    "2,4,9,11 | 90,180,270 | held if | u+r >= 2, v > 1.5 | out 3.125 1.5 2.41425",
    "3,10 | 90,180,270 | held if | 1.5 < v <= 3.125, 2 <= u+r <= 2.3125 | u := 0.71075",
    "3,10 | 90,180,270 | held elif | 1.5 < v <= 3.125, 2.3125 <= u-r <= 2.625 | u := 3.91425",
    "4,11 | 90,180,270 | held if | -3.125 <= u < -1.5, -2.3125 <= v-r <= -2 | v := -0.71075",
    "4,11 | 90,180,270 | held elif | -3.125 <= u < -1.5, -2.625 <= v+r <= -2.3125 | v := -3.91425",
    "2-4,9-11 | all | if | 2.3125 < u-r <= 2.625, 0 <= v <= 3.825 | u := 3.91425",
    "2-4,9-11 | all | if | -2.625 <= v+r < -2.3125, -3.825 <= u <= 0 | v := -3.91425",

    "5-7,12-14 | all | if | 3.88575 < d0 < 4.21075; -2.5125 <= u <= 2.5125, -2.5125 <= v <= 2.5125 "
    "| ring -3.125 3.125 3.88575",
    "5-7,12-14 | all | elif | d0 < 2.41425; -3.125 <= u <= 3.125, -3.125 <= v <= 3.125 | ring -3.125 3.125 2.41425",
    "5-7,12-14 | all | gate | u+r > 2, u-r <= 3.125 or v-r < -2, v+r >= -3.125 | none",
    "5,6,12,13 | all | held if | v-r < -2, u < -2.3125 | out -2.3125 -2.3125 1.60175",
    "5,7,12,14 | all | held if | u+r > 2, v > 2.3125 | out 2.3125 2.3125 1.60175",
    "6,13 | all | held if | 2.3125 < v <= 3.125, 2 < u+r <= 2.3125 | u := 0.71075",
    "6,13 | all | held if | 2.3125 < v <= 3.125, 2.3125 < u-r <= 2.625 | u := 3.91425",
    "7,14 | all | held if | -3.125 <= u < -2.3125, -2.3125 <= v-r < -2 | v := -0.71075",
    "7,14 | all | held if | -3.125 <= u < -2.3125, -2.625 <= v+r < -2.3125 | v := -3.91425",
    "5-7,12-14 | all | if | 2.3125 < u-r <= 2.625, 0 <= v <= 2.3125 | u := 3.91425",
    "5-7,12-14 | all | if | -2.625 <= v+r < -2.3125, -2.3125 <= u <= 0 | v := -3.91425",
};

}  // namespace
}  // namespace SmallRockOutlines

const RockOutline& SmallRockOutlines::Of(RockShape shape)
{
    // In the order of RockShape.
    static const RockOutline kOutlines[] = {
        RockOutline(RockOutline::Join({kEnd}), std::nullopt, 14),
        RockOutline(RockOutline::Join({kLEnds, kLCorner}), std::nullopt, 14),
        RockOutline(RockOutline::Join({kDs}), std::nullopt, 15),
        RockOutline(RockOutline::Join({kSs}), std::nullopt, 7),
        RockOutline(RockOutline::Join({kCurveRing, kCurveEnds}), kRingCentre, 7),
        RockOutline(RockOutline::Join({kLCurveEnds, kLCurveCorner}), kRingCentre, 14),
        RockOutline(RockOutline::Join({kCurveInnerRing, kCurveEnds}), kRingCentre, 7),
        RockOutline(RockOutline::Join({kLCurveInnerEnds, kLCurveCorner}), kRingCentre, 14),
    };
    return kOutlines[static_cast<size_t>(shape)];
}
