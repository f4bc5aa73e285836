/*
 * Builds a frameless modal dialog from a table of keys, one button per entry, and turns each click
 * into a result code for exec(). The constructor does nearly all the work. A key's handler stores
 * its name before ending the dialog, so the name is there when exec() returns, while Escape goes
 * through reject(), which clears it.
 */
#include "Launcher/window/KeyPickerDialog.h"

#include "Launcher/KeyPickerKeys.h"
#include "Launcher/controls/ControlLook.h"
#include "Launcher/controls/ControlPainting.h"
#include "Launcher/controls/DialogUnits.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/controls/ShadeButton.h"

#include <QPainter>

namespace {

constexpr int kFrame = 2;  // the sunken client edge
constexpr ShadeStyle kKeyShade{ShadeKind::RoundedBar, 8, 10, 0, {0, 0, 0}};
constexpr RgbColor kGradientStart{255, 255, 255};
constexpr RgbColor kGradientEnd{191, 191, 191};

// Table positions count from the client area, so they are shifted past the painted edge: a key at
// 0,0 starts at pixel 2,2.
QRect Placed(const DluRect& rect)
{
    return DluToPixels(rect).translated(kFrame, kFrame);
}

}  // namespace

KeyPickerDialog::KeyPickerDialog(const std::array<std::string, 9>& boundKeys, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setFont(DialogFont());
    const QRect client = DluToPixels({0, 0, KeyPickerKeys::kWidthDlu, KeyPickerKeys::kHeightDlu});
    setFixedSize(client.width() + 2 * kFrame, client.height() + 2 * kFrame);
    // Created before the buttons, so it stacks beneath them; created later, it would cover them.
    auto* background = new LinkLabel(QString(), this);
    background->setGeometry(client.translated(kFrame, kFrame));
    background->SetBackground(kGradientStart, kGradientEnd, true);

    const auto keys = KeyPickerKeys::All();
    const std::vector<bool> greyed = KeyPickerKeys::Greyed(boundKeys);
    for (size_t i = 0; i < keys.size(); ++i) {
        const PickerKey& key = keys[i];
        auto* button = new ShadeButton(QString::fromUtf8(key.caption), this);
        button->setGeometry(Placed({key.x, key.y, key.width, key.height}));
        button->SetShade(kKeyShade);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then pick a
        // key.
        button->setAutoDefault(false);
        button->setEnabled(!greyed[i]);
        const std::string name = key.name;
        connect(button, &QPushButton::clicked, this, [this, name] {
            m_chosen = name;
            done(kChosen);
        });
        m_keys.emplace_back(name, button);
    }
    m_close = new ShadeButton("Close", this);
    m_close->setGeometry(Placed({369, 0, 44, 12}));
    m_close->SetShade(kKeyShade);
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, [this] { done(kClosed); });
}

ShadeButton* KeyPickerDialog::Key(const std::string& name) const
{
    for (const auto& [keyName, button] : m_keys)
        if (keyName == name)
            return button;
    return nullptr;
}

// QDialog's own version ends with Rejected, which is 0 and so equal to kChosen: Escape would pass
// for a choice. Callers must compare with this class's codes, since Qt's Accepted equals kClosed.
void KeyPickerDialog::reject()
{
    m_chosen.clear();
    done(kEscaped);
}

void KeyPickerDialog::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QRect r = rect();
    Draw3dRect(painter, r, classic::kButtonShadow, classic::kButtonHighlight);
    r.adjust(1, 1, -1, -1);
    Draw3dRect(painter, r, classic::kDarkShadow, classic::kButtonFace);
}
