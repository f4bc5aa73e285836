#pragma once
#include "Launcher/ControllerAssignments.h"
#include "Platform/GameControllers.h"

#include <QDialog>

#include <array>
#include <map>
#include <string>

class QComboBox;
class QTimer;
class ShadeButton;

// "Select Controller": the attached game controllers (through the game's own SDL2
// controller code, so the name stored is the one the game looks for) and the nine
// actions' buttons. A click on an action's button waits for a stick push or a button
// press on the selected controller (ControllerAssignments has the rules). Run() gives
// kOk with ControllerName() and Assigned() to store, kCancel, or kNoController when
// none is attached (said in a box; the dialog is then not shown). The dialog stores
// nothing itself.
class ControllerDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControllerDialog)

public:
    static constexpr int kNoController = 0, kOk = 1, kCancel = 2;

    explicit ControllerDialog(QWidget* parent);
    ~ControllerDialog() override;

    int Run();

    const std::string& ControllerName() const { return m_controllerName; }
    const std::array<std::string, 9>& Assigned() const { return m_model.AllAssigned(); }
    ShadeButton& ActionButton(size_t action) const { return *m_actions[action]; }
    ShadeButton& OkButton() const { return *m_ok; }
    ShadeButton& CalibrateButton() const { return *m_calibrate; }
    QComboBox& ControllerList() const { return *m_list; }
    bool IsTimerActive(int id) const;

    void reject() override;

private:
    void MakeControls();
    void OnSelectDevice();
    void OnAssign(size_t action);
    void OnTimer(int id);
    void SyncTimers();
    void ShowTexts();

    GameControllers m_controllers;
    ControllerAssignments m_model;
    ControllerAssignments::Reading m_reading;  // the last successful read; nothing pushed before the first
    std::string m_controllerName;
    std::map<int, QTimer*> m_timers;  // by the dialog's timer ids; owned by Qt's parent chain
    std::array<ShadeButton*, 9> m_actions{};
    QComboBox* m_list = nullptr;
    ShadeButton* m_calibrate = nullptr;
    ShadeButton* m_ok = nullptr;
    ShadeButton* m_cancel = nullptr;
};
