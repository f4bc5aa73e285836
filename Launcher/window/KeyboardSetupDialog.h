#pragma once
#include "Launcher/window/SetupDialogFrame.h"

#include <array>

class QListWidget;

// A keyboard-controls page of its own that the main window never opens: eight keys
// read from and written to the [Controls] section (which the game does not read), as
// typed, and a game-pad section that stores nothing. "Main Menu" and "Video Settings"
// both save; the second goes on to the video page (RunSetupPages).
class KeyboardSetupDialog final : public SetupDialogFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyboardSetupDialog)

public:
    explicit KeyboardSetupDialog(QWidget* parent);

    // Forward, Backward, TurnLeft, TurnRight, Jump, Cam, PU1, PU2.
    QLineEdit& Edit(size_t key) const { return *m_edits[key]; }
    QPushButton& MainMenuButton() const { return *m_mainMenu; }
    QPushButton& VideoButton() const { return *m_video; }
    // False when a key could not be stored.
    bool Saved() const { return m_saved; }

private:
    void Save();

    std::array<QLineEdit*, 8> m_edits{};
    QPushButton* m_mainMenu = nullptr;
    QPushButton* m_video = nullptr;
    bool m_saved = true;
};
