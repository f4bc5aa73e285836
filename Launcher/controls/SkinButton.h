#pragma once
#include "Launcher/controls/RgbColor.h"

#include <QImage>
#include <QPushButton>

#include <cstdint>

// The launcher's flat push button. It shows a "hot" bitmap while the pointer is over it
// or it is pressed and an "idle" bitmap otherwise, both keyed: pixels of the key colour
// let the face show through. No edge at rest, a raised edge while hovered, a sunken one
// while pressed; the content never shifts. The parent gets the ordinary clicked().
//
// Hover lights at the first mouse move over the button (not when the pointer enters
// with the left button held, so a drag does not light it) and goes out when the
// pointer leaves, the focus goes elsewhere or the button is disabled. A click takes the
// focus. A double-click counts as two clicks. Being a QPushButton, it takes part in a
// dialog's default-button handling: Enter presses the focused button.
//
// Painting is split in four steps that a derived button may replace: face, edge,
// bitmap, caption (ShadeButton paints its own face).
class SkinButton : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SkinButton)

public:
    // Answers of the setters (the numbers are the launcher's own).
    enum class Result { Done = 0, NotABitmap = 1, NoMask = 2, BadAlignment = 4 };

    explicit SkinButton(QWidget* parent = nullptr);
    SkinButton(const QString& caption, QWidget* parent);

    // Loads both pictures from the launcher's bitmaps (BitmapLibrary::Shared) and keys
    // them. Idle id 0 means none (the hot picture is shown at rest too). A missing file
    // shows the library's stand-in; an unknown hot id leaves the button without images.
    Result SetImages(uint16_t hotId, RgbColor hotKey, uint16_t idleId, RgbColor idleKey);
    // The same from pictures in hand. A null hot picture leaves the button without
    // images; NoMask (and no images) when a picture cannot be converted.
    Result SetImageHandles(const QImage& hot, RgbColor hotKey, const QImage& idle, RgbColor idleKey);
    // 0-3 (see ImagePlacement.h); BadAlignment and no change above 3.
    Result SetImageAlign(int alignment, bool repaint = true);
    // Changes nothing: every skinned button is a push button without a check state.
    Result SetChecked(bool checked, bool repaint = true);
    // Back to the face and text colours of the classic desktop for all states.
    Result ResetColors(bool repaint = true);

    bool IsHovering() const { return m_hovering; }
    int ImageAlign() const { return m_imageAlign; }
    bool HasImages() const { return !m_hot.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

    virtual void PaintFace(QPainter& painter, const QRect& item);
    virtual void PaintEdge(QPainter& painter, const QRect& item);
    // May narrow `caption` to leave room for the image.
    virtual void PaintBitmap(QPainter& painter, bool hasCaption, const QRect& item, QRect& caption);
    virtual void PaintCaption(QPainter& painter, const QString& text, const QRect& item, const QRect& caption);

    // The state the face, edge and caption follow.
    bool LooksHot() const { return m_hovering || isDown(); }

private:
    void CancelHover();
    void ClearImages();
    const QImage& ShownImage(bool disabled) const;

    bool m_hovering = false;
    int m_imageAlign = 0;
    RgbColor m_hotBack, m_hotText, m_idleBack, m_idleText, m_focusBack, m_focusText;
    QImage m_hot, m_idle;                  // keyed: the key colour made transparent
    QImage m_hotDisabled, m_idleDisabled;  // the same, embossed as a disabled picture
};
