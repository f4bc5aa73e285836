/*
 * Computes three kinds of picture from formulas: stacked colour bands, frames of a burst, and soft
 * gem shadows. Bands and bursts share a hash-based grain that depends on the pixel's position
 * alone, so the same arguments give the same picture on each run. Results are worked out in floats
 * and pass through one clamp on their way to bytes.
 */
#include "tools/mkimage/PathImages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

uint8_t Channel(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// A repeatable grain in -1..1 for a pixel.
float Grain(int x, int y)
{
    // Unsigned arithmetic wraps on overflow by definition, which the hash relies on; signed ints
    // here would be undefined behaviour.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xFFFF) / 32768.0f - 1.0f;
}

}  // namespace

RgbaImage MakeBands(std::span<const Rgb> colours)
{
    constexpr int kWidth = 64, kBandRows = 8;
    const int bands = static_cast<int>(colours.size());
    int height = 1;
    // The height is the first power of two with room for 8 rows per band: 3 bands need 24 rows and
    // get 32.
    while (height < bands * kBandRows)
        height *= 2;
    RgbaImage image(kWidth, height);
    for (int y = 0; y < height; ++y) {
        // The top row shows at v = 1: count bands up from the bottom row.
        const int fromBottom = height - 1 - y;
        // Spreads the bands over the full height: with 3 bands in 32 rows, rows 0-10 from the
        // bottom are band 0, 11-21 band 1 and 22-31 band 2.
        const int band = std::min(fromBottom * bands / height, bands - 1);
        const Rgb c = colours[static_cast<size_t>(band)];
        for (int x = 0; x < kWidth; ++x) {
            const float f = 1.0f + 0.08f * Grain(x, y);
            image.Set(x, y, Channel(c.r * f), Channel(c.g * f), Channel(c.b * f), 255);
        }
    }
    return image;
}

RgbaImage MakeBlastFrame(int frame, int frames)
{
    constexpr int kSide = 64;
    RgbaImage image(kSide, kSide);
    const float t = frames > 1 ? static_cast<float>(frame - 1) / static_cast<float>(frames - 1) : 0.0f;
    // Grows from 11.2 pixels in the first frame to 30.4 in the last.
    const float radius = (0.35f + 0.6f * t) * kSide / 2.0f;
    const float heat = 1.0f - t;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kSide / 2.0f, dy = static_cast<float>(y) + 0.5f - kSide / 2.0f;
            // Dividing by 4 gives each 4 x 4 block one grain value, so the rim breaks up in lumps,
            // not single pixels.
            const float ragged = radius * (1.0f + 0.15f * Grain(x / 4, y / 4));
            const float d = std::sqrt(dx * dx + dy * dy) / std::max(ragged, 1.0f);
            const float glow = std::clamp(1.0f - d, 0.0f, 1.0f);
            const float r = 255.0f * glow * (0.6f + 0.4f * heat);
            const float g = 255.0f * glow * glow * (0.2f + 0.8f * heat);
            // Higher powers of glow fade faster towards the rim, leaving red outermost: at glow
            // 0.5 and full heat the bytes are 127, 63, 31. Without heat blue is gone altogether.
            const float b = 255.0f * glow * glow * glow * heat;
            image.Set(x, y, Channel(r), Channel(g), Channel(b), Channel(255.0f * glow));
        }
    return image;
}

std::optional<GemOutline> GemOutlineNamed(std::string_view name)
{
    if (name == "triangle")
        return GemOutline::Triangle;
    if (name == "square")
        return GemOutline::Square;
    return std::nullopt;
}

RgbaImage MakeGemShadow(GemOutline outline, int size)
{
    RgbaImage image(size, size);
    const float half = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f - half) / half;  // -1..1
            const float v = (static_cast<float>(y) + 0.5f - half) / half;
            float inside = 0.0f;  // distance inside the outline, 0 at its edge
            if (outline == GemOutline::Square) {
                inside = 0.8f - std::max(std::abs(u), std::abs(v));
            } else {
                // An upright triangle: its three edges' distances, the nearest counts.
                const float e1 = v + 0.45f;                       // the base
                // The factors 0.5 and 0.866 are the cosine and sine of 60 degrees, so e2 and e3
                // are true distances. The two sides meet at u = 0, v = 0.9.
                const float e2 = 0.45f - v * 0.5f - u * 0.866f;   // the right side
                const float e3 = 0.45f - v * 0.5f + u * 0.866f;   // the left side
                inside = std::min({e1 * 0.9f, e2, e3});
            }
            // The shadow ramps up over the first 0.25 inside the outline, then holds at 200, so
            // even its middle lets some ground through.
            const float alpha = std::clamp(inside / 0.25f, 0.0f, 1.0f);
            image.Set(x, y, 0, 0, 0, Channel(200.0f * alpha));
        }
    return image;
}
