#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "e2e/X11Probe.h"

// What the level's head-up display shows in a 640 x 480 game window, read the way a
// player reads it: the message bar (its gold frame across the top of the view) and the
// width of its white text, and the bottom bar's Wumpet count.
namespace HudProbe {

inline bool MessageBarShown(const X11Probe& x11, unsigned long window)
{
    return x11.CountPixels(window, {120, 84, 400, 46}, [](int r, int g, int b) {
        return std::abs(r - 230) <= 24 && std::abs(g - 191) <= 24 && std::abs(b - 77) <= 30;
    }) >= 400;
}

// How wide the message bar's text runs, in window pixels (0 without a bar): the
// button's "Push Button" is short, the exit's word on a missing Wumpet long.
inline int MessageWidth(const X11Probe& x11, unsigned long window)
{
    if (!MessageBarShown(x11, window))
        return 0;
    // The text's band, read from the screen at once: a short message (the exit's,
    // shown while the hero crosses its box) must not pass while it is being read.
    constexpr X11Probe::Geometry kText{124, 94, 392, 26};
    const std::vector<uint32_t> pixels = x11.Pixels(window, kText);
    if (pixels.size() != static_cast<size_t>(kText.width * kText.height))
        return 0;
    const auto white = [](uint32_t p) { return (p >> 16 & 0xFF) >= 225 && (p >> 8 & 0xFF) >= 225 && (p & 0xFF) >= 225; };
    int left = 640, right = -1;
    for (int x = 0; x < kText.width; x += 2)
        for (int y = 0; y < kText.height; ++y)
            if (white(pixels[static_cast<size_t>(y * kText.width + x)]) ||
                white(pixels[static_cast<size_t>(y * kText.width + x + 1)])) {
                left = std::min(left, kText.x + x);
                right = std::max(right, kText.x + x);
                break;
            }
    return right < left ? 0 : right - left;
}

// Lit pixels of one figure of the bottom bar's Wumpet count: the freed count's units
// (at x 51) or the required count's units (at x 94).
inline int WumpetFigurePixels(const X11Probe& x11, unsigned long window, int x)
{
    return x11.CountPixels(window, {x, 455, 17, 22}, [](int r, int g, int b) {
        return g >= 180 && r >= 120 && b >= 120 && g > b;
    });
}

// The freed count's units figure shows what the required count's shows (01 / 01).
inline bool FreedCountIsRequired(const X11Probe& x11, unsigned long window)
{
    const int freed = WumpetFigurePixels(x11, window, 51), required = WumpetFigurePixels(x11, window, 94);
    return required > 10 && std::abs(freed - required) * 5 < required;
}

}  // namespace HudProbe
