#pragma once
#include <cstdint>
#include <vector>

#include "Base/Scenery/RockOutline.h"

// A push map of one rock outline at one variant and heading: the rock's grown box (its
// tile, `halfTile` each way, and a little more) seen from above, in the rock's own frame (u to the right, v up), each pixel the hero whose
// centre stood there at the rock's base, coloured by where the outline put it: the
// floor's grey when it stayed, otherwise a hue for the direction it was pushed (red
// along +u, green along +v, blue along -u, yellow along -v, mixed between) and a
// brightness for how far, full at 1.5. The tile's edges are drawn in light grey, and
// every pixel a pushed hero ended on is marked white.
namespace PushMap {

constexpr float kMargin = 1.35f;  // the picture spans the tile and this much more

struct Picture {
    int size = 0;                // width and height in pixels
    float reach = 0.0f;          // the picture spans -reach to reach in u and v
    std::vector<uint8_t> rgba;   // rows top (v = +reach) first
};

Picture Draw(const RockOutline& outline, float halfTile, int32_t variant, float heading, int pixelsPerUnit);

// The colour of a pixel at local (u, v), for tests: its red, green and blue.
struct Colour {
    uint8_t r, g, b;
};
Colour At(const Picture& picture, float u, float v);

}  // namespace PushMap
