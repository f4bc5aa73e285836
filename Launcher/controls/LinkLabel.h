#pragma once
#include "Launcher/controls/RgbColor.h"

#include <QString>
#include <QWidget>

#include <optional>

// The launcher's text label: every text of its pages and skinned dialogs. It paints its
// text in a chosen colour and font over a solid colour, a horizontal gradient (at most
// 100 bands, see GradientBands.h) or nothing at all (transparent: what lies beneath
// shows through, and a changed caption leaves no trace). With emboss on, the text is
// drawn a second time in the emboss colour one pixel up-left (or down-right) of the
// first. As a web link, a click opens its link target, or its own text when the target
// is empty, through LinkOpener::Current().
//
// The setters return the label, so a dialog styles each label in one chain:
//   title.SetTransparentBackground(true).SetBold(true).SetPointSize(18);
class LinkLabel : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkLabel)

public:
    // How the text sits in the label (the static control's style):
    enum class TextLayout {
        WrapLeft,    // left-aligned, broken at words (the default)
        WrapCentre,  // centred, broken at words
        WrapRight,   // right-aligned, broken at words
        LeftNoWrap,  // one left-aligned run, cut at the edge
    };

    explicit LinkLabel(const QString& text = {}, QWidget* parent = nullptr);

    // Gradient: `first` at the left edge to `second` at the right. Without it, a solid
    // background of `first`.
    LinkLabel& SetBackground(RgbColor first, RgbColor second, bool gradient);
    LinkLabel& SetForeground(RgbColor color);
    LinkLabel& SetCaption(const QString& text);
    LinkLabel& SetBold(bool bold);
    LinkLabel& SetUnderline(bool underline);
    LinkLabel& SetPointSize(int points);  // see FontAtPoints in ControlLook.h
    LinkLabel& SetTransparentBackground(bool transparent);
    LinkLabel& SetWebLink(bool webLink);
    LinkLabel& SetHoverCursor(std::optional<Qt::CursorShape> cursor);  // nothing: the usual arrow
    LinkLabel& SetEmboss(bool emboss, bool downRight);
    LinkLabel& SetEmbossColor(RgbColor color);
    LinkLabel& SetLinkTarget(const QString& target);
    LinkLabel& SetTextLayout(TextLayout layout);
    // Centred as an image: one line centred both ways when the text has no line break,
    // else centred across only.
    LinkLabel& SetCentreImage(bool centre);

    QString Caption() const { return m_text; }
    QString LinkTarget() const { return m_linkTarget; }
    bool IsWebLink() const { return m_webLink; }
    bool IsTransparent() const { return m_transparent; }
    // Where the text lies as the label lays it out, in the label's own coordinates. It
    // reaches past the label's edges where the label cuts the text off.
    QRect TextRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int TextFlags() const;
    void PaintBackground(QPainter& painter) const;

    QString m_text;
    RgbColor m_textColor = classic::kWindowText;
    RgbColor m_embossColor{255, 255, 255};
    std::optional<RgbColor> m_solid;  // the solid background chosen, if any
    bool m_webLink = false;
    bool m_transparent = false;
    bool m_emboss = false;
    bool m_embossDownRight = false;
    bool m_gradient = false;
    RgbColor m_gradientStart{}, m_gradientEnd{};
    QString m_linkTarget;
    TextLayout m_layout = TextLayout::WrapLeft;
    bool m_centreImage = false;
};
