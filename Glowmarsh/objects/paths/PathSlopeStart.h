#pragma once
#include <cstdint>

#include "Glowmarsh/objects/paths/SlopeTile.h"

// The foot of a ramp (level type 1032): a slope run 2.5 high that levels out at its low
// end (+z at heading 0), where the flat path goes on.
class PathSlopeStart final : public SlopeTile {
public:
    static constexpr int32_t kOnState = 1610;
    static constexpr int32_t kOffState = 1611;

    PathSlopeStart();
    static const SlopeProfile& Profile();
};
