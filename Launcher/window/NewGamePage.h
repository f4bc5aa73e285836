#pragma once
#include "Launcher/window/PageView.h"

class LinkLabel;
class QComboBox;
class QLineEdit;
class SkinButton;

// The New Game page: choose or create a player, then choose a mission. A name typed
// in the edit lights the Create Player button; creating writes the player to U.dbf.
// Choosing a mission offers Play in place of the player-creation controls.
class NewGamePage final : public PageView {
public:
    explicit NewGamePage(PageHost& host);

    void Show() override;
    void Hide() override;

    QComboBox& PlayerList() const { return *m_players; }
    QComboBox& MissionList() const { return *m_missions; }
    QLineEdit& NameEdit() const { return *m_name; }
    SkinButton& CreateButton() const { return *m_create; }
    bool NameTyped() const { return m_nameTyped; }

    // The handlers of the page's controls.
    void OnNameEditChange();
    void CreatePlayer();
    void OnPlayerSelChange();
    void OnMissionSelChange();

private:
    void FillMissions();
    void ShowCreationControls(bool shown);

    LinkLabel* m_selectPlayer;
    QComboBox* m_players;
    LinkLabel* m_missionCaption;
    LinkLabel* m_selectMission;
    QComboBox* m_missions;
    LinkLabel* m_createCaption;
    QLineEdit* m_name;
    SkinButton* m_create;
    LinkLabel* m_instructions;
    bool m_nameTyped = false;
};
