#pragma once
#include <cstdint>

#include "Glowmarsh/objects/paths/SlopeTile.h"

// The decline (level type 1003): a walkway that drops 2.5 between two flat ends through
// a steep middle, rising towards +z at heading 0, with up to five gems floating over
// its floor. It fades while the hero passes below it, measured from the floor of the
// half the hero is over, and draws its gems only near the camera.
class PathDecline final : public SlopeTile {
public:
    static constexpr int32_t kOnState = 1320;
    static constexpr int32_t kOffState = 1321;

    PathDecline();
    static const SlopeProfile& Profile();
};
