#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "e2e/Capture.h"
#include "e2e/X11Probe.h"

// What the level's head-up display shows in a 640 x 480 game window, read the way a
// player reads it: the message bar (its gold frame across the top of the view) and the
// width of its white text, the bottom bar's Wumpet count and the radar's compass.
// Each probe reads a picture the game saved of one frame.
namespace HudProbe {

// Where a probe reads its pixels: a rectangle of the window's picture, one 0xRRGGBB a
// pixel, rows from the top (empty when it cannot be read).
using Picture = std::function<std::vector<uint32_t>(const X11Probe::Geometry& area)>;

// One saved frame; `capture` must outlive the reader.
inline Picture Saved(const Capture& capture)
{
    return [&capture](const X11Probe::Geometry& area) { return capture.Pixels(area); };
}

inline int CountPixels(const Picture& picture, const X11Probe::Geometry& area, bool (*accept)(int r, int g, int b))
{
    int count = 0;
    for (const uint32_t p : picture(area))
        count += accept(static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF))
                     ? 1
                     : 0;
    return count;
}

inline bool MessageBarShown(const Picture& picture)
{
    return CountPixels(picture, {120, 84, 400, 46}, [](int r, int g, int b) {
        return std::abs(r - 230) <= 24 && std::abs(g - 191) <= 24 && std::abs(b - 77) <= 30;
    }) >= 400;
}

// How wide the message bar's text runs, in window pixels (0 without a bar): the
// button's "Push Button" is short, the exit's word on a missing Wumpet long.
inline int MessageWidth(const Picture& picture)
{
    if (!MessageBarShown(picture))
        return 0;
    // The text's band, read from the screen at once: a short message (the exit's,
    // shown while the hero crosses its box) must not pass while it is being read.
    constexpr X11Probe::Geometry kText{124, 94, 392, 26};
    const std::vector<uint32_t> pixels = picture(kText);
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

// How much green one figure of the bottom bar's Wumpet count shows: the freed count's
// units (at x 51) or the required count's units (at x 94), as the sum over the figure's
// pixels of how far green stands above red and blue. A glyph's strokes are thinner
// than a pixel at this window's size, so how many pixels one lights fully depends on
// where its strokes fall between pixel centres (the same "1" lit 15 pixels at one place
// and 30 at another); the green they spread over their pixels does not.
inline int WumpetFigureGreen(const Picture& picture, int x)
{
    int green = 0;
    for (const uint32_t p : picture({x, 455, 17, 22})) {
        const int r = static_cast<int>(p >> 16 & 0xFF), g = static_cast<int>(p >> 8 & 0xFF),
                  b = static_cast<int>(p & 0xFF);
        green += std::max(0, g - std::max(r, b));
    }
    return green;
}

// The freed count's units figure shows what the required count's shows (01 / 01): as
// much green within a quarter. The figures the tests tell apart differ far more: a 0
// shows about four times a 1's green (and a 7 half as much again).
inline bool FreedCountIsRequired(const Picture& picture)
{
    const int freed = WumpetFigureGreen(picture, 51), required = WumpetFigureGreen(picture, 94);
    return required > 500 && std::abs(freed - required) * 4 < required;
}

// The heading the radar's compass shows: where its red north mark stands round the
// ring, in degrees clockwise from the top of the view (NaN when the mark is not seen).
// The ring turns with the hero: a turn left moves the mark clockwise. The radar lets the
// scene show through, and red in the scene behind its band (a power-up turning there)
// would pull a plain mean of the red round the ring to and fro: the mark is one small
// triangle, so its heading is the mean of the densest stretch of red round the ring.
inline double CompassDegrees(const Picture& picture)
{
    // The radar's corner of the window, its middle, and the band its mark stands in.
    constexpr X11Probe::Geometry kCorner{510, 0, 130, 130};
    constexpr double kCentreX = 578.4 - kCorner.x, kCentreY = 66.5, kInner = 30.0, kOuter = 50.0;
    // Wider than the mark seen from the middle, far narrower than the ring.
    constexpr double kMarkSpan = 45.0;
    const std::vector<uint32_t> pixels = picture(kCorner);
    std::vector<double> red;  // the heading of each red pixel of the band
    for (int y = 0; y < kCorner.height && !pixels.empty(); ++y)
        for (int x = 0; x < kCorner.width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y * kCorner.width + x)];
            const double dx = x - kCentreX, dy = y - kCentreY, r = std::hypot(dx, dy);
            if ((p >> 16 & 0xFF) >= 180 && (p >> 8 & 0xFF) <= 120 && (p & 0xFF) <= 100 && r >= kInner && r <= kOuter)
                red.push_back(std::atan2(dx, -dy) * 180.0 / std::numbers::pi);
        }
    // The stretch of kMarkSpan degrees that holds the most red, round the ring's seam too.
    size_t most = 0;
    double sum = 0.0;
    for (const double from : red) {
        size_t count = 0;
        double offsets = 0.0;
        for (const double heading : red) {
            const double offset = std::remainder(heading - from, 360.0);
            if (std::fabs(offset) <= kMarkSpan / 2.0) {
                ++count;
                offsets += offset;
            }
        }
        if (count > most) {
            most = count;
            sum = from * static_cast<double>(count) + offsets;
        }
    }
    if (most < 10)
        return std::numeric_limits<double>::quiet_NaN();
    const double degrees = std::remainder(sum / static_cast<double>(most), 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

}  // namespace HudProbe
