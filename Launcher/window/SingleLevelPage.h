#pragma once
#include "Launcher/SingleLevelView.h"
#include "Launcher/window/PageView.h"

#include <QString>

#include <array>

class LinkLabel;
class QComboBox;
class QLabel;

// The single-level page: a mission and one of its levels, with the level's description,
// play time and award scores; Play once the player has won the level in a mission.
class SingleLevelPage final : public PageView {
public:
    explicit SingleLevelPage(PageHost& host);

    void Show() override;

    QComboBox& PlayerList() const { return *m_players; }
    QComboBox& MissionList() const { return *m_missions; }
    QComboBox& LevelList() const { return *m_levels; }
    const LinkLabel& Description() const { return *m_description; }
    const LinkLabel& TimeLabel() const { return *m_time; }
    const LinkLabel& AwardScore(size_t award) const { return *m_awardScores[award]; }
    const QString& SelectedLevelText() const { return m_selectedLevelText; }
    bool Unlocked() const { return m_view.unlocked; }

    // The missions of Data\Levels, once at start-up.
    void FillMissions();

    void OnMissionSelChange();
    void OnLevelSelChange();
    void OnPlayerSelChange();

private:
    void ClearLevel();
    // Whether the chosen mission's database, read with `status`, can be used; when not,
    // a box says why: it cannot be opened, or what is wrong with it.
    // Looks the chosen level up for the current player. False, with a box shown, when
    // a file it needs cannot be read.
    bool LookUpLevel();

    QComboBox* m_players;
    QComboBox* m_missions;
    QComboBox* m_levels;
    LinkLabel* m_selectPlayer;
    LinkLabel* m_missionCaption;
    LinkLabel* m_levelCaption;
    LinkLabel* m_description;
    LinkLabel* m_timeCaption;
    LinkLabel* m_time;
    std::array<QLabel*, 4> m_awardIcons{};
    std::array<LinkLabel*, 4> m_awardScores{};
    SingleLevelView m_view;
    QString m_selectedLevelText;
};
