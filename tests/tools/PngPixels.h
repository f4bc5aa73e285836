#pragma once
// A PNG read back through DevIL as plain RGBA rows, in either order: top row first as
// the file is viewed, or bottom row first as the engine hands rows to OpenGL (row 0
// is texture coordinate t = 0).
#include <IL/il.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

struct PngPixels {
    enum class Order { TopFirst, BottomFirst };

    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }

    bool Load(const std::string& path, Order order)
    {
        ilInit();
        ILuint image = 0;
        ilGenImages(1, &image);
        ilBindImage(image);
        bool loaded = ilLoadImage(path.c_str()) == IL_TRUE;
        if (loaded) {
            width = ilGetInteger(IL_IMAGE_WIDTH);
            height = ilGetInteger(IL_IMAGE_HEIGHT);
            rgba.assign(static_cast<size_t>(width) * height * 4, 0);
            loaded = ilCopyPixels(0, 0, 0, width, height, 1, IL_RGBA, IL_UNSIGNED_BYTE, rgba.data()) != 0;  // the bytes copied
            const bool topFirst = ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_UPPER_LEFT;
            if (topFirst != (order == Order::TopFirst))
                FlipRows();
        }
        ilDeleteImages(1, &image);
        return loaded;
    }

    // Mean difference of grey level between two columns (or two rows): how far apart
    // they look. A seamless tile's wrap-around pair is no further apart than neighbours.
    double ColumnDistance(int x1, int x2) const
    {
        double sum = 0;
        for (int y = 0; y < height; ++y)
            sum += std::abs(At(x1, y)[0] - At(x2, y)[0]);
        return sum / height;
    }
    double RowDistance(int y1, int y2) const
    {
        double sum = 0;
        for (int x = 0; x < width; ++x)
            sum += std::abs(At(x, y1)[0] - At(x, y2)[0]);
        return sum / width;
    }

private:
    void FlipRows()
    {
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(rgba.begin() + top * rowBytes, rgba.begin() + (top + 1) * rowBytes,
                             rgba.begin() + bottom * rowBytes);
    }
};

// Expects `image` to wrap around without a seam: its last column beside its first, and
// its last row beside its first, differ no more than the most different neighbouring
// pair inside the picture.
inline void ExpectTilesSeamlessly(const PngPixels& image)
{
    double widestColumnStep = 0, widestRowStep = 0;
    for (int x = 0; x + 1 < image.width; ++x)
        widestColumnStep = std::max(widestColumnStep, image.ColumnDistance(x, x + 1));
    for (int y = 0; y + 1 < image.height; ++y)
        widestRowStep = std::max(widestRowStep, image.RowDistance(y, y + 1));
    EXPECT_GT(widestColumnStep, 0.0) << "a flat picture proves nothing";
    EXPECT_LE(image.ColumnDistance(image.width - 1, 0), widestColumnStep);
    EXPECT_LE(image.RowDistance(image.height - 1, 0), widestRowStep);
}
