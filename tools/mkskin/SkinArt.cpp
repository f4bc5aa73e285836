#include "tools/mkskin/SkinArt.h"

#include "Launcher/LauncherBitmaps.h"
#include "Launcher/LauncherLayout.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

struct ButtonLook {
    QColor top, bottom, border, text;
};

ButtonLook LookOf(BitmapArt art)
{
    switch (art) {
    case BitmapArt::ButtonHot:
    case BitmapArt::PlayHot: return {QColor(255, 214, 96), QColor(196, 120, 24), QColor(255, 244, 200), QColor(48, 24, 8)};
    case BitmapArt::ButtonChosen: return {QColor(120, 230, 120), QColor(30, 120, 40), QColor(210, 255, 210), QColor(8, 40, 8)};
    case BitmapArt::ButtonDisabled: return {QColor(150, 150, 150), QColor(100, 100, 100), QColor(180, 180, 180), QColor(60, 60, 60)};
    case BitmapArt::ButtonIdle:
    case BitmapArt::PlayIdle:
    case BitmapArt::PageBackground:
    case BitmapArt::Award:
    case BitmapArt::Flag:
    case BitmapArt::PlainField:
    case BitmapArt::WindowIcon:
        break;
    }
    return {QColor(70, 110, 170), QColor(24, 44, 90), QColor(150, 190, 240), QColor(235, 240, 255)};
}

// The rounded panel of a button and its caption, inside `box`. Pure black is the key
// colour: the antialiased rim of the panel must not fade into it, so the panel is drawn
// without smoothing.
void DrawButton(QPainter& painter, const BitmapResource& row, const QRect& box)
{
    const ButtonLook look = LookOf(row.art);
    const QRectF panel(box.x() + 1, box.y() + 1, box.width() - 2, box.height() - 2);
    const qreal radius = std::min(box.width(), box.height()) / 4.0;
    QLinearGradient fill(0, box.y(), 0, box.y() + box.height());
    fill.setColorAt(0, look.top);
    fill.setColorAt(1, look.bottom);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(look.border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(panel, radius, radius);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::clamp(row.height / 3, 9, 22));
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(look.text);
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(row.caption));
}

// Play stands on the page's lower edge and runs past it: its picture is the page as it
// lies behind the button, the window's panel below the page, and the panel of the
// button inside the page's frame. No pixel of it is the key colour, so no corner shows
// the button's plain face, and the face ends above the frame's lower line.
void DrawPlay(QPainter& painter, const BitmapResource& row)
{
    using namespace launcher_layout;
    painter.fillRect(0, 0, row.width, row.height, QColor(kPanel.red, kPanel.green, kPanel.blue));
    const QRect page(kPageBackground.x - kPlay.x, kPageBackground.y - kPlay.y, kPageBackground.width,
                     kPageBackground.height);
    painter.drawImage(page.topLeft(), DrawSkinArt(*FindLauncherBitmap(launcher_bitmaps::kPageBackground)));
    // Inside the frame's one-pixel line, and a pixel clear of it.
    const QRect inside = page.adjusted(2, 2, -2, -2) & QRect(0, 0, row.width, row.height);
    DrawButton(painter, row, inside);
}

void DrawPageBackground(QPainter& painter, const BitmapResource& row)
{
    QLinearGradient fill(0, 0, 0, row.height);
    fill.setColorAt(0, QColor(30, 48, 72));
    fill.setColorAt(1, QColor(12, 20, 36));
    painter.fillRect(0, 0, row.width, row.height, fill);
    painter.setPen(QColor(90, 120, 160));
    painter.drawRect(0, 0, row.width - 1, row.height - 1);
}

void DrawAward(QPainter& painter, const BitmapResource& row)
{
    painter.fillRect(0, 0, row.width, row.height, QColor(40, 40, 48));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor colour(row.red, row.green, row.blue);
    painter.setPen(QPen(colour.darker(160), 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1.5, 1.5, row.width - 3, row.height - 3));
}

