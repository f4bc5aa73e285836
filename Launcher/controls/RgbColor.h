#pragma once
#include <cstdint>

// A colour as the launcher's controls name them: red, green, blue, 0-255 each.
struct RgbColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    friend constexpr bool operator==(const RgbColor&, const RgbColor&) = default;
};

// The classic desktop colours the controls paint with where they would take the
// system's: fixed, so every screen and every test sees the same pixels.
namespace classic {
inline constexpr RgbColor kButtonFace{212, 208, 200};
inline constexpr RgbColor kButtonShadow{128, 128, 128};
inline constexpr RgbColor kButtonHighlight{255, 255, 255};
inline constexpr RgbColor kButtonText{0, 0, 0};
inline constexpr RgbColor kWindow{255, 255, 255};
inline constexpr RgbColor kWindowText{0, 0, 0};
inline constexpr RgbColor kHighlight{10, 36, 106};
inline constexpr RgbColor kHighlightText{255, 255, 255};
inline constexpr RgbColor kDarkShadow{64, 64, 64};
inline constexpr RgbColor kDisabledGrey{192, 192, 192};
}  // namespace classic
