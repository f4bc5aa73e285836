#pragma once
#include "Glowmarsh/objects/piece/MapOutline.h"
#include "Glowmarsh/objects/tiles/PathEndCaps.h"

// What a straight tile closes and draws: end caps at both ends, and on the map the two
// sides of the walkway (the ends are open). The straight path, the straight obstacle
// tiles (fire, spikes) and the hammer puzzle's board share them.
namespace StraightTileShape {
inline constexpr PathEndCaps::Cap kCaps[] = {{"CavPathEndCap1", PathEndCaps::End::PlusZ},
                                             {"CavPathEndCap2", PathEndCaps::End::MinusZ}};
inline constexpr OutlineSegment kOutline[] = {{-12.5f, -12.5f, -12.5f, 12.5f}, {12.5f, -12.5f, 12.5f, 12.5f}};
}  // namespace StraightTileShape
