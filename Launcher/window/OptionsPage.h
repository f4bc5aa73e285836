#pragma once
#include "Launcher/LauncherSettings.h"
#include "Launcher/OptionsPageModel.h"
#include "Launcher/window/PageView.h"

#include <QObject>

#include <array>

class LinkLabel;
class QLineEdit;
class QPushButton;
class SkinButton;

// The options page: screen size, texture quality and control type as picture buttons,
// and the nine actions' edits with their "..." buttons (the on-screen keyboard in
// keyboard mode, the controller dialog in joystick mode). The rules and the writes are
// OptionsPageModel's; the page shows its state and tells the player when a write fails.
//
// A click into a key edit empties it for the next key typed; the key is stored and the
// focus moves on. Leaving the edit without typing shows the key it had, which the file
// kept all along.
class OptionsPage final : public QObject, public PageView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionsPage)

public:
    explicit OptionsPage(PageHost& host);

    void Show() override;

    SkinButton& ResolutionButton(size_t index) const { return *m_resolutions[index]; }  // settings::kResolutions order
    SkinButton& QualityButton(OptionsPageModel::Quality quality) const;
    SkinButton& ModeButton(OptionsPageModel::Mode mode) const;
    QLineEdit& Edit(size_t action) const { return *m_edits[action]; }
    QPushButton& PickButton(size_t action) const { return *m_pickKey[action]; }
    QPushButton& ControllerButton(size_t action) const { return *m_pickController[action]; }
    LinkLabel& ActionLabel(size_t action) const { return *m_labels[action]; }
    const OptionsPageModel& Model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeControls();
    void ShowState();
    void ShowBindingArea();
    void OnResolution(size_t index);
    void OnQuality(OptionsPageModel::Quality quality);
    void OnMode(OptionsPageModel::Mode mode);
    void OnKeyTyped(size_t action);
    void OnPickKey(size_t action);
    void OnSelectController();
    void Answer(size_t action, OptionsPageModel::KeyOutcome outcome);
    void TellIfNotSaved(bool stored);
    void FocusAway();

    LauncherSettings m_settings;
    OptionsPageModel m_model;
    std::array<LinkLabel*, 3> m_headings{};
    std::array<SkinButton*, 4> m_resolutions{};
    std::array<SkinButton*, 2> m_qualities{};  // medium, high
    std::array<SkinButton*, 2> m_modes{};      // keyboard, joystick
    std::array<LinkLabel*, 9> m_labels{};
    std::array<QLineEdit*, 9> m_edits{};
    std::array<QPushButton*, 9> m_pickKey{};
    std::array<QPushButton*, 9> m_pickController{};
};
