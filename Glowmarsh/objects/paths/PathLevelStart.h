#pragma once
#include <cstdint>

#include "Glowmarsh/objects/tiles/PathTile.h"

// The tile a level's path begins on (level type 1035): a stub of walkway closed at its
// back with the start decoration standing on it, and a cap on its open end when the
// record asks. A floor like the others (walls, blob shadow, map outline), without gems,
// fade or variants; it does not place the hero (the hero's own record does).
class PathLevelStart final : public PathTile {
public:
    static constexpr int32_t kOnState = 1640;
    static constexpr int32_t kOffState = 1641;

    PathLevelStart();
    // The generic quarter turns: only -90 and 360 are wrapped.
    void TurnBackward() override { TurnQuarterBack(); }
    void TurnForward() override { TurnQuarter(); }
};
