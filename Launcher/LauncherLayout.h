#pragma once
#include "Launcher/controls/RgbColor.h"

#include <cstdint>

// The places of the main window that its pictures are drawn for, in pixels of its client
// area: the page background and the Play button that stands on it, and the colour of
// the window around the pages. The window puts them there; the picture maker draws the
// Play pictures over the page as it lies behind them, so that nothing around their
// face is left to the button's plain face colour.
namespace launcher_layout {

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

inline constexpr Box kPageBackground{158, 13, 341, 358};
// Its lowest rows lie below the page, on the window's panel.
inline constexpr Box kPlay{366, 248, 122, 128};
inline constexpr RgbColor kPanel{22, 34, 28};

}  // namespace launcher_layout
