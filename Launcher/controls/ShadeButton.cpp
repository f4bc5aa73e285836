#include "Launcher/controls/ShadeButton.h"

#include "Launcher/controls/ControlLook.h"

#include <QPainter>

#include <cstring>

QImage ToQImage(const DibImage& image)
{
    if (image.IsEmpty() || image.BitsPerPixel() != 8)
        return {};
    QImage out(image.Width(), image.Height(), QImage::Format_Indexed8);
    if (out.isNull())
        return out;
    QList<QRgb> table;
    for (int k = 0; k < image.PaletteEntries(); ++k) {
        const RgbColor c = image.PaletteColor(k);
        table.append(qRgb(c.red, c.green, c.blue));
    }
    out.setColorTable(table);
    for (int y = 0; y < image.Height(); ++y)
        std::memcpy(out.scanLine(y), image.Row(image.Height() - 1 - y), static_cast<size_t>(image.Width()));
    return out;
}

void ShadeButton::SetShade(const ShadeStyle& style)
{
    SetShade(style, CrtRandom::Shared());
}

void ShadeButton::SetShade(const ShadeStyle& style, CrtRandom& random)
{
    m_faces = MakeShadeFaces(width(), height(), style, random);
    m_normalShown = m_hoverShown = QImage();
    update();
}

void ShadeButton::PaintFace(QPainter& painter, const QRect& item)
{
    if (m_normalShown.isNull() && !m_faces.normal.IsEmpty()) {
        m_normalShown = ToQImage(m_faces.normal);
        m_hoverShown = ToQImage(m_faces.hover);
    }
    // Without a face (never shaded, or no memory for one) the plain button face stands in.
    if (m_normalShown.isNull()) {
        SkinButton::PaintFace(painter, item);
        return;
    }
    if (!IsHovering()) {
        painter.drawImage(QPoint(0, 0), m_normalShown);
        return;
    }
    // Pressed, the face moves one pixel right and down; the top row and left column
    // keep the unshifted face under it, as the screen held before the press.
    painter.drawImage(QPoint(0, 0), m_hoverShown);
    if (isDown())
        painter.drawImage(QPoint(1, 1), m_hoverShown);
}
