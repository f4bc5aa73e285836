#pragma once
#include <array>

// The square every shadow picture is drawn on (the hero's blob shadow, the gems' and
// the creatures' shadows): one GL_QUADS quad in the y = 0 plane of the current matrix,
// half a side `s` about its centre, the picture's top towards -z.
namespace ShadowQuad {
// Its corners in drawing order at half side 1: x, z, and the picture's u, v.
struct Corner {
    float x, z, u, v;
};
constexpr std::array<Corner, 4> kCorners{{{1, -1, 1, 0}, {-1, -1, 0, 0}, {-1, 1, 0, 1}, {1, 1, 1, 1}}};

void Draw(float s);
}  // namespace ShadowQuad
