#pragma once
#include <cstdint>

#include "Glowmarsh/objects/paths/SlopeTile.h"

// The top of a ramp (level type 1034): a slope run 2.5 high that begins flat at its
// high end (-z at heading 0), where the flat path comes in.
class PathSlopeEnd final : public SlopeTile {
public:
    static constexpr int32_t kOnState = 1630;
    static constexpr int32_t kOffState = 1631;

    PathSlopeEnd();
    static const SlopeProfile& Profile();
};
