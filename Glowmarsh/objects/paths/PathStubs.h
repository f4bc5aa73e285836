#pragma once
#include <span>

#include "Glowmarsh/objects/paths/MapOutline.h"
#include "Glowmarsh/objects/paths/TileWalls.h"

// What the path stubs closed at one end share (the level start, the dead end, and the
// level end's floor outline): at heading 0 a walkway along z, open towards +z and closed
// by a wall 3.75 behind the centre towards -z.
namespace PathStubs {
// Both sides of the walkway and the back wall, per heading.
const TileWallTable& Walls();
// Its two sides and the closed back edge on the in-level map.
std::span<const OutlineSegment> Outline();
}  // namespace PathStubs
