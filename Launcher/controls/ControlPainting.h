#pragma once
#include "Launcher/controls/RgbColor.h"

#include <QRect>

class QPainter;

// A one-pixel frame just inside `r`: `topLeft` along the top and left edges,
// `bottomRight` along the right and bottom ones (raised or sunken by the choice).
void Draw3dRect(QPainter& painter, const QRect& r, RgbColor topLeft, RgbColor bottomRight);
// The four-pixel frame of the launcher's caption-less popups (notices, registration):
// a raised dialog frame, then the sunken client edge, just inside `r`.
void DrawPopupFrame(QPainter& painter, const QRect& r);
