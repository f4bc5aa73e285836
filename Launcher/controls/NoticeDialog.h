#pragma once
#include "Launcher/controls/NoticeTable.h"

#include <QDialog>

#include <vector>

class LinkLabel;
class ShadeButton;

// One of the launcher's five notices (NoticeTable.h), shown modally by its caller:
//   if (NoticeDialog::AskNewMission(this)) ...      // the one question
//   NoticeDialog::Tell(NoticeKind::NameInUse, this); // the four that only inform
// A caption-less popup with a sunken edge, its texts and buttons placed from the
// table's dialog units. Every way of ending it gives the result 0; only Yes of the
// new-mission notice makes Confirmed() true (No, Escape and closing leave it false).
// Enter presses the focused button, which at first is the first one (Yes).
class NoticeDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoticeDialog)

public:
    NoticeDialog(NoticeKind kind, QWidget* parent);

    static bool AskNewMission(QWidget* parent);
    static void Tell(NoticeKind kind, QWidget* parent);

    bool Confirmed() const { return m_confirmed; }
    const NoticeSpec& Spec() const { return m_spec; }
    // The member controls by their template ids; null for an id the notice lacks.
    LinkLabel* Label(int id) const;
    ShadeButton* Button(int id) const;

    void reject() override;  // Escape and closing: No for the question

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AddTexts();
    void AddButtons();
    void OnButton(NoticeButtonRole role);

    const NoticeSpec& m_spec;
    bool m_confirmed = false;
    std::vector<std::pair<int, LinkLabel*>> m_labels;     // owned by Qt's parent chain
    std::vector<std::pair<int, ShadeButton*>> m_buttons;  // likewise
};
