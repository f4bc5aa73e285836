#pragma once
#include <QRect>

// A rectangle of a dialog template in dialog units: x, y, width, height.
struct DluRect {
    int x, y, width, height;
};

// Dialog units to pixels for the launcher's dialog font ("MS Sans Serif" 8 on a 96 dpi
// screen: 6 × 13 pixel base units): x × 6 / 4 and y × 13 / 8, each rounded half away
// from zero. Corners are mapped, so neighbouring controls share their edges.
int DluToPixelsX(int x);
int DluToPixelsY(int y);
QRect DluToPixels(const DluRect& rect);
