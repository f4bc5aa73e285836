/*
 * Scales dialog units to pixels in integer arithmetic, mapping a rectangle by its corners.
 */
#include "Launcher/controls/DialogUnits.h"

namespace {

constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// value × numerator / denominator, rounded half away from zero.
int ScaleRounded(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // Division truncates toward zero, so the half takes the product's sign: 1 × 6 / 4 gives (6 +
    // 2) / 4 = 2, and −1 gives −2.
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

int DluToPixelsX(int x)
{
    return ScaleRounded(x, kBaseUnitX, 4);
}

int DluToPixelsY(int y)
{
    return ScaleRounded(y, kBaseUnitY, 8);
}

QRect DluToPixels(const DluRect& rect)
{
    const int left = DluToPixelsX(rect.x), top = DluToPixelsY(rect.y);
    // The size is the distance between mapped corners: x 1 with width 1 gives 3 − 2 = 1 pixel,
    // where the width scaled alone would give 2.
    return QRect(left, top, DluToPixelsX(rect.x + rect.width) - left, DluToPixelsY(rect.y + rect.height) - top);
}
