/*
 * Paints a caption over an optional background and, as a web link, hands left clicks to the opener
 * in use. Setters store their value and cause a repaint where the change is visible; paintEvent
 * then works from the stored state alone. Painting and TextRect take their layout from the same
 * TextFlags, so the measured text is the drawn text.
 */
#include "Launcher/controls/LinkLabel.h"

#include "Launcher/controls/GradientBands.h"
#include "Launcher/controls/LinkOpener.h"
#include "Launcher/controls/ControlLook.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QWidget(parent), m_text(text)
{
    setFont(DialogFont());
}

LinkLabel& LinkLabel::SetBackground(RgbColor first, RgbColor second, bool gradient)
{
    m_gradientStart = first;
    m_gradientEnd = second;
    m_gradient = gradient;
    // The solid colour is set only without a gradient, so a gradient leaves no colour of an
    // earlier call behind.
    m_solid.reset();
    if (!gradient)
        m_solid = first;
    update();
    return *this;
}

LinkLabel& LinkLabel::SetForeground(RgbColor color)
{
    m_textColor = color;
    update();
    return *this;
}

LinkLabel& LinkLabel::SetCaption(const QString& text)
{
    m_text = text;
    update();
    return *this;
}

LinkLabel& LinkLabel::SetBold(bool bold)
{
    // Changes a copy of the current font, so a size or underline set earlier survives. There is no
    // update() here because setFont repaints the widget itself.
    QFont f = font();
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    setFont(f);
    return *this;
}

LinkLabel& LinkLabel::SetUnderline(bool underline)
{
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
    return *this;
}

LinkLabel& LinkLabel::SetPointSize(int points)
{
    // Replaces the size alone; weight and underline carry over, so the font setters can be chained
    // in any order.
    setFont(FontAtPoints(font(), points));
    return *this;
}

LinkLabel& LinkLabel::SetTransparentBackground(bool transparent)
{
    m_transparent = transparent;
    // An opaque label repaints all of itself; a transparent one lets Qt repaint what
    // lies beneath first, so an old caption never shows through.
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    update();
    return *this;
}

LinkLabel& LinkLabel::SetWebLink(bool webLink)
{
    // Nothing painted depends on this flag, so no repaint is needed; it takes effect at the next
    // click.
    m_webLink = webLink;
    return *this;
}

LinkLabel& LinkLabel::SetHoverCursor(std::optional<Qt::CursorShape> cursor)
{
    // Without a cursor of its own the label shows its parent's.
    if (cursor)
        setCursor(*cursor);
    else
        unsetCursor();
    return *this;
}

LinkLabel& LinkLabel::SetEmboss(bool emboss, bool downRight)
{
    m_emboss = emboss;
    m_embossDownRight = downRight;
    update();
    return *this;
}

LinkLabel& LinkLabel::SetEmbossColor(RgbColor color)
{
    m_embossColor = color;
    update();
    return *this;
}

LinkLabel& LinkLabel::SetLinkTarget(const QString& target)
{
    m_linkTarget = target;
    return *this;
}

LinkLabel& LinkLabel::SetTextLayout(TextLayout layout)
{
    m_layout = layout;
    update();
    return *this;
}

LinkLabel& LinkLabel::SetCentreImage(bool centre)
{
    m_centreImage = centre;
    update();
    return *this;
}

// Turns the layout, the tabs in the text and the image centring into Qt's drawing flags.
int LinkLabel::TextFlags() const
{
    int flags = 0;
    switch (m_layout) {
    case TextLayout::WrapLeft: flags = Qt::AlignLeft | Qt::TextWordWrap; break;
    case TextLayout::WrapCentre: flags = Qt::AlignHCenter | Qt::TextWordWrap; break;
    case TextLayout::WrapRight: flags = Qt::AlignRight | Qt::TextWordWrap; break;
    case TextLayout::LeftNoWrap: flags = Qt::AlignLeft; break;
    }
    flags |= Qt::AlignTop;
    // Qt expands tabs only when asked to.
    if (m_text.contains(QLatin1Char('\t')))
        flags |= Qt::TextExpandTabs;
    // Image centring replaces the flags gathered so far, wrapping and tab expansion included. Only
    // "\r\n" counts as a line break here; a lone "\n" is drawn as a space, because TextSingleLine
    // treats it so.
    if (m_centreImage)
        flags = m_text.contains(QLatin1String("\r\n")) ? int(Qt::AlignHCenter | Qt::AlignTop)
                                                         : int(Qt::AlignCenter | Qt::TextSingleLine);
    return flags;
}

QRect LinkLabel::TextRect() const
{
    return QFontMetrics(font()).boundingRect(rect(), TextFlags(), m_text);
}

void LinkLabel::PaintBackground(QPainter& painter) const
{
    const QRect area = rect();
    if (m_gradient) {
        // The bands want an exclusive right edge, which is left + width; QRect::right() would lose
        // the last column.
        for (const GradientBand& band : MakeGradientBands(area.left(), area.left() + area.width(), m_gradientStart, m_gradientEnd))
            painter.fillRect(QRect(band.left, area.top(), band.right - band.left, area.height()), ToQColor(band.color));
        return;
    }
    // Until SetBackground chooses a colour, the label has the button-face colour.
    painter.fillRect(area, ToQColor(m_solid.value_or(classic::kButtonFace)));
}

void LinkLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (!m_transparent)
        PaintBackground(painter);
    painter.setFont(font());
    const int flags = TextFlags();
    painter.setPen(ToQColor(m_textColor));
    painter.drawText(rect(), flags, m_text);
    // The emboss copy is drawn second, so it covers the text where both overlap, and the text
    // colour remains visible only as a one-pixel edge on the opposite side.
    if (m_emboss) {
        const int offset = m_embossDownRight ? 1 : -1;
        painter.setPen(ToQColor(m_embossColor));
        painter.drawText(rect().translated(offset, offset), flags, m_text);
    }
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    // Acts on the press, without waiting for the release.
    if (m_webLink && event->button() == Qt::LeftButton)
        LinkOpener::Current().Open((m_linkTarget.isEmpty() ? m_text : m_linkTarget).toStdString());
    // The base class ignores the press, so it travels on to the parent widget.
    QWidget::mousePressEvent(event);
}
