/*
 * Collects the constant tables of a three-way junction into one TileTraits and passes it to
 * PathTile, adding no behaviour here. The traits point at the tables instead of owning them, which
 * works because the tables have static storage.
 */
#include "Glowmarsh/objects/paths/PathTIntersection.h"

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

using S = PathClamp::Side;

// Each side but MinusZ, which the heading 0 row below closes with its wall.
constexpr PathEndCaps::Cap kTCaps[] = {{"CavPathEndCap1", PathEndCaps::End::PlusZ},
                                       {"CavPathEndCap2", PathEndCaps::End::MinusX},
                                       {"CavPathEndCap3", PathEndCaps::End::PlusX}};

// The closed edge.
constexpr OutlineSegment kTOutline[] = {{-12.5f, -12.5f, 12.5f, -12.5f}};

// Per heading: the wall across the closed side and the posts at the stem's corners.
constexpr TileWallRow kTRows[] = {
    {0.0f, 1, {S::MinusZ}, 2, {{-6.25f, 6.25f}, {6.25f, 6.25f}}},
    {90.0f, 1, {S::MinusX}, 2, {{6.25f, 6.25f}, {6.25f, -6.25f}}},
    {180.0f, 1, {S::PlusZ}, 2, {{-6.25f, -6.25f}, {6.25f, -6.25f}}},
    {270.0f, 1, {S::PlusX}, 2, {{-6.25f, -6.25f}, {-6.25f, 6.25f}}},
};
// Wall side and posts turn together by minus the heading: the post at (-6.25, 6.25) lies at 135
// degrees, so at heading 90 it moves to 45 degrees, (6.25, 6.25), as the second row has it.
constexpr TileWallTable kTWalls{kTRows, false, false, false, 0.0f};

TileTraits TTraits()
{
    TileTraits traits;
    traits.piece = {.typeId = LevelTypeIds::kPathTIntersection,
                    .onState = PathTIntersection::kOnState,
                    .layout = PieceLayout::A,
                    .horizontalStep = 12.5f,
                    .verticalStep = 2.5f};
    traits.baseName = PathContent::kTIntersection.base.name;
    traits.baseFile = PathContent::kTIntersection.base.file;
    traits.decorations = PathContent::kTIntersection.decorations;
    traits.caps = kTCaps;
    traits.outline = kTOutline;
    traits.gems = &GemPatterns::TIntersection();
    traits.walls = &kTWalls;
    traits.exactTurnWrap = true;
    return traits;
}

}  // namespace

PathTIntersection::PathTIntersection() : PathTile(TTraits()) {}

const TileWallTable& PathTIntersection::Walls()
{
    return kTWalls;
}
