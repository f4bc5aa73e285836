#pragma once
#include <optional>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// The demo models of the path network beyond the straight tile, in the path atlas:
// the bases of the curve, the T and the crossroads, the closed stub the level start and
// the dead end stand on, the broken entry, the level end's platform and balloon
// (BalloonShape), and their
// decorations (six for each junction, six for the curve, sixteen for the dead end, the
// start's arch). Every base is a 12.5 tile from -6.25 to 6.25 in x and z with its
// walkway's top at y = 0, seen at heading 0: the curve open to -x and +z, the T to -x,
// +x and +z, the stub to +z; the broken entry keeps its -z half; the level end's
// platform reaches from its open end at +z to -12.5.
namespace PathNetworkShapes {

// By the file's base name ("PathCurveBase", "PathTIntersect_03", ...; the set "network"
// of Base/Content/PathContent.h); nothing for a name that is none of them.
std::optional<C3dFile> Named(std::string_view name);

}  // namespace PathNetworkShapes
