/*
 * Builds a form from two tables of labels and positions, fills the key fields from the settings
 * and writes them back when the player leaves by one of two buttons. Both save first, then end the
 * dialog with a different Next value. A failed write is told in a box and remembered in m_saved,
 * but does not keep the page open.
 */
#include "Launcher/window/KeyboardSetupDialog.h"

#include "Launcher/LauncherSettings.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/OptionsTexts.h"
#include "Launcher/window/LauncherBoxes.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// One key's label and edit field, in dialog units. The row's index also picks its setting, so
// moving a row would show and save one action's key under another's label.
struct KeyRow {
    const char* label;
    DluRect labelRect, editRect;
};
// In settings::kSetupKeyboard order: Forward, Backward, TurnLeft, TurnRight, Jump, Cam, PU1, PU2.
constexpr KeyRow kKeys[] = {
    {"Move Forward", {10, 28, 58, 8}, {70, 25, 20, 14}},   {"Move Backward", {10, 49, 58, 8}, {70, 46, 20, 14}},
    {"Turn Left", {10, 68, 58, 8}, {70, 65, 20, 14}},      {"Turn Right", {10, 89, 58, 8}, {70, 86, 20, 14}},
    {"Jump / Action", {120, 28, 53, 8}, {175, 25, 30, 14}}, {"Change Camera", {113, 49, 61, 8}, {175, 46, 20, 14}},
    {"Run / Walk", {240, 28, 58, 8}, {300, 25, 20, 14}},   {"Health Power Up", {236, 49, 63, 8}, {300, 46, 20, 14}},
};

// The edit fields made from these rows are not kept in a member, so Save() never sees what is
// typed there.
struct PadRow {
    const char* label;
    DluRect labelRect, editRect;
};
constexpr PadRow kPadRows[] = {
    {"Jump / Action", {200, 148, 78, 8}, {281, 145, 20, 14}},
    {"Change Camera", {200, 169, 78, 8}, {281, 166, 20, 14}},
    {"Run / Walk", {200, 188, 78, 8}, {280, 185, 20, 14}},
    {"Health Power Up", {200, 208, 78, 8}, {280, 205, 20, 14}},
};

}  // namespace

KeyboardSetupDialog::KeyboardSetupDialog(QWidget* parent) : SetupDialogFrame(parent, 110, 234)
{
    m_mainMenu = AddButton("Main Menu", {0, 237, 60, 13});
    m_video = AddButton("Video Settings", {62, 237, 60, 13});
    AddButton("Quillon Software", {271, 237, 70, 13});
    AddText("Keyboard Controls", {10, 10, 95, 10});
    const LauncherSettings settings;
    for (size_t k = 0; k < m_edits.size(); ++k) {
        AddText(kKeys[k].label, kKeys[k].labelRect);
        m_edits[k] = AddEdit(kKeys[k].editRect);
        m_edits[k]->setText(QString::fromStdString(settings.Read(settings::kSetupKeyboard[k], settings::kDialogBuffer)));
    }
    AddText("Game Pad Controls", {10, 120, 95, 10});
    AddText("Game Control Devices", {10, 140, 90, 8});
    auto* devices = new QListWidget(this);
    devices->setGeometry(DluToPixels({10, 150, 175, 70}));
    for (const PadRow& row : kPadRows) {
        AddText(row.label, row.labelRect);
        AddEdit(row.editRect);
    }
    connect(m_mainMenu, &QPushButton::clicked, this, [this] {
        // Saving comes first, so that the box about a failure appears while the page is still
        // open.
        Save();
        EndWith(Next::MainMenu);
    });
    connect(m_video, &QPushButton::clicked, this, [this] {
        Save();
        EndWith(Next::OtherPage);
    });
}

// The eight keys as typed, in the section's order.
void KeyboardSetupDialog::Save()
{
    const LauncherSettings settings;
    // Reset at each save, so an earlier failure does not linger. A failed write does not stop the
    // loop: if the third key fails, the five after it are still tried, and one box covers however
    // many failed.
    m_saved = true;
    for (size_t k = 0; k < m_edits.size(); ++k)
        if (!settings.Write(settings::kSetupKeyboard[k], m_edits[k]->text().toStdString()))
            m_saved = false;
    if (!m_saved)
        launcher_boxes::Show(this, launcher_texts::kErrorCaption, options_texts::kSettingsNotSaved,
                             launcher_boxes::Icon::Stop);
}
