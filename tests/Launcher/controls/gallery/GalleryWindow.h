#pragma once
#include "Launcher/controls/RgbColor.h"

#include <QImage>
#include <QWidget>

#include <vector>

class QImage;
class LinkLabel;
class SkinButton;

// Every kind of the launcher's skinned controls in every state, on one panel, for a
// person to look at and for the tests' screenshot: bitmap buttons (idle, hot, pressed,
// disabled; the four image alignments; a missing picture's stand-in), shaded buttons
// (both kinds, tinted and not, hovered and pressed), labels (gradient, transparent and
// embossed, links, the text layouts), the bitmap combo box, and buttons that open each
// of the five notices.
class GalleryWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GalleryWindow)

public:
    explicit GalleryWindow(QWidget* parent = nullptr);

    // The panel and, beneath it, the five notices as they look when shown.
    QImage Screenshot();

private:
    // The states every skinned button is shown in, side by side.
    enum class Look { Idle, Hot, Pressed, Disabled };
    static constexpr Look kLooks[] = {Look::Idle, Look::Hot, Look::Pressed, Look::Disabled};
    static constexpr RgbColor kBlack{0, 0, 0};
    static constexpr RgbColor kYellow{255, 255, 0};

    static LinkLabel* Heading(QWidget* parent, const QString& text, int x, int y);
    static void Apply(SkinButton& button, Look look);
    static const char* LookName(Look look);

    void AddSkinButtons();
    void AddShadeButtons();
    void AddLabels();
    void AddComboBoxes();
    void AddNoticeOpeners();

    std::vector<QImage> m_flags;  // the combo boxes' pictures; the combo boxes point at them
};
