/*
 * Builds a fixed-size window that lays out the launcher's controls side by side in their different
 * looks, and can render itself together with the notices into one picture. The constructor runs
 * the Add functions, each filling its own band of the window with child widgets at fixed pixel
 * positions, so moving one band means checking its neighbours. Looks that need a pointer are
 * produced by Apply, which sends the events instead of painting anything itself. The flag pictures
 * sit in m_flags, shared by both combo boxes. Screenshot works on the finished window and builds
 * its own notices.
 */
#include "GalleryWindow.h"

#include "ControlStates.h"
#include "Launcher/controls/BitmapComboBox.h"
#include "Launcher/controls/BitmapLibrary.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/controls/NoticeDialog.h"
#include "Launcher/controls/ControlLook.h"
#include "Launcher/controls/ShadeButton.h"
#include "Launcher/controls/SkinButton.h"

#include <QLabel>
#include <QPainter>

LinkLabel* GalleryWindow::Heading(QWidget* parent, const QString& text, int x, int y)
{
    // The parent owns the label, as it does the other child widgets made here, so nothing deletes
    // them by hand.
    auto* label = new LinkLabel(text, parent);
    label->setGeometry(x, y, 700, 18);
    label->SetTransparentBackground(true).SetBold(true).SetPointSize(10).SetUnderline(true);
    return label;
}

// Call this after setGeometry: the simulated pointer goes to the centre of the button's current
// rectangle.
void GalleryWindow::Apply(SkinButton& button, Look look)
{
    switch (look) {
    case Look::Idle: break;
    case Look::Hot: control_states::Hover(button); break;
    // Hover comes first because a button that is down without the pointer over it, as with the
    // space bar, shows a different face from one pressed by the pointer.
    case Look::Pressed: control_states::Hover(button); button.setDown(true); break;
    case Look::Disabled: button.setEnabled(false); break;
    }
}

const char* GalleryWindow::LookName(Look look)
{
    switch (look) {
    case Look::Idle: return "idle";
    case Look::Hot: return "hot";
    case Look::Pressed: return "pressed";
    case Look::Disabled: return "disabled";
    }
    // Reached only for a value outside the four looks; the result is then empty text, not a null
    // pointer.
    return "";
}

GalleryWindow::GalleryWindow(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Launcher controls"));
    setFixedSize(860, 640);
    // Without automatic filling the Window colour set below would not be painted by the widget
    // itself.
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, ToQColor(classic::kButtonFace));
    setPalette(back);
    AddSkinButtons();
    AddShadeButtons();
    AddLabels();
    AddComboBoxes();
    AddNoticeOpeners();
}

void GalleryWindow::AddSkinButtons()
{
    Heading(this, QStringLiteral("Bitmap buttons: idle, hot, pressed, disabled"), 10, 6);
    int x = 10;
    for (Look look : kLooks) {
        auto* button = new SkinButton(this);
        button->setGeometry(x, 28, 131, 42);
        // The picture shown under the pointer comes first and the one shown at rest second, each
        // followed by the colour that is left transparent.
        button->SetImages(224, kBlack, 217, kBlack);
        button->SetImageAlign(2);
        Apply(*button, look);
        auto* name = new LinkLabel(QString::fromLatin1(LookName(look)), this);
        name->setGeometry(x, 72, 131, 14);
        name->SetTransparentBackground(true).SetTextLayout(LinkLabel::TextLayout::WrapCentre);
        // Buttons are 131 wide with a 9-pixel gap. After four looks x is 570, which places the two
        // large buttons below at 580 and 710.
        x += 140;
    }
    auto* play = new SkinButton(this);
    play->setGeometry(x + 10, 6, 122, 128);
    play->SetImages(226, kBlack, 225, kBlack);
    auto* playHot = new SkinButton(this);
    playHot->setGeometry(x + 140, 6, 122, 128);
    playHot->SetImages(226, kBlack, 225, kBlack);
    control_states::Hover(*playHot);

    Heading(this, QStringLiteral("Image alignments 0-3 with a caption; a missing picture"), 10, 92);
    x = 10;
    // The range stops at 3 because SetImageAlign refuses 4 and keeps the former alignment.
    for (int alignment = 0; alignment <= 3; ++alignment) {
        auto* button = new SkinButton(QStringLiteral("Align %1").arg(alignment), this);
        button->setGeometry(x, 114, 110, 40);
        button->SetImages(594, kBlack, 592, kBlack);
        button->SetImageAlign(alignment);
        x += 118;
    }
    auto* standIn = new SkinButton(this);
    standIn->setGeometry(x, 114, 112, 22);
    standIn->SetImageHandles(BitmapLibrary::MakeStandIn(112, 22), kBlack, QImage(), kBlack);
}

