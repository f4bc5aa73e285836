#pragma once
#include <optional>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// The sloping path tiles' demo models, in the path atlas: the decline, the slope start,
// the slope and the slope end, each a base (the walkway between its rock borders, its
// floor following the tile's profile) and six decorations of props standing along the
// borders at the floor's height. Every base reaches from -6.25 to 6.25 in x and z.
//
// Seen at heading 0, the decline's floor rises from y = 0 at -z to 2.5 at +z (the game
// draws it 2.5 below its position); the slope tiles' floor falls from about 2.5 at -z
// to 0 at +z, levelling out at -z (the end) or +z (the start). The sloping stretch has
// light ribs across it, so a ramp shows as one.
namespace SlopeShapes {

// By the file's base name ("PathDecline_Base", "Path_Slope_03", "Path_Slope_EndCap_Base",
// ...); nothing for a name that is none of them.
std::optional<C3dFile> Named(std::string_view name);

}  // namespace SlopeShapes
