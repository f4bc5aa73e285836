#pragma once
#include "Launcher/controls/CrtRandom.h"
#include "Launcher/controls/DibImage.h"
#include "Launcher/controls/RgbColor.h"

#include <cstdint>

// The two generated faces of the launcher's dialog buttons.
enum class ShadeKind : uint8_t {
    SoftDiagonal = 6,  // light at the top left, dark at the bottom right
    RoundedBar = 7,    // light above, dark below, with shaded side caps
};

struct ShadeStyle {
    ShadeKind kind = ShadeKind::RoundedBar;
    int noise = 8;             // 0-255: the noise runs from -noise to about +noise
    int highlightPercent = 10; // how much brighter the hover face is
    int tintPercent = 0;       // how far the face leans toward tintColor
    RgbColor tintColor{};
};

// The pictures of one shaded button: 8 bits a pixel, the palette running from the
// shadow colour (0) through the face colour to the highlight colour (255).
struct ShadeFaces {
    DibImage normal;  // at rest
    DibImage hover;   // the same pixels, palette tinted toward the highlight colour
};

// Makes both faces for a button of width × height. The noise is drawn from `random`
// in row order (bottom row first, left to right), so the pixels are reproducible from
// the generator's state. Sides below 1 give empty faces; a rounded bar too small for
// its caps (narrower than 6 or lower than 2 pixels) keeps the bar without caps.
ShadeFaces MakeShadeFaces(int width, int height, const ShadeStyle& style, CrtRandom& random);

// Palette entry k of an untinted face: shadow → face over 0-127, face → highlight over
// 128-255 (entry 128 is (127 × face + highlight) / 128, not the face colour).
RgbColor ShadePaletteEntry(int k);