void GalleryWindow::AddShadeButtons()
{
    Heading(this, QStringLiteral("Shaded buttons: rounded bar (idle, hot, pressed, disabled), soft diagonal"), 10, 164);
    int x = 10;
    for (Look look : kLooks) {
        auto* button = new ShadeButton(QStringLiteral("OK"), this);
        button->setGeometry(x, 186, 75, 23);
        // After the kind come the noise strength, the percentage by which the hover face leans
        // toward the highlight, and the percentage and colour of an overall tint; 0 leaves the
        // palette untinted.
        button->SetShade({ShadeKind::RoundedBar, 8, 10, 0, {}});
        Apply(*button, look);
        x += 85;
    }
    auto* male = new ShadeButton(QStringLiteral("Male"), this);
    male->setGeometry(x + 20, 186, 75, 23);
    // Leans the palette 16 percent toward green: the face colour (212, 208, 200) gets red 212 × 84
    // / 100 = 178 and green (255 × 16 + 208 × 84) / 100 = 215.
    male->SetShade({ShadeKind::SoftDiagonal, 8, 10, 16, {0, 255, 0}});
    auto* female = new ShadeButton(QStringLiteral("Female"), this);
    female->setGeometry(x + 105, 186, 75, 23);
    female->SetShade({ShadeKind::SoftDiagonal, 8, 10, 0, {}});
    auto* wide = new ShadeButton(QStringLiteral("Bk SPC"), this);
    wide->setGeometry(x + 190, 186, 60, 20);
    wide->SetShade({ShadeKind::RoundedBar, 8, 10, 0, {}});
}

void GalleryWindow::AddLabels()
{
    Heading(this, QStringLiteral("Labels: gradient, transparent over it, emboss, links, layouts"), 10, 222);
    auto* gradient = new LinkLabel(QString(), this);
    gradient->setGeometry(10, 244, 277, 60);
    // Runs from white to grey. The gradient label is created before the two labels over it, since
    // later siblings stack on top and would otherwise be hidden by it.
    gradient->SetBackground({255, 255, 255}, {191, 191, 191}, true);
    auto* title = new LinkLabel(QStringLiteral("Warning!"), this);
    title->setGeometry(10, 248, 277, 30);
    title->SetTextLayout(LinkLabel::TextLayout::WrapCentre);
    title->SetTransparentBackground(true).SetBold(true).SetForeground(kBlack).SetEmbossColor({255, 100, 17});
    title->SetEmboss(true, false).SetPointSize(18).SetUnderline(true);
    auto* line = new LinkLabel(QStringLiteral("Transparent text over the gradient"), this);
    line->setGeometry(10, 282, 277, 16);
    line->SetTextLayout(LinkLabel::TextLayout::WrapCentre);
    line->SetTransparentBackground(true).SetForeground({0, 0, 255}).SetPointSize(8);

    auto* panel = new LinkLabel(QString(), this);
    panel->setGeometry(300, 244, 260, 60);
    panel->SetBackground({24, 30, 48}, {}, false);
    auto* heading = new LinkLabel(QStringLiteral("Heading look"), this);
    heading->setGeometry(306, 246, 200, 20);
    heading->SetTransparentBackground(true).SetForeground(kBlack).SetEmbossColor(kYellow).SetEmboss(true, false);
    heading->SetPointSize(10).SetBold(true).SetUnderline(true);
    auto* link = new LinkLabel(QStringLiteral("Help: Movement"), this);
    link->setGeometry(306, 268, 200, 16);
    link->SetTransparentBackground(true).SetForeground(kBlack).SetEmbossColor({255, 255, 255}).SetEmboss(true, false);
    link->SetPointSize(9).SetBold(true).SetWebLink(true).SetHoverCursor(Qt::WhatsThisCursor);
    link->SetLinkTarget(QStringLiteral(".\\Help\\Movement.html"));
    auto* downRight = new LinkLabel(QStringLiteral("Emboss down-right"), this);
    downRight->setGeometry(306, 286, 200, 16);
    // The second argument of SetEmboss is what sets this label apart from the other embossed ones,
    // which pass false there.
    downRight->SetTransparentBackground(true).SetForeground({127, 255, 255}).SetEmbossColor(kBlack).SetEmboss(true, true);

    const std::pair<LinkLabel::TextLayout, QString> layouts[] = {
        {LinkLabel::TextLayout::WrapLeft, QStringLiteral("Left, broken at words when the line is full")},
        {LinkLabel::TextLayout::WrapCentre, QStringLiteral("Centred")},
        {LinkLabel::TextLayout::WrapRight, QStringLiteral("Right")},
        {LinkLabel::TextLayout::LeftNoWrap, QStringLiteral("One line, never broken, cut at the edge of the label")},
    };
    int y = 244;
    for (const auto& [layout, text] : layouts) {
        auto* label = new LinkLabel(text, this);
        // Only the wrapping left-aligned sample needs room for two lines. Heights of 28 and 14,
        // each with a 2-pixel gap, put the labels at y 244, 274, 290 and 306.
        label->setGeometry(575, y, 150, layout == LinkLabel::TextLayout::WrapLeft ? 28 : 14);
        label->SetBackground({255, 255, 240}, {}, false).SetTextLayout(layout);
        y += layout == LinkLabel::TextLayout::WrapLeft ? 30 : 16;
    }
}

