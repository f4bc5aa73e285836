/*
 * Paints small pictures pixel by pixel from a few colours and formulas, with no drawing library
 * beneath. Each maker sizes its own image and returns it by value, keeping nothing between calls.
 * Flat areas go through one rectangle filler, while round shapes test the distance of each pixel's
 * centre from the middle.
 */
#include "tools/mkimage/CreatureImages.h"

#include <algorithm>
#include <charconv>
#include <cmath>

uint8_t Shade(uint8_t value, float factor)
{
    return static_cast<uint8_t>(std::clamp(static_cast<float>(value) * factor, 0.0f, 255.0f));
}

namespace {

// Fills columns x0 up to but not including x1, and rows likewise, so neighbouring areas can share
// a bound without overlapping.
void Fill(RgbaImage& image, int x0, int y0, int x1, int y1, Rgb colour, float factor = 1.0f)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            image.Set(x, y, Shade(colour.r, factor), Shade(colour.g, factor), Shade(colour.b, factor), 255);
}

}  // namespace

std::optional<Rgb> RgbNamed(std::string_view hex)
{
    uint32_t value = 0;
    if (hex.size() != 6)
        return std::nullopt;
    const auto [end, status] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // from_chars stops at the first character that is not a hexadecimal digit and still reports
    // success, so the end has to be checked too: "12G456" would otherwise pass as 0x12.
    if (status != std::errc() || end != hex.data() + hex.size())
        return std::nullopt;
    // Each cast keeps the low eight bits: 0x1478C8 gives 0x14, 0x78 and 0xC8.
    return Rgb{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

RgbaImage MakeSkin(Rgb body, Rgb accent)
{
    constexpr int kSide = 64;
    RgbaImage image(kSide, kSide);
    Fill(image, 0, 0, kSide, kSide / 4, accent);
    for (int y = kSide / 4; y < kSide * 3 / 4; ++y) {
        // t runs from 0 to 31/32 over the 32 body rows, so the light falls from 1.15 to about
        // 0.71.
        const float t = static_cast<float>(y - kSide / 4) / (kSide / 2);
        Fill(image, 0, y, kSide, y + 1, body, 1.15f - 0.45f * t);
    }
    Fill(image, 0, kSide * 3 / 4, kSide, kSide, body, 0.45f);
    return image;
}

RgbaImage MakeMouthAtlas(Rgb skin)
{
    constexpr int kCellW = 64, kCellH = 32;
    RgbaImage image(kCellW * 4, kCellH * 8);
    // The skin goes down first; the loop below paints only the pixels that belong to a mouth.
    Fill(image, 0, 0, image.Width(), image.Height(), skin, 1.05f);
    constexpr Rgb kLips{120, 20, 30};
    constexpr Rgb kInside{40, 0, 10};
    for (int shape = 1; shape <= 32; ++shape) {
        // Shape 6 lands in column 1, row 1, its cell starting at pixel (64, 32).
        const int column = (shape - 1) % 4, row = (shape - 1) / 4;
        const float cx = column * kCellW + kCellW / 2.0f, cy = row * kCellH + kCellH / 2.0f;
        // Half widths run from 12 to 27 and half heights up to 13.2, which keeps each mouth inside
        // its 64 x 32 cell.
        const float halfWidth = 12.0f + 5.0f * column;
        const float halfHeight = shape == 4 ? 1.5f : 2.0f + 1.6f * row;
        for (int y = row * kCellH; y < (row + 1) * kCellH; ++y)
            for (int x = column * kCellW; x < (column + 1) * kCellW; ++x) {
                const float dx = (x + 0.5f - cx) / halfWidth;
                // The rest mouth bends up at its ends: a smile.
                const float bend = shape == 4 ? 4.0f * dx * dx : 0.0f;
                // Adding the bend moves the mouth's middle line up the picture, by 0 pixels at the
                // centre and 4 at the corners.
                const float dy = (y + 0.5f - cy + bend) / halfHeight;
                // Relative to the ellipse's half axes, 1 is the outer edge of the lips and 0.55
                // the edge of the opening.
                const float d = dx * dx + dy * dy;
                if (d <= 0.55f)
                    image.Set(x, y, kInside.r, kInside.g, kInside.b, 255);
                else if (d <= 1.0f)
                    image.Set(x, y, kLips.r, kLips.g, kLips.b, 255);
            }
    }
    return image;
}

RgbaImage MakeEyes()
{
    constexpr int kSide = 64;
    RgbaImage image(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(x + 0.5f - kSide / 2.0f, y + 0.5f - kSide / 2.0f);
            if (d < 5.0f)
                image.Set(x, y, 10, 10, 10, 255);
            else if (d < 9.0f)
                image.Set(x, y, 40, 90, 170, 255);
            else
                image.Set(x, y, 250, 250, 245, 255);
        }
    return image;
}

RgbaImage MakeBlobShadow(int size)
{
    RgbaImage image(size, size);
    const float half = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The distance is a share of the half size, so it passes 1 in the corners, where the
            // clamp holds alpha at 0.
            const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            // The factor caps alpha at 178 of 255, so some of the ground shows even through the
            // middle.
            const float alpha = std::clamp(1.0f - d * d, 0.0f, 1.0f) * 0.7f;
            image.Set(x, y, 0, 0, 0, static_cast<uint8_t>(alpha * 255.0f));
        }
    return image;
}

RgbaImage MakeFlat(Rgb colour)
{
    RgbaImage image(8, 8);
    Fill(image, 0, 0, 8, 8, colour);
    return image;
}
