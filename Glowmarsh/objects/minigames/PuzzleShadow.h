#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "torvStatic/Maths/Vector3.h"

// The hero's round shadow on a puzzle's own floor, clipped to the pixels of the models
// the game names as its mask, so it never hangs over the puzzle's edge. The game draws
// it in its blended pass; depth test and blending stay as the pass has them.
class PuzzleShadow final {
public:
    static constexpr float kFullHalf = 0.85f;  // half the quad's side at the floor
    static constexpr float kShrink = 0.125f;   // of the size lost for each unit the hero rises

    // Where and how the mask is drawn: the game's transform and colour, and the models.
    struct Mask {
        Vector3 at;
        float heading = 0.0f;
        std::array<float, 4> colour{};
        std::function<void()> draw;
    };
    // The shadow picture's quad: its texture, its centre in the level and half its side.
    struct Quad {
        uint32_t glName = 0;
        Vector3 at;
        float half = 0.0f;
    };

    // The quad's half side for a hero at heroY over a shadow at shadowY: kFullHalf at
    // the shadow's height and below, smaller above (no lower bound: far above it turns
    // inside out, which a game may clamp).
    static float HalfSize(float heroY, float shadowY);
    // Draws the mask into the stencil buffer, then the quad only where the mask drew.
    static void Draw(const Mask& mask, const Quad& quad);
};
