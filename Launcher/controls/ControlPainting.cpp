/*
 * Draws bevelled frames from one-pixel filled strips; the popup frame is four such rings, each one
 * pixel inside the last.
 */
#include "Launcher/controls/ControlPainting.h"

#include "Launcher/controls/ControlLook.h"

#include <QPainter>

void Draw3dRect(QPainter& painter, const QRect& r, RgbColor topLeft, RgbColor bottomRight)
{
    // The top and left strips stop one pixel short, so the top-right and bottom-left corners take
    // the bottomRight colour.
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), ToQColor(topLeft));
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), ToQColor(topLeft));
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), ToQColor(bottomRight));
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ToQColor(bottomRight));
}

void DrawPopupFrame(QPainter& painter, const QRect& r)
{
    QRect edge = r;
    Draw3dRect(painter, edge, classic::kButtonFace, classic::kDarkShadow);
    // Shrinking all four sides by one keeps the next ring from covering this one.
    edge.adjust(1, 1, -1, -1);
    Draw3dRect(painter, edge, classic::kButtonHighlight, classic::kButtonShadow);
    edge.adjust(1, 1, -1, -1);
    Draw3dRect(painter, edge, classic::kButtonShadow, classic::kButtonHighlight);
    edge.adjust(1, 1, -1, -1);
    Draw3dRect(painter, edge, classic::kDarkShadow, classic::kButtonFace);
}
