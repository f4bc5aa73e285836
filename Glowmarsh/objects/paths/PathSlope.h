#pragma once
#include <cstdint>

#include "Glowmarsh/objects/paths/SlopeTile.h"

// A run of ramp (level type 1033): a constant slope 2.5 high over the tile, high at -z at
// heading 0. Placed 2.5 below each other, runs join into one long incline.
class PathSlope final : public SlopeTile {
public:
    static constexpr int32_t kOnState = 1620;
    static constexpr int32_t kOffState = 1621;

    PathSlope();
    static const SlopeProfile& Profile();
};
