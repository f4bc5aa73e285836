#pragma once
#include <cstdint>

class tfShape;

// The HUD's digit strips: ten glyphs across one texture, each display with its own
// table of left and right texture u values (in 1024ths of the strip).
namespace HudDigits {

enum class Strip : uint8_t { PowerUpCount, Lives, Clock, BonusClock, BottomBar, Score };

struct Cell {
    float left, right;  // u, 0..1
};

// The cell of digit d; a value outside 0..9 shows its nearest digit.
Cell CellOf(Strip strip, int32_t digit);
// Sets the element's four texture corners to the digit's cell; a null element is skipped.
void Show(tfShape* element, Strip strip, int32_t digit);

}  // namespace HudDigits
