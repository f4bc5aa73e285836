#pragma once
#include <algorithm>
#include <cstdlib>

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
    int left = 640, right = -1;
    for (int x = 124; x < 516; x += 2)
        if (x11.CountPixels(window, {x, 94, 2, 26}, [](int r, int g, int b) { return r >= 225 && g >= 225 && b >= 225; }) >
            0) {
            left = std::min(left, x);
            right = std::max(right, x);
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
