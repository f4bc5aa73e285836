#pragma once
#include "Launcher/controls/DialogUnits.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// What the keyboard and video setup dialogs share: a caption-less popup of 341 × 250
// dialog units with plain controls placed in dialog units, two etched lines across,
// and the way each ends: back to the main menu or on to the other page.
class SetupDialogFrame : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetupDialogFrame)

public:
    enum class Next { MainMenu, OtherPage };

    Next NextPage() const { return m_next; }

protected:
    SetupDialogFrame(QWidget* parent, int firstLineY, int secondLineY);

    QPushButton* AddButton(const char* caption, const DluRect& rect);
    QLineEdit* AddEdit(const DluRect& rect);
    void AddText(const char* text, const DluRect& rect);
    void EndWith(Next next);

private:
    static constexpr int kWidthDlu = 341, kHeightDlu = 250;

    void AddLine(int y);

    Next m_next = Next::MainMenu;
};
