/*
 * Sets up the straight path tile and adds beetles to it: the traits give PathTile the models,
 * outline and gems, and the overrides pass walls to PathClamp and the extra steps to m_beetles.
 */
#include "Glowmarsh/objects/paths/PathStraight.h"

#include <algorithm>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "Glowmarsh/objects/tiles/StraightTileShape.h"

namespace {

TileTraits StraightTraits()
{
    TileTraits traits;
    traits.piece = {.typeId = LevelTypeIds::kPathStraight,
                    .onState = PathStraight::kOnState,
                    .layout = PieceLayout::A,
                    .horizontalStep = 12.5f,
                    .verticalStep = 2.5f};
    traits.baseName = PathContent::kStraight.base.name;
    traits.baseFile = PathContent::kStraight.base.file;
    traits.decorations = PathContent::kStraight.decorations;
    traits.caps = StraightTileShape::kCaps;
    traits.outline = StraightTileShape::kOutline;
    traits.gems = &GemPatterns::Straight();
    return traits;
}

}  // namespace

PathStraight::PathStraight() : PathTile(StraightTraits()) {}

int8_t PathStraight::BeetleCountOf(uint8_t b1)
{
    // The subtraction wraps as a byte before the sign is read: 13 gives 3, while 5 becomes 251,
    // read as -5, and clamps to 0.
    const int8_t count = static_cast<int8_t>(static_cast<uint8_t>(b1 - 10));
    return std::clamp<int8_t>(count, 0, Beetles::kMaxCount);
}

uint8_t PathStraight::VariantOf(uint8_t b2)
{
    return static_cast<int8_t>(b2) <= 0 ? 1 : b2;
}

void PathStraight::ApplyWalls(Vector3& hero)
{
    PathClamp::Straight(m_heading, m_position, hero);
}

void PathStraight::UpdateExtras(const EngineServices& services)
{
    m_beetles.Update(m_position, m_heading, HeroCopy(), GetHero(), services);
}

void PathStraight::DrawPlainExtras(const EngineServices& services)
{
    // Only the drawing of living beetles depends on the camera's distance; their update runs
    // regardless.
    if (CameraDistance() < GemSet::kNearCamera)
        m_beetles.DrawLiving(m_heading, services);
}