void GalleryWindow::AddComboBoxes()
{
    Heading(this, QStringLiteral("Bitmap combo box: enabled, disabled, its rows"), 10, 318);
    BitmapLibrary& library = BitmapLibrary::Shared();
    const uint16_t flagIds[] = {476, 306, 307, 308, 309};
    // Names pair with flagIds by index, so both arrays must keep the same length; the empty last
    // one gives a row with a picture alone.
    const QString names[] = {QStringLiteral("  Citizen of the World"), QStringLiteral("  Abkhazia"),
                             QStringLiteral("  Afghanistan"), QStringLiteral("  Akrotiri and Dhekelia"), QString()};
    m_flags.reserve(std::size(flagIds));
    for (uint16_t id : flagIds)
        m_flags.push_back(library.Load(id));
    auto* combo = new BitmapComboBox(this);
    auto* disabled = new BitmapComboBox(this);
    // Starts only when m_flags is complete, because the boxes are given addresses of its elements.
    // Adding a picture later could reallocate the vector and move those already handed out.
    for (size_t i = 0; i < m_flags.size(); ++i) {
        combo->AddBitmap(&m_flags[i], names[i]);
        disabled->AddBitmap(&m_flags[i], names[i]);
    }
    // Only the position and width are chosen here; the height stays the one the box set for
    // itself.
    combo->setGeometry(10, 340, 200, combo->height());
    combo->setCurrentIndex(1);
    disabled->setGeometry(220, 340, 200, disabled->height());
    disabled->setEnabled(false);

    // The rows as the open list shows them, the second one selected; the last has no text.
    auto* rows = new QLabel(this);
    QImage picture(200, combo->ItemHeight() * combo->count(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Uses the combo's own row painting on an image, so the rows can be seen without opening a
    // popup. Row i starts at i times the row height, and row 1 alone gets both flags set.
    for (int i = 0; i < combo->count(); ++i)
        combo->PaintItem(painter, QRect(0, i * combo->ItemHeight(), 200, combo->ItemHeight()), i, i == 1, i == 1);
    // Painting has to finish before the image is turned into a pixmap.
    painter.end();
    rows->setPixmap(QPixmap::fromImage(picture));
    rows->setGeometry(440, 340, picture.width(), picture.height());
}

void GalleryWindow::AddNoticeOpeners()
{
    Heading(this, QStringLiteral("Notices (click to open)"), 10, 500);
    const std::pair<NoticeKind, QString> notices[] = {
        {NoticeKind::NewMission, QStringLiteral("New mission")},
        {NoticeKind::ProfileCreated, QStringLiteral("Profile created")},
        {NoticeKind::NameInUse, QStringLiteral("Name in use")},
        {NoticeKind::KeyInUse, QStringLiteral("Key in use")},
        {NoticeKind::MissionCompleted, QStringLiteral("Mission completed")},
    };
    int x = 10;
    for (const auto& [kind, name] : notices) {
        auto* opener = new ShadeButton(name, this);
        opener->setGeometry(x, 522, 110, 24);
        opener->SetShade({ShadeKind::RoundedBar, 8, 10, 0, {}});
        // A plain copy, because C++17 does not let a lambda capture a structured binding such as
        // kind.
        const NoticeKind shown = kind;
        // Tell runs the notice modally and gives back no answer, so here even the new mission
        // question is only displayed.
        connect(opener, &QPushButton::clicked, this, [this, shown] { NoticeDialog::Tell(shown, this); });
        x += 120;
    }
}

QImage GalleryWindow::Screenshot()
{
    const QImage panel = control_states::Grab(*this);
    std::vector<QImage> notices;
    int noticesWidth = 0, noticesHeight = 0;
    for (const NoticeSpec& spec : NoticeSpecs()) {
        // The dialog is never shown or run: grabbing renders it as it stands. Living on the stack,
        // it is destroyed at the end of each turn and so leaves the window's children again.
        NoticeDialog notice(spec.kind, this);
        notices.push_back(control_states::Grab(notice));
        noticesWidth += notices.back().width() + 10;
        noticesHeight = std::max(noticesHeight, notices.back().height());
    }
    // Each notice was counted with a 10-pixel gap after it, and the extra 10 is the left margin.
    // Notices 100 and 200 wide sum to 320, need 330, and are drawn at x 10 and 120. The 20 in the
    // height is 10 above and 10 below the row.
    QImage shot(std::max(panel.width(), noticesWidth + 10), panel.height() + noticesHeight + 20, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the areas that neither the window nor a notice
    // covers must be filled first.
    shot.fill(QColor(96, 96, 96));
    QPainter painter(&shot);
    painter.drawImage(0, 0, panel);
    int x = 10;
    for (const QImage& notice : notices) {
        painter.drawImage(x, panel.height() + 10, notice);
        x += notice.width() + 10;
    }
    return shot;
}