// Three stripes, across or down, in colours taken from the id, so neighbouring flags
// differ at a glance.
void DrawFlag(QPainter& painter, const BitmapResource& row)
{
    uint32_t hash = row.id * 2654435761u;
    auto nextColour = [&hash] {
        hash ^= hash >> 13;
        hash *= 0x5bd1e995u;
        hash ^= hash >> 15;
        return QColor::fromHsv(static_cast<int>(hash % 360), 140 + static_cast<int>((hash >> 9) % 116),
                               120 + static_cast<int>((hash >> 17) % 136));
    };
    const bool across = (row.id % 2) == 0;
    for (int stripe = 0; stripe < 3; ++stripe) {
        const QColor colour = nextColour();
        if (across)
            painter.fillRect(0, stripe * row.height / 3, row.width, (stripe + 1) * row.height / 3 - stripe * row.height / 3, colour);
        else
            painter.fillRect(stripe * row.width / 3, 0, (stripe + 1) * row.width / 3 - stripe * row.width / 3, row.height, colour);
    }
    painter.setPen(QColor(90, 90, 90));
    painter.drawRect(0, 0, row.width - 1, row.height - 1);
}

void DrawIcon(QPainter& painter, const BitmapResource& row)
{
    painter.fillRect(0, 0, row.width, row.height, QColor(24, 60, 40));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 220, 90));
    painter.drawEllipse(QRectF(row.width * 0.15, row.height * 0.15, row.width * 0.7, row.height * 0.7));
    painter.setBrush(QColor(250, 250, 250));
    painter.drawEllipse(QRectF(row.width * 0.35, row.height * 0.3, row.width * 0.12, row.height * 0.16));
    painter.drawEllipse(QRectF(row.width * 0.55, row.height * 0.3, row.width * 0.12, row.height * 0.16));
}

}  // namespace

QImage DrawSkinArt(const BitmapResource& row)
{
    QImage image(row.width, row.height, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 0));
    QPainter painter(&image);
    switch (row.art) {
    case BitmapArt::ButtonIdle:
    case BitmapArt::ButtonHot:
    case BitmapArt::ButtonChosen:
    case BitmapArt::ButtonDisabled: DrawButton(painter, row, QRect(0, 0, row.width, row.height)); break;
    case BitmapArt::PlayIdle:
    case BitmapArt::PlayHot: DrawPlay(painter, row); break;
    case BitmapArt::PageBackground: DrawPageBackground(painter, row); break;
    case BitmapArt::Award: DrawAward(painter, row); break;
    case BitmapArt::Flag: DrawFlag(painter, row); break;
    case BitmapArt::PlainField: painter.fillRect(0, 0, row.width, row.height, QColor(row.red, row.green, row.blue)); break;
    case BitmapArt::WindowIcon: DrawIcon(painter, row); break;
    }
    return image;
}

QImage DrawDivider(DividerPart part, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A glowing green rod across the middle; the ends round it off.
    QLinearGradient rod(0, 0, 0, height);
    rod.setColorAt(0.0, QColor(20, 60, 30, 0));
    rod.setColorAt(0.35, QColor(60, 200, 90));
    rod.setColorAt(0.5, QColor(200, 255, 200));
    rod.setColorAt(0.65, QColor(60, 200, 90));
    rod.setColorAt(1.0, QColor(20, 60, 30, 0));
    const qreal thickness = height * 0.5;
    const qreal top = (height - thickness) / 2;
    QPainterPath path;
    switch (part) {
    case DividerPart::Middle: path.addRect(QRectF(0, top, width, thickness)); break;
    case DividerPart::LeftEnd:
        path.addRoundedRect(QRectF(2, top, width + thickness, thickness), thickness / 2, thickness / 2);
        break;
    case DividerPart::RightEnd:
        path.addRoundedRect(QRectF(-thickness, top, width + thickness - 2, thickness), thickness / 2, thickness / 2);
        break;
    }
    painter.fillPath(path, rod);
    return image;
}
