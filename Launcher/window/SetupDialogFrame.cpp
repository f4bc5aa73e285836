/*
 * Builds the frameless, fixed-size modal popup that the setup pages derive from, turning
 * rectangles in dialog units into pixels for each control. A derived page places its controls with
 * the Add helpers and leaves through EndWith; whoever ran the dialog then reads NextPage.
 */
#include "Launcher/window/SetupDialogFrame.h"

#include "Launcher/controls/ControlLook.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SetupDialogFrame::SetupDialogFrame(QWidget* parent, int firstLineY, int secondLineY)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setFont(DialogFont());
    setFixedSize(DluToPixels({0, 0, kWidthDlu, kHeightDlu}).size());
    AddLine(firstLineY);
    AddLine(secondLineY);
}

QPushButton* SetupDialogFrame::AddButton(const char* caption, const DluRect& rect)
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(DluToPixels(rect));
    // Buttons in a QDialog are auto-default, so without this Enter in an edit field could press
    // one.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* SetupDialogFrame::AddEdit(const DluRect& rect)
{
    auto* edit = new QLineEdit(this);
    edit->setGeometry(DluToPixels(rect));
    return edit;
}

void SetupDialogFrame::AddText(const char* text, const DluRect& rect)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(DluToPixels(rect));
}

void SetupDialogFrame::AddLine(int y)
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(DluToPixels({0, y, kWidthDlu, 2}));
}

void SetupDialogFrame::EndWith(Next next)
{
    // Stored before done ends exec. Escape does not come through here and so leaves MainMenu.
    m_next = next;
    done(1);
}
