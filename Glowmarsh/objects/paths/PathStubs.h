#pragma once
#include <cstdint>
#include <span>

#include "Glowmarsh/objects/piece/MapOutline.h"
#include "Glowmarsh/objects/tiles/PathTile.h"
#include "Glowmarsh/objects/tiles/TileWalls.h"

// What the path stubs closed at one end share (the level start, the dead end, and the
// level end's floor outline): at heading 0 a walkway along z, open towards +z and closed
// by a wall 3.75 behind the centre towards -z.
namespace PathStubs {
// Both sides of the walkway and the back wall, per heading.
const TileWallTable& Walls();
// Its two sides and the closed back edge on the in-level map.
std::span<const OutlineSegment> Outline();
// What the level start and the dead end have alike: the end base under the class's
// decoration, the walls and outline above, no fade, a shadow in "Shadow" masked
// without the decoration, cast whether or not the hero is drawn translucent, and tested
// where the hero stood before the walls moved him. The class adds its decorations,
// caps and the flags where it differs.
TileTraits Traits(int32_t typeId, int32_t onState);
}  // namespace PathStubs
