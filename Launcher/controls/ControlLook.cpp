/*
 * Makes fonts sized in pixels, so text does not depend on the resolution the screen reports.
 */
#include "Launcher/controls/ControlLook.h"

#include <algorithm>

QFont DialogFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QFont FontAtPoints(QFont font, int points)
{
    constexpr int kScreenDpi = 96;
    // Qt refuses a pixel size of 0, hence the floor of 1; 18 points give 24.
    font.setPixelSize(std::max(1, kScreenDpi * points * 10 / 720));
    return font;
}
