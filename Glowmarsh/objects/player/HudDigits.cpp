#include "Glowmarsh/objects/player/HudDigits.h"

#include <algorithm>

#include "torvStatic/Movie/tfShape.h"

namespace {

// Left edges per digit; every cell is 64/1024 wide.
constexpr float kLefts[6][10] = {
    {24, 128, 232, 336, 436, 540, 644, 748, 852, 956},        // PU counts
    {28, 128, 232, 332, 436, 540, 640, 744, 844, 948},        // lives
    {24, 130, 230, 332, 436, 538, 640, 744, 844, 944},        // clock
    {24, 130, 230, 336, 440, 546, 648, 752, 856, 960},        // bonus clock
    {24, 128.24f, 226, 328, 432, 534, 636, 740, 840, 944},    // bottom bar
    {18, 118, 222, 322, 426, 530, 630, 734, 834, 938},        // score
};
constexpr float kWidth = 64.0f;
constexpr float kStripWidth = 1024.0f;

}  // namespace

HudDigits::Cell HudDigits::CellOf(Strip strip, int32_t digit)
{
    const int32_t d = std::clamp<int32_t>(digit, 0, 9);
    float left = kLefts[static_cast<size_t>(strip)][d];
    // The bottom bar's zero is the one cell 68 wide.
    float right = strip == Strip::BottomBar && d == 0 ? 92.0f : left + kWidth;
    return {left / kStripWidth, right / kStripWidth};
}

void HudDigits::Show(tfShape* element, Strip strip, int32_t digit)
{
    if (!element)
        return;
    const Cell cell = CellOf(strip, digit);
    element->SetUVCoord(0, cell.left, 0.0f);
    element->SetUVCoord(1, cell.right, 0.0f);
    element->SetUVCoord(2, cell.right, 1.0f);
    element->SetUVCoord(3, cell.left, 1.0f);
}
