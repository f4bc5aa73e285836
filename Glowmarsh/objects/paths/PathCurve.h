#pragma once
#include <cstdint>

#include "Glowmarsh/objects/tiles/PathTile.h"

// The quarter-turn section of cavern path (level type 1001): at heading 0 its walkway
// comes in from -x and leaves by +z, bending round the outer corner towards +x and -z
// and round a post at the inner corner. Up to four gems, six decorations (the even
// ones turned a quarter against the odd ones), caps on its two open ends, and never
// see-through.
class PathCurve final : public PathTile {
public:
    static constexpr int32_t kOnState = 1300;
    static constexpr int32_t kOffState = 1301;

    PathCurve();
    static const TileWallTable& Walls();
};
