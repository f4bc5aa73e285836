#pragma once
#include "Launcher/window/PageView.h"

class LinkLabel;
class QComboBox;

// The Mission Status page: for the chosen player, the mission in progress and the
// level to play next, read from U.dbf and the mission database each time it shows.
class MissionStatusPage final : public PageView {
public:
    explicit MissionStatusPage(PageHost& host);

    void Show() override;

    QComboBox& PlayerList() const { return *m_players; }
    const LinkLabel& MissionName() const { return *m_missionName; }
    const LinkLabel& LevelTitle() const { return *m_levelTitle; }
    const LinkLabel& Description() const { return *m_description; }

    void OnPlayerSelChange();

private:
    bool CurrentMissionComplete() const;

    LinkLabel* m_selectPlayer;
    QComboBox* m_players;
    LinkLabel* m_missionCaption;
    LinkLabel* m_missionName;
    LinkLabel* m_levelCaption;
    LinkLabel* m_levelTitle;
    LinkLabel* m_description;
};
