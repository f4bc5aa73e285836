#pragma once
#include <cstdint>

#include "Glowmarsh/objects/tiles/PathTile.h"

// A path stub closed by a wall with nowhere to go (level type 1004): the level start's
// floor with one of sixteen decorations at its closed end (rocks, spikes, stalagmites
// or a mix, four of each), drawn with its cap only near the camera. Its blob shadow
// shows only while the hero is drawn; its quarter turns keep the heading in 0..360.
class PathDeadEnd final : public PathTile {
public:
    static constexpr int32_t kOnState = 1330;
    static constexpr int32_t kOffState = 1331;

    PathDeadEnd();
};
