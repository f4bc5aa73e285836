/*
 * Describes the quarter-turn tile as data and hands it to PathTile, which the class builds on
 * without overriding anything in this source. The wall table has a row for each quarter heading,
 * while the caps and the map outline are given once, for heading 0.
 */
#include "Glowmarsh/objects/paths/PathCurve.h"

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

using S = PathClamp::Side;

// The caps sit on the two open ends, the sides that have no wall in the heading 0 row.
constexpr PathEndCaps::Cap kCurveCaps[] = {{"CavPathEndCap1", PathEndCaps::End::PlusZ},
                                           {"CavPathEndCap2", PathEndCaps::End::MinusX}};

// The -z edge, a quarter circle of radius 12.5 about the centre in 15-degree steps,
// and the +x edge.
constexpr float kBend[][2] = {{-12.5f, -12.5f}, {0.0f, -12.5f},    {3.235f, -12.074f}, {6.25f, -10.825f},
                              {8.839f, -8.839f}, {10.825f, -6.25f}, {12.074f, -3.235f}, {12.5f, 0.0f},
                              {12.5f, 12.5f}};
// Joins point i of the bend to the next one, so Segment(1) runs from (0, -12.5) to (3.235,
// -12.074). Nine points make eight segments, and i may go no higher than 7.
constexpr OutlineSegment Segment(int i)
{
    return {kBend[i][0], kBend[i][1], kBend[i + 1][0], kBend[i + 1][1]};
}
constexpr OutlineSegment kCurveOutline[] = {Segment(0), Segment(1), Segment(2), Segment(3),
                                            Segment(4), Segment(5), Segment(6), Segment(7)};

// Per heading: the walls across the two closed sides, the post at the inner corner and
// the quadrant of the outer bend.
constexpr TileWallRow kCurveRows[] = {
    {0.0f, 2, {S::PlusX, S::MinusZ}, 1, {{-6.25f, 6.25f}}, 1, -1},
    {90.0f, 2, {S::MinusX, S::MinusZ}, 1, {{6.25f, 6.25f}}, -1, -1},
    {180.0f, 2, {S::MinusX, S::PlusZ}, 1, {{6.25f, -6.25f}}, -1, 1},
    {270.0f, 2, {S::PlusX, S::PlusZ}, 1, {{-6.25f, -6.25f}}, 1, 1},
};
// Each row is the one before it turned a quarter, taking (x, z) to (z, -x): the post at (-6.25,
// 6.25) moves to (6.25, 6.25), and the walls at +x and -z move to -z and -x. A change to one row
// needs the same turn in the others.
constexpr TileWallTable kCurveWalls{kCurveRows, false, true, false, 0.0f};

TileTraits CurveTraits()
{
    TileTraits traits;
    traits.piece = {.typeId = LevelTypeIds::kPathCurve,
                    .onState = PathCurve::kOnState,
                    .layout = PieceLayout::A,
                    .horizontalStep = 12.5f,
                    .verticalStep = 2.5f};
    traits.baseName = PathContent::kCurve.base.name;
    traits.baseFile = PathContent::kCurve.base.file;
    traits.decorations = PathContent::kCurve.decorations;
    traits.caps = kCurveCaps;
    traits.outline = kCurveOutline;
    traits.gems = &GemPatterns::Curve();
    traits.fades = false;
    traits.maskWithDecoration = false;
    traits.gemRewardNeedsManager = true;
    // Held by address, so the table has to outlive the tile; at namespace scope it does.
    traits.walls = &kCurveWalls;
    traits.turnEvenDecorations = true;
    return traits;
}

}  // namespace

PathCurve::PathCurve() : PathTile(CurveTraits()) {}

const TileWallTable& PathCurve::Walls()
{
    return kCurveWalls;
}
