#pragma once
#include "Launcher/window/SetupDialogFrame.h"

// A video page of its own that the main window never opens and that changes nothing:
// its resolution list and quality buttons have no effect. "Controls" goes on to the
// keyboard page (RunSetupPages).
class VideoSetupDialog final : public SetupDialogFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VideoSetupDialog)

public:
    explicit VideoSetupDialog(QWidget* parent);

    QPushButton& MainMenuButton() const { return *m_mainMenu; }
    QPushButton& ControlsButton() const { return *m_controls; }

private:
    QPushButton* m_mainMenu = nullptr;
    QPushButton* m_controls = nullptr;
};

// Runs the setup pages from `first` on: each "Video Settings" or "Controls" replaces
// the page shown with the other one (never one inside the other) until "Main Menu".
enum class SetupPage { Keyboard, Video };
void RunSetupPages(QWidget* parent, SetupPage first);
