#include "tools/mkimage/BrickBreakdownPictures.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr float kRim = 0.06f;  // of the side
constexpr float kRimShade = 0.35f;

}  // namespace

RgbaImage BrickBreakdownPictures::Face(Rgb first, Rgb second, int size)
{
    RgbaImage image(size, size);
    const float side = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / side, v = (static_cast<float>(y) + 0.5f) / side;
            const Rgb& half = u < 0.5f ? first : second;
            float light = 1.0f;
            // An arrow along the middle from the first colour into the second: a shaft
            // and a head pointing right.
            const float dv = std::fabs(v - 0.5f);
            const bool shaft = u > 0.2f && u < 0.6f && dv < 0.06f;
            const bool head = u >= 0.6f && u < 0.82f && dv < 0.22f * (0.82f - u) / 0.22f;
            if (shaft || head)
                light = 1.6f;
            if (u < kRim || u > 1.0f - kRim || v < kRim || v > 1.0f - kRim)
                light = kRimShade;
            image.Set(x, y, Shade(half.r, light), Shade(half.g, light), Shade(half.b, light), 255);
        }
    }
    return image;
}
