#pragma once
#include "Launcher/ReportKind.h"
#include "Launcher/window/PageView.h"

#include <memory>
#include <optional>
#include <string>

class HighScorePress;
class LinkLabel;
class QComboBox;
class SkinButton;
struct ReportSubject;

// The scores page: a report kind, a player and, for the per-level kinds, a mission and
// a level; the report button writes the chosen report as a web page in Data\Profiles
// and opens it in the browser. The high-score button registers the current player with
// the online high-score service or sends the player's new scores (HighScorePress).
class ScoresPage final : public PageView {
public:
    explicit ScoresPage(PageHost& host);
    ~ScoresPage() override;

    void Show() override;

    QComboBox& ReportList() const { return *m_reports; }
    QComboBox& PlayerList() const { return *m_players; }
    QComboBox& MissionList() const { return *m_missions; }
    QComboBox& LevelList() const { return *m_levels; }
    SkinButton& ReportButton() const { return *m_reportButton; }
    SkinButton& HighScoreButton() const { return *m_highScoreButton; }
    HighScorePress& HighScores() const { return *m_highScores; }
    // The chosen report has every choice it needs; the report button does nothing until then.
    bool ReportReady() const { return m_reportReady; }

    void OnReportKindSelChange();
    void OnReportMissionSelChange();
    void OnReportLevelSelChange();
    void OnScoresPlayerSelChange();
    void WriteScoreReport();

private:
    ReportKind SelectedKind() const;
    void FillMissions();
    void SetReportReady(bool ready);
    // What the chosen report is about; nothing when a file it needs cannot be read, with
    // the text of the box that says so in `problem` (shown by the caller, which holds the
    // folder meanwhile).
    std::optional<ReportSubject> ChooseSubject(std::string& problem) const;

    QComboBox* m_reports;
    LinkLabel* m_selectPlayer;
    QComboBox* m_players;
    LinkLabel* m_missionCaption;
    QComboBox* m_missions;
    LinkLabel* m_levelCaption;
    QComboBox* m_levels;
    SkinButton* m_reportButton;
    SkinButton* m_highScoreButton;
    std::unique_ptr<HighScorePress> m_highScores;
    bool m_reportReady = true;
};
