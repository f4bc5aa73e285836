/*
 * Draws two pictures pixel by pixel: a black fade and grey clouds. The fade turns each pixel's
 * distance from its opaque edge straight into alpha. The clouds need two passes, because the
 * stretch to full contrast depends on the lowest and highest noise value of the whole picture, so
 * the values wait in a float buffer until both are known.
 */
#include "tools/mkimage/ImageMakers.h"

#include "tools/mkimage/TileableNoise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Pixels from the opaque edge, counted along the fade, and the fade's length.
void DistanceFromEdge(int x, int y, int width, int height, FadeEdge edge, int& distance, int& length)
{
    switch (edge) {
    case FadeEdge::Top: distance = y, length = height; return;
    case FadeEdge::Bottom: distance = height - 1 - y, length = height; return;
    case FadeEdge::Left: distance = x, length = width; return;
    case FadeEdge::Right: distance = width - 1 - x, length = width; return;
    }
}

// Octaves until the finest lattice cell is about two pixels wide; finer adds nothing.
int OctavesFor(int size, int baseCells)
{
    int octaves = 1;
    // Size 64 with 4 base cells gives 4 octaves: 8, 16 and 32 cells still fit at two pixels each,
    // 64 do not. From size 256 up the cap of six holds.
    while (octaves < 6 && (baseCells << octaves) * 2 <= size)
        ++octaves;
    return octaves;
}

}  // namespace

std::optional<FadeEdge> FadeEdgeNamed(std::string_view name)
{
    if (name == "top")
        return FadeEdge::Top;
    if (name == "bottom")
        return FadeEdge::Bottom;
    if (name == "left")
        return FadeEdge::Left;
    if (name == "right")
        return FadeEdge::Right;
    return std::nullopt;
}

RgbaImage MakeFade(int width, int height, FadeEdge opaqueEdge)
{
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int distance = 0, length = 2;
            DistanceFromEdge(x, y, width, height, opaqueEdge, distance, length);
            // Dividing by length - 1 lets the last pixel reach 0: a run of 5 gives alpha 255, 191,
            // 128, 64, 0. The max keeps a run of 1 from dividing by zero.
            const float clear = static_cast<float>(distance) / static_cast<float>(std::max(length - 1, 1));
            image.Set(x, y, 0, 0, 0, static_cast<uint8_t>(std::lround(255.0f * (1.0f - clear))));
        }
    }
    return image;
}

RgbaImage MakeClouds(int size, uint32_t seed)
{
    constexpr int kBaseCells = 4;
    const TileableNoise noise(seed, kBaseCells, OctavesFor(size, kBaseCells));
    std::vector<float> values(static_cast<size_t>(size) * static_cast<size_t>(size));
    // Dividing by size, not size - 1, stops one step short of 1, so the last column does not
    // repeat the first when tiled.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            values[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                noise.At(static_cast<float>(x) / static_cast<float>(size), static_cast<float>(y) / static_cast<float>(size));

    // Stretched to the full range: the game tints it, so contrast is the picture's own.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const float lowest = *low, span = *high - *low;
    RgbaImage image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float value = values[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)];
            // A flat picture has no span to divide by and becomes mid grey, 128.
            const float level = span > 1e-6f ? (value - lowest) / span : 0.5f;
            const auto grey = static_cast<uint8_t>(std::lround(255.0f * level));
            image.Set(x, y, grey, grey, grey, 255);
        }
    }
    return image;
}
