#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "tools/mkimage/RgbaImage.h"

// The creatures' pictures. Levels draw unlit, so the shading is in the pictures. Rows
// are as the picture is viewed; the game shows the top row at v = 1.
struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

// "RRGGBB" in hexadecimal.
std::optional<Rgb> RgbNamed(std::string_view hex);
// A colour channel times factor, held to 0..255 and truncated: how the pictures light and
// darken their colours.
uint8_t Shade(uint8_t value, float factor);

// 64 x 64: the top quarter in the accent colour (caps, belts), the middle half the body
// from light at the top to dark below, the bottom quarter the feet, darker still.
RgbaImage MakeSkin(Rgb body, Rgb accent);
// 256 x 256, the mouth atlas: 4 columns by 8 rows of 64 x 32 cells on the skin colour.
// Shape n (1-32) sits in column (n-1) mod 4, row (n-1) div 4 from the top: the mouth
// opens further row by row and widens column by column, and shape 4, the rest mouth,
// is a closed smile.
RgbaImage MakeMouthAtlas(Rgb skin);
// 64 x 64: white, with a black pupil in a blue iris at the middle.
RgbaImage MakeEyes();
// size x size: a black blob, opaque in the middle and fading out to the edge.
RgbaImage MakeBlobShadow(int size);
// 8 x 8 of one colour.
RgbaImage MakeFlat(Rgb colour);
