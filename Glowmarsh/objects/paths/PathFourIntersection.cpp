/*
 * Describes the crossroads as data for PathTile: four open ends with a cap each, and one wall row
 * that serves every heading. That works because the four posts land on one another after a quarter
 * turn.
 */
#include "Glowmarsh/objects/paths/PathFourIntersection.h"

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

// One entry per side, so no end is left without a cap.
constexpr PathEndCaps::Cap kFourWayCaps[] = {{"CavPathEndCap1", PathEndCaps::End::PlusZ},
                                             {"CavPathEndCap2", PathEndCaps::End::MinusX},
                                             {"CavPathEndCap2", PathEndCaps::End::MinusZ},
                                             {"CavPathEndCap2", PathEndCaps::End::PlusX}};

// One row for every heading: the four corner posts.
constexpr TileWallRow kFourWayRows[] = {
    {0.0f, 0, {}, 4, {{-6.25f, -6.25f}, {-6.25f, 6.25f}, {6.25f, 6.25f}, {6.25f, -6.25f}}},
};
// The row has no side walls, just posts at (±6.25, ±6.25); the radius given last is the centre
// pillar's.
constexpr TileWallTable kFourWayWalls{kFourWayRows, true, false, true, TileWalls::kPillarRadius};

// No outline is set, since the tile has no closed side to draw.
TileTraits FourWayTraits()
{
    TileTraits traits;
    traits.piece = {.typeId = LevelTypeIds::kPathFourIntersection,
                    .onState = PathFourIntersection::kOnState,
                    .layout = PieceLayout::A,
                    .horizontalStep = 12.5f,
                    .verticalStep = 2.5f};
    traits.baseName = PathContent::kFourIntersection.base.name;
    traits.baseFile = PathContent::kFourIntersection.base.file;
    traits.decorations = PathContent::kFourIntersection.decorations;
    traits.caps = kFourWayCaps;
    traits.gems = &GemPatterns::FourWay();
    traits.gemRewardNeedsManager = true;
    traits.walls = &kFourWayWalls;
    traits.exactTurnWrap = true;
    return traits;
}

}  // namespace

PathFourIntersection::PathFourIntersection() : PathTile(FourWayTraits()) {}

// Gives out the same table that the constructor's traits point to.
const TileWallTable& PathFourIntersection::Walls()
{
    return kFourWayWalls;
}
