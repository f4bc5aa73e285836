/*
 * Lays out the video page and holds the loop that switches between the two setup pages. Each page
 * runs modally and leaves its choice in NextPage, which the loop reads to go on or return.
 */
#include "Launcher/window/VideoSetupDialog.h"

#include "Launcher/window/KeyboardSetupDialog.h"

#include <QListWidget>
#include <QPushButton>

VideoSetupDialog::VideoSetupDialog(QWidget* parent) : SetupDialogFrame(parent, 85, 234)
{
    m_mainMenu = AddButton("Main Menu", {0, 237, 60, 13});
    m_controls = AddButton("Controls", {62, 237, 60, 13});
    AddButton("Quillon Software", {271, 237, 70, 13});
    AddText("Video Settings", {10, 10, 100, 10});
    AddText("Screen Resolution", {15, 100, 100, 10});
    AddText("Texture Quality", {180, 100, 100, 10});
    auto* sizes = new QListWidget(this);
    sizes->setGeometry(DluToPixels({15, 116, 100, 40}));
    for (const char* caption : {"Medium Quality", "High Quality"}) {
        // The caption's first letter picks the row: Medium at 116, High at 135.
        QPushButton* choice = AddButton(caption, {180, caption[0] == 'M' ? 116 : 135, 80, 15});
        choice->setCheckable(true);
        // Checking one of these two unchecks the other, as both have the same parent.
        choice->setAutoExclusive(true);
    }
    AddButton("High Quality", {15, 35, 85, 30});
    AddButton("Medium Quality", {115, 35, 85, 30});
    AddButton("Auto Select", {215, 35, 85, 30});
    connect(m_mainMenu, &QPushButton::clicked, this, [this] { EndWith(Next::MainMenu); });
    connect(m_controls, &QPushButton::clicked, this, [this] { EndWith(Next::OtherPage); });
}

void RunSetupPages(QWidget* parent, SetupPage first)
{
    SetupPage page = first;
    for (;;) {
        // Each dialog lives only within its branch, so the choice is copied out here and the old
        // page is destroyed before the next is built. A page closed with Escape still says
        // MainMenu, which ends the loop.
        SetupDialogFrame::Next next = SetupDialogFrame::Next::MainMenu;
        if (page == SetupPage::Keyboard) {
            KeyboardSetupDialog dialog(parent);
            dialog.exec();
            next = dialog.NextPage();
        } else {
            VideoSetupDialog dialog(parent);
            dialog.exec();
            next = dialog.NextPage();
        }
        if (next == SetupDialogFrame::Next::MainMenu)
            return;
        page = page == SetupPage::Keyboard ? SetupPage::Video : SetupPage::Keyboard;
    }
}
