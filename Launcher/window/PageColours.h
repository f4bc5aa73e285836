#pragma once
#include "Launcher/controls/RgbColor.h"

// The colours the launcher's pages write in, the same on every page, and the key colour
// of their button pictures: the background a picture is drawn on, left transparent.
namespace page_colours {
inline constexpr RgbColor kWhite{255, 255, 255};
inline constexpr RgbColor kCyan{0, 255, 255};
inline constexpr RgbColor kYellow{255, 255, 0};
inline constexpr RgbColor kKey{0, 0, 0};
}  // namespace page_colours
