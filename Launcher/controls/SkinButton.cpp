/*
 * Draws a push button from its own colours and keyed bitmaps instead of the platform style. The
 * setters prepare the normal and disabled pictures in advance, and the mouse, focus and enable
 * events maintain a single hover flag. Painting reads that flag together with the pressed, focus
 * and enabled states and goes through face, edge, bitmap and caption in that order, each over the
 * last. A change of state only requests an update, so the drawing itself happens in paintEvent.
 */
#include "Launcher/controls/SkinButton.h"

#include "Launcher/controls/BitmapLibrary.h"
#include "Launcher/controls/ControlPainting.h"
#include "Launcher/controls/ImagePlacement.h"
#include "Launcher/controls/ControlLook.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The picture with every key-coloured pixel made transparent.
QImage Keyed(const QImage& picture, RgbColor key)
{
    // The 32-bit format gives every pixel an alpha byte and lets a scan line be read as QRgb
    // values. The comparison below masks alpha out, so only the colour decides.
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    if (keyed.isNull())
        return keyed;
    const QRgb keyRgb = qRgb(key.red, key.green, key.blue);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (keyRgb & 0xFFFFFF))
                line[x] = 0;
    }
    return keyed;
}

// The system's look of a disabled picture: composed on white, every pixel that is not
// white is drawn in the shadow colour, over a copy one pixel right and down in the
// highlight colour. The result is one pixel larger each way; the rest is transparent.
QImage Embossed(const QImage& keyed)
{
    const int w = keyed.width(), h = keyed.height();
    QImage out(w + 1, h + 1, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    // The bounds check is needed because the loops below run one past the picture and also look up
    // x - 1 and y - 1, which start at -1.
    const auto inked = [&keyed, w, h](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return false;
        const QRgb p = keyed.pixel(x, y);
        return qAlpha(p) != 0 && (p & 0xFFFFFF) != 0xFFFFFF;
    };
    const QRgb shadow = ToQColor(classic::kButtonShadow).rgba();
    const QRgb highlight = ToQColor(classic::kButtonHighlight).rgba();
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) {
            // The shadow is tested first, so it wins where it overlaps the highlight. A single
            // inked pixel at (0, 0) gives shadow there and highlight at (1, 1).
            if (inked(x, y))
                out.setPixel(x, y, shadow);
            else if (inked(x - 1, y - 1))
                out.setPixel(x, y, highlight);
        }
    return out;
}

}  // namespace

SkinButton::SkinButton(QWidget* parent) : SkinButton(QString(), parent)
{
}

SkinButton::SkinButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setFont(DialogFont());
    setMouseTracking(true);  // hover follows plain moves, as the launcher's buttons did
    // Gives the colour members their first values, since a plain RgbColor is black. Nothing is on
    // screen yet, so no repaint is asked for.
    ResetColors(false);
}

SkinButton::Result SkinButton::SetImages(uint16_t hotId, RgbColor hotKey, uint16_t idleId, RgbColor idleKey)
{
    BitmapLibrary& library = BitmapLibrary::Shared();
    return SetImageHandles(library.Load(hotId), hotKey, idleId == 0 ? QImage() : library.Load(idleId), idleKey);
}

SkinButton::Result SkinButton::SetImageHandles(const QImage& hot, RgbColor hotKey, const QImage& idle, RgbColor idleKey)
{
    // The old pictures go first, so no outcome leaves a mixture of old and new ones.
    ClearImages();
    if (hot.isNull()) {
        update();
        return Result::Done;
    }
    m_hot = Keyed(hot, hotKey);
    m_idle = idle.isNull() ? QImage() : Keyed(idle, idleKey);
    // A null idle picture is allowed and means none; it counts as a failure only when one was
    // given and its conversion came back null.
    if (m_hot.isNull() || (!idle.isNull() && m_idle.isNull())) {
        ClearImages();
        update();
        return Result::NoMask;
    }
    m_hotDisabled = Embossed(m_hot);
    if (!m_idle.isNull())
        m_idleDisabled = Embossed(m_idle);
    update();
    return Result::Done;
}

SkinButton::Result SkinButton::SetImageAlign(int alignment, bool repaint)
{
    // Negative numbers are refused as well. Without repaint, an accepted value shows at the next
    // paint.
    if (alignment < 0 || alignment > kLastImageAlignment)
        return Result::BadAlignment;
    m_imageAlign = alignment;
    if (repaint)
        update();
    return Result::Done;
}

SkinButton::Result SkinButton::SetChecked(bool /*checked*/, bool /*repaint*/)
{
    return Result::Done;
}

SkinButton::Result SkinButton::ResetColors(bool repaint)
{
    m_hotBack = m_idleBack = m_focusBack = classic::kButtonFace;
    m_hotText = m_idleText = m_focusText = classic::kButtonText;
    if (repaint)
        update();
    return Result::Done;
}

