/*
 * Keeps the gem layouts of each tile shape as constant tables and hands the tables out by
 * reference. Choose gives a layout number and Find turns that number into a pattern, whose gems go
 * into a tile's slots in the order written here. The tables and patterns are spans over the arrays
 * above them, so those arrays must outlive them, as static storage ensures. Nothing here changes
 * at run time, so tiles can share one table.
 */
#include "Glowmarsh/objects/tiles/GemPatterns.h"

#include <cstdlib>

namespace {
// The tables name a gem kind by one letter, so they are kept apart from any other T or C.
namespace GemPatternTables {

constexpr GemKind T = GemKind::Triangle;
constexpr GemKind C = GemKind::Cube;

// Straight: a cube at each end with a triangle between, or five triangles in a line or
// a curve along the walkway.
constexpr GemPlace kStraight1[] = {{C, 0, 4.16f}, {T, 0, 0}, {C, 0, -4.16f}};
constexpr GemPlace kStraight2[] = {{C, 0, 4.16f}, {T, 1.125f, 0}, {C, 0, -4.16f}};
constexpr GemPlace kStraight3[] = {{C, 0, 4.16f}, {T, -1.125f, 0}, {C, 0, -4.16f}};
constexpr GemPlace kStraight4[] = {{T, 0, 5}, {T, 0, 2.5f}, {T, 0, 0}, {T, 0, -2.5f}, {T, 0, -5}};
// Bows towards +x, the offset running 0, 0.75, 1.125, 0.75, 0 along the tile; kStraight6 is its
// mirror image in x.
constexpr GemPlace kStraight5[] = {{T, 0, 5}, {T, 0.75f, 2.5f}, {T, 1.125f, 0}, {T, 0.75f, -2.5f}, {T, 0, -5}};
constexpr GemPlace kStraight6[] = {{T, 0, 5}, {T, -0.75f, 2.5f}, {T, -1.125f, 0}, {T, -0.75f, -2.5f}, {T, 0, -5}};
constexpr GemPlace kStraight7[] = {{T, 0, 5}, {T, 0.75f, 2.5f}, {T, 0, 0}, {T, -0.75f, -2.5f}, {T, 0, -5}};
constexpr GemPlace kStraight8[] = {{T, 0, 5}, {T, -0.75f, 2.5f}, {T, 0, 0}, {T, 0.75f, -2.5f}, {T, 0, -5}};
constexpr GemPattern kStraight[] = {{1, kStraight1}, {2, kStraight2}, {3, kStraight3}, {4, kStraight4},
                                    {5, kStraight5}, {6, kStraight6}, {7, kStraight7}, {8, kStraight8}};

constexpr GemPlace kCurve1[] = {{T, 0, 5}, {T, -1, 2.5f}, {T, -2.5f, 1}, {T, -5, 0}};
constexpr GemPlace kCurve2[] = {{T, 0, 4.16f}, {T, -4.16f, 0}, {C, -1, 1}};
constexpr GemPattern kCurve[] = {{1, kCurve1}, {2, kCurve2}};

// The longest T layout: its seven gems set the slot count in kTTable, since GemSet::LayOut drops
// gems beyond the slots.
constexpr GemPlace kT1[] = {{T, 0, 5}, {T, 0, 2.5f}, {C, 0, 0}, {T, -5, 0}, {T, -2.5f, 0}, {T, 2.5f, 0}, {T, 5, 0}};
constexpr GemPlace kT2[] = {{C, 0, 4.16f}, {C, 0, 0}, {C, -4.16f, 0}, {C, 4.16f, 0}};
constexpr GemPattern kT[] = {{1, kT1}, {2, kT2}};

constexpr GemPlace kFour2[] = {{C, 0, -4.16f}, {C, -4.16f, 0}, {C, 0, 4.16f}, {C, 4.16f, 0}};
// Find compares the number, not the position, so a table may start at 2.
constexpr GemPattern kFour[] = {{2, kFour2}};

// The sloping tiles: as the straight tile's, with the middle gems further out.
constexpr GemPlace kSlope1[] = {{C, 0, 4.16f}, {T, 0, 0}, {C, 0, -4.16f}};
constexpr GemPlace kSlope2[] = {{C, 0, 4.16f}, {T, 1.5f, 0}, {C, 0, -4.16f}};
constexpr GemPlace kSlope3[] = {{C, 0, 4.16f}, {T, -1.5f, 0}, {C, 0, -4.16f}};
constexpr GemPlace kSlope4[] = {{T, 0, 5}, {T, 0, 2.5f}, {T, 0, 0}, {T, 0, -2.5f}, {T, 0, -5}};
constexpr GemPlace kSlope5[] = {{T, 0, 5}, {T, 1, 2.5f}, {T, 1.5f, 0}, {T, 1, -2.5f}, {T, 0, -5}};
constexpr GemPlace kSlope6[] = {{T, 0, 5}, {T, -1, 2.5f}, {T, -1.5f, 0}, {T, -1, -2.5f}, {T, 0, -5}};
constexpr GemPlace kSlope7[] = {{T, 0, 5}, {T, 1, 2.5f}, {T, 0, 0}, {T, -1, -2.5f}, {T, 0, -5}};
constexpr GemPlace kSlope8[] = {{T, 0, 5}, {T, -1, 2.5f}, {T, 0, 0}, {T, 1, -2.5f}, {T, 0, -5}};
constexpr GemPattern kSlope[] = {{1, kSlope1}, {2, kSlope2}, {3, kSlope3}, {4, kSlope4},
                                 {5, kSlope5}, {6, kSlope6}, {7, kSlope7}, {8, kSlope8}};

constexpr GemLayoutTable kStraightTable{5, 8, 0, true, kStraight};
constexpr GemLayoutTable kCurveTable{4, 2, 0, true, kCurve};
constexpr GemLayoutTable kTTable{7, 2, 0, true, kT};
// Pattern 2 is fixed, so Choose takes no random number for this table. It holds cubes alone, which
// is why the triangle model can stay unloaded, and its four gems leave the last four of the eight
// slots unused.
constexpr GemLayoutTable kFourTable{8, 0, 2, false, kFour};
constexpr GemLayoutTable kSlopeTable{5, 8, 0, true, kSlope};

}  // namespace GemPatternTables
}  // namespace

// With 8 choices, a rand() of 13 gives 13 % 8 + 1 = 6. The test for choices above 0 also avoids a
// remainder by zero, and the 0 given instead matches no pattern in these tables.
int GemLayoutTable::Choose() const
{
    if (fixedPattern != 0)
        return fixedPattern;
    return choices > 0 ? std::rand() % choices + 1 : 0;
}

// The result points into the table's own array, so it is not the caller's to free.
const GemPattern* GemLayoutTable::Find(int number) const
{
    for (const GemPattern& pattern : patterns)
        if (pattern.number == number)
            return &pattern;
    return nullptr;
}

const GemLayoutTable& GemPatterns::Straight()
{
    return GemPatternTables::kStraightTable;
}
const GemLayoutTable& GemPatterns::Curve()
{
    return GemPatternTables::kCurveTable;
}
const GemLayoutTable& GemPatterns::TIntersection()
{
    return GemPatternTables::kTTable;
}
const GemLayoutTable& GemPatterns::FourWay()
{
    return GemPatternTables::kFourTable;
}
const GemLayoutTable& GemPatterns::Slope()
{
    return GemPatternTables::kSlopeTable;
}
