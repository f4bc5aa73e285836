#pragma once
#include "Launcher/controls/RgbColor.h"

#include <QColor>
#include <QFont>

// The look shared by the kit's controls: its colours as Qt takes them, and its fonts.
inline QColor ToQColor(RgbColor color)
{
    return QColor(color.red, color.green, color.blue);
}

inline RgbColor ToRgbColor(const QColor& color)
{
    return {static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()), static_cast<uint8_t>(color.blue())};
}

// The launcher's dialog font: a stand-in for "MS Sans Serif" at 8 points on a 96 dpi
// screen (11 pixels), drawn without smoothing as that bitmap font was, so every pixel
// of a glyph is the text colour or untouched.
QFont DialogFont();
// `font` at `points` the way the launcher sized fonts for the screen: a character
// height of 96 × points × 10 / 720 pixels, truncated (8 points → 10 pixels).
QFont FontAtPoints(QFont font, int points);