void SkinButton::ClearImages()
{
    m_hot = m_idle = m_hotDisabled = m_idleDisabled = QImage();
}

void SkinButton::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    // Once a drag has left the button and put the hover out, coming back with the left button
    // still held does not relight it. The hot colours can still return then, because LooksHot also
    // accepts the pressed state.
    if ((event->buttons() & Qt::LeftButton) && !m_hovering)
        return;  // a drag that enters the button does not light it
    // While a mouse button is held, Qt keeps sending moves from outside the widget, so the
    // position has to be tested.
    if (rect().contains(event->position().toPoint())) {
        if (!m_hovering) {
            m_hovering = true;
            update();
        }
    } else {
        CancelHover();
    }
}

void SkinButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    CancelHover();
}

void SkinButton::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    CancelHover();
}

void SkinButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // The event also arrives when the button is enabled, which must not touch the hover.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        CancelHover();
}

void SkinButton::CancelHover()
{
    // Several events can end the same hover; only the first one causes a repaint.
    if (!m_hovering)
        return;
    m_hovering = false;
    update();
}

void SkinButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect item = rect();
    PaintFace(painter, item);
    PaintEdge(painter, item);
    const QString caption = text();
    // The caption may use the whole button unless PaintBitmap takes part of it for the picture.
    QRect captionRect = item;
    if (!m_hot.isNull())
        PaintBitmap(painter, !caption.isEmpty(), item, captionRect);
    if (!caption.isEmpty())
        PaintCaption(painter, caption, item, captionRect);
}

void SkinButton::PaintFace(QPainter& painter, const QRect& item)
{
    // Hover or press takes precedence over focus, and focus over rest. PaintCaption chooses its
    // ink in the same order, so the two must change together.
    const RgbColor back = LooksHot() ? m_hotBack : hasFocus() ? m_focusBack : m_idleBack;
    painter.fillRect(item, ToQColor(back));
}

void SkinButton::PaintEdge(QPainter& painter, const QRect& item)
{
    // Pressed is tested before hovered, since both usually hold during a click. Swapping the two
    // colours turns the raised edge into a sunken one.
    if (isDown())
        Draw3dRect(painter, item, classic::kButtonShadow, classic::kButtonHighlight);
    else if (m_hovering)
        Draw3dRect(painter, item, classic::kButtonHighlight, classic::kButtonShadow);
}

const QImage& SkinButton::ShownImage(bool disabled) const
{
    // Without an idle picture the hot one serves at rest too. The disabled pictures follow the
    // same choice, so a greyed button keeps the picture it would otherwise show.
    const bool idle = !LooksHot() && !m_idle.isNull();
    if (disabled)
        return idle ? m_idleDisabled : m_hotDisabled;
    return idle ? m_idle : m_hot;
}

void SkinButton::PaintBitmap(QPainter& painter, bool hasCaption, const QRect& item, QRect& caption)
{
    const QImage& picture = ShownImage(false);
    // Placed by the size of the normal picture, so the embossed one, a pixel larger each way,
    // starts at the same corner and the content does not jump when the button is disabled.
    const ImagePlacement placed = PlaceImage(m_imageAlign, hasCaption, item, caption, picture.size());
    caption = placed.caption;
    painter.drawImage(placed.image.topLeft(), isEnabled() ? picture : ShownImage(true));
}

void SkinButton::PaintCaption(QPainter& painter, const QString& text, const QRect& /*item*/, const QRect& caption)
{
    constexpr int kFlags = Qt::AlignHCenter | Qt::TextWordWrap;
    painter.setFont(font());
    // Measured in a very tall rectangle so that wrapped lines are not limited by the button's
    // height. The result is then centred: text 60 wide in a place 100 wide starts 20 further
    // right.
    const QRect measured = painter.boundingRect(QRect(caption.x(), caption.y(), caption.width(), 0x3FFF), kFlags, text);
    const QRect centred(caption.x() + (caption.width() - measured.width()) / 2,
                        caption.y() + (caption.height() - measured.height()) / 2, measured.width(), measured.height());
    if (!isEnabled()) {
        // The highlight copy is drawn first so that the shadow text lies on top of it.
        painter.setPen(ToQColor(classic::kButtonHighlight));
        painter.drawText(centred.translated(1, 1), kFlags, text);
        painter.setPen(ToQColor(classic::kButtonShadow));
        painter.drawText(centred, kFlags, text);
        return;
    }
    const RgbColor ink = LooksHot() ? m_hotText : hasFocus() ? m_focusText : m_idleText;
    painter.setPen(ToQColor(ink));
    painter.drawText(centred, kFlags, text);
}
