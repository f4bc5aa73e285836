#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A picture as OpenGL takes it: four bytes a pixel (red, green, blue, alpha), rows from
// the bottom row up.
struct TexturePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool IsWhole() const
    {
        return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
};
