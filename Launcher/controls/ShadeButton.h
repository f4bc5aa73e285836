#pragma once
#include "Launcher/controls/ShadeMaker.h"
#include "Launcher/controls/SkinButton.h"

#include <QImage>

// The skinned button of the launcher's dialogs (notices, on-screen keyboard, controller
// and registration dialogs). Instead of bitmaps it shows a face generated once by
// SetShade for its size at that moment: an 8-bit palette picture (see ShadeMaker.h),
// and a brighter copy while the pointer is over it, shifted one pixel right and down
// while it is also pressed. Edge and caption are the SkinButton's, drawn over the face.
// Resizing the button later does not remake the faces.
class ShadeButton : public SkinButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShadeButton)

public:
    explicit ShadeButton(QWidget* parent = nullptr) : SkinButton(parent) {}
    ShadeButton(const QString& caption, QWidget* parent) : SkinButton(caption, parent) {}

    // Noise from the launcher's one generator, in the order buttons are shaded.
    void SetShade(const ShadeStyle& style);
    // The same with the noise drawn from `random` (tests follow the sequence).
    void SetShade(const ShadeStyle& style, CrtRandom& random);

    const ShadeFaces& Faces() const { return m_faces; }

protected:
    void PaintFace(QPainter& painter, const QRect& item) override;

private:
    ShadeFaces m_faces;
    QImage m_normalShown, m_hoverShown;  // the faces as Qt draws them, made at first paint
};

// An 8-bit palette picture as Qt draws it: rows turned top-down, the palette as its
// colour table. Null for an empty or non-8-bit picture.
QImage ToQImage(const DibImage& image);
