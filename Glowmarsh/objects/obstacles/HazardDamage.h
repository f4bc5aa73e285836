#pragma once
#include <optional>

// The health one counted hit of a hazard takes, by the level's difficulty. Only the
// difficulties 1, 2 and 3 hurt: a level of any other difficulty value takes nothing.
struct HazardDamage {
    float easy = 0.0f;    // difficulty 1
    float medium = 0.0f;  // difficulty 2
    float hard = 0.0f;    // difficulty 3

    constexpr std::optional<float> At(float difficulty) const
    {
        if (difficulty == 1.0f)
            return easy;
        if (difficulty == 2.0f)
            return medium;
        if (difficulty == 3.0f)
            return hard;
        return std::nullopt;
    }
};
