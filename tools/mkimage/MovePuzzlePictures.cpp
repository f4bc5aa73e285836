/*
 * Paints a square landscape by asking one function for the colour at each pixel's centre. That
 * function works from back to front: sky, sun, far hill, near hill, path, trees, each overwriting
 * what lies behind, so the order of its steps decides what hides what. Positions are fractions of
 * the side, which keeps the composition the same at any size.
 */
#include "tools/mkimage/MovePuzzlePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

struct Colour {
    float r, g, b;
};

Colour Mix(Colour a, Colour b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

uint8_t Byte(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The colour at (u, v), v = 0 at the picture's top.
Colour At(float u, float v)
{
    const Colour skyTop{0.25f, 0.45f, 0.9f}, skyLow{0.85f, 0.75f, 0.55f};
    // Past v = 0.6 the mix would overshoot, but the far hill's crest is never lower than 0.58, so
    // that part of the sky is covered.
    Colour c = Mix(skyTop, skyLow, v / 0.6f);
    const float sunU = 0.75f, sunV = 0.22f;
    const float sun = std::hypot(u - sunU, (v - sunV) * 1.2f);
    if (sun < 0.1f)
        c = {1.0f, 0.85f, 0.2f};
    else if (sun < 0.14f)
        c = Mix(c, {1.0f, 0.7f, 0.2f}, 0.5f);
    const float farHill = 0.5f + 0.08f * std::sin(u * 9.0f + 1.0f);
    const float nearHill = 0.68f + 0.07f * std::sin(u * 5.0f + 2.5f);
    if (v > farHill)
        c = Mix({0.3f, 0.55f, 0.35f}, {0.2f, 0.4f, 0.25f}, (v - farHill) * 3.0f);
    if (v > nearHill)
        c = Mix({0.45f, 0.7f, 0.2f}, {0.25f, 0.45f, 0.1f}, (v - nearHill) * 3.0f);
    // A path winding down to the foot of the picture.
    const float pathU = 0.35f + 0.12f * std::sin(v * 10.0f);
    const float pathHalf = 0.01f + 0.12f * std::max(0.0f, v - nearHill);
    if (v > nearHill && std::fabs(u - pathU) < pathHalf)
        c = {0.75f, 0.6f, 0.4f};
    // Two trees on the hill.
    for (const float treeU : {0.12f, 0.9f}) {
        const float top = 0.55f, foot = 0.8f;
        // The half-width grows from 0 at the tip to 0.07 at the foot: halfway, at v = 0.675, it is
        // 0.035.
        if (v > top && v < foot && std::fabs(u - treeU) < 0.07f * (v - top) / (foot - top))
            c = {0.1f, 0.35f, 0.15f};
    }
    return c;
}

}  // namespace

RgbaImage MovePuzzlePictures::Landscape(int size)
{
    RgbaImage image(size, size);
    const float side = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Colour c = At((static_cast<float>(x) + 0.5f) / side, (static_cast<float>(y) + 0.5f) / side);
            image.Set(x, y, Byte(c.r), Byte(c.g), Byte(c.b), 255);
        }
    return image;
}
