#pragma once
#include <cstdint>
#include <vector>

#include "e2e/X11Probe.h"

// A picture of the game's window: captured from the screen or read back from a
// screenshot the game saved.
struct Capture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows from the top
    const uint8_t* At(int x, int y) const { return &rgb[static_cast<size_t>((y * width + x) * 3)]; }

    // The rectangle's pixels, one 0xRRGGBB each, rows from the top, as X11Probe::Pixels
    // gives them from the screen; empty unless the whole rectangle lies in the picture.
    std::vector<uint32_t> Pixels(const X11Probe::Geometry& area) const
    {
        std::vector<uint32_t> pixels;
        if (area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 || area.x + area.width > width ||
            area.y + area.height > height)
            return pixels;
        pixels.reserve(static_cast<size_t>(area.width * area.height));
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x) {
                const uint8_t* p = At(x, y);
                pixels.push_back(uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
            }
        return pixels;
    }
};
