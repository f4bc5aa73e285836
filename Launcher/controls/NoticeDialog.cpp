/*
 * Builds a modal, frameless popup from the spec of its kind: a gradient background, then texts,
 * then buttons, each placed in dialog units and shifted past the frame that paintEvent draws.
 * Buttons and reject() alike record the answer in m_confirmed and end with done(0), so the result
 * of exec() tells nothing and the answer must be read from the dialog afterwards.
 */
#include "Launcher/controls/NoticeDialog.h"

#include "Launcher/controls/ControlPainting.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/controls/ControlLook.h"
#include "Launcher/controls/ShadeButton.h"

#include <QPainter>

namespace {

// The popup's frame: a raised dialog frame, then the sunken client edge.
constexpr int kFrame = 4;

constexpr ShadeStyle kNoticeButtonShade{ShadeKind::RoundedBar, 8, 10, 0, {0, 0, 0}};

// Styles a text by its role; all roles are transparent, so the gradient shows behind them.
void StyleText(LinkLabel& label, NoticeTextRole role, RgbColor titleColor)
{
    label.SetTextLayout(LinkLabel::TextLayout::WrapCentre);
    switch (role) {
    case NoticeTextRole::Title:
        label.SetTransparentBackground(true).SetBold(true).SetForeground({0, 0, 0}).SetEmbossColor(titleColor);
        // The up-left emboss is painted over the black text, so the title appears in titleColor
        // with black as its shadow.
        label.SetEmboss(true, false).SetPointSize(18).SetUnderline(true);
        break;
    case NoticeTextRole::FirstLine:
        label.SetTransparentBackground(true).SetForeground({0, 0, 0}).SetPointSize(8).SetBold(true);
        break;
    case NoticeTextRole::Line:
        label.SetTransparentBackground(true).SetForeground(kNoticeLineColor).SetPointSize(8);
        break;
    case NoticeTextRole::Question:
        // No foreground is set, so a question keeps the label's default text colour.
        label.SetTransparentBackground(true).SetBold(true).SetPointSize(8);
        break;
    }
}

}  // namespace

NoticeDialog::NoticeDialog(NoticeKind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_spec(NoticeSpecFor(kind))
{
    setModal(true);
    setFont(DialogFont());
    const QRect client = DluToPixels({0, 0, m_spec.widthDlu, m_spec.heightDlu});
    // The template's size covers the client area only; the frame is added on both sides because
    // the window has no system border.
    setFixedSize(client.width() + 2 * kFrame, client.height() + 2 * kFrame);
    // The background lies beneath everything: it is made first, so later siblings
    // paint over it.
    auto* background = new LinkLabel(QString(), this);
    background->setGeometry(client.translated(kFrame, kFrame));
    background->SetBackground(kNoticeGradientStart, kNoticeGradientEnd, true);
    m_labels.emplace_back(m_spec.backgroundId, background);
    AddTexts();
    AddButtons();
    // A kind without buttons skips this, since front() needs a non-empty list.
    if (!m_buttons.empty())
        m_buttons.front().second->setFocus();
}

void NoticeDialog::AddTexts()
{
    for (const NoticeText& text : m_spec.texts) {
        auto* label = new LinkLabel(QString::fromUtf8(text.text), this);
        // Template coordinates start inside the frame, so every child is moved by its thickness.
        label->setGeometry(DluToPixels(text.rect).translated(kFrame, kFrame));
        StyleText(*label, text.role, m_spec.titleColor);
        m_labels.emplace_back(text.id, label);
    }
}

void NoticeDialog::AddButtons()
{
    for (const NoticeButton& spec : m_spec.buttons) {
        auto* button = new ShadeButton(QString::fromUtf8(spec.caption), this);
        button->setGeometry(DluToPixels(spec.rect).translated(kFrame, kFrame));
        // Lets Enter press whichever button has the focus.
        button->setAutoDefault(true);
        button->SetShade(kNoticeButtonShade);
        // Copied so that the lambda keeps the role itself and no reference to the loop's spec.
        const NoticeButtonRole role = spec.role;
        connect(button, &QPushButton::clicked, this, [this, role] { OnButton(role); });
        m_buttons.emplace_back(spec.id, button);
    }
}

void NoticeDialog::OnButton(NoticeButtonRole role)
{
    // Set before done(), which ends exec() and lets the caller read the answer; any role but Yes
    // counts as a refusal.
    m_confirmed = role == NoticeButtonRole::Yes;
    done(0);
}

// QDialog comes here on Escape or when the window is closed, which counts as not confirmed.
void NoticeDialog::reject()
{
    m_confirmed = false;
    done(0);
}

// Finds a label by its id, the background included; null for an unknown id, and the first one
// added if an id occurs twice. The dialog owns the label, so the pointer must not outlive it.
LinkLabel* NoticeDialog::Label(int id) const
{
    for (const auto& [labelId, label] : m_labels)
        if (labelId == id)
            return label;
    return nullptr;
}

ShadeButton* NoticeDialog::Button(int id) const
{
    for (const auto& [buttonId, button] : m_buttons)
        if (buttonId == id)
            return button;
    return nullptr;
}

// Only the frame is painted here; the background label covers the rest.
void NoticeDialog::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    DrawPopupFrame(painter, rect());
}

bool NoticeDialog::AskNewMission(QWidget* parent)
{
    NoticeDialog notice(NoticeKind::NewMission, parent);
    // Blocks in its own event loop until the player answers. The dialog is a local, so the answer
    // is copied out before it and its children are destroyed.
    notice.exec();
    return notice.Confirmed();
}

// Shows a notice whose answer does not matter and returns once it is closed.
void NoticeDialog::Tell(NoticeKind kind, QWidget* parent)
{
    NoticeDialog notice(kind, parent);
    notice.exec();
}
