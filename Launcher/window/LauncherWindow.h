#pragma once
#include "Launcher/CalendarClock.h"
#include "Launcher/GuidSource.h"
#include "Launcher/LauncherLayout.h"
#include "Launcher/PageSwitch.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/window/PageHost.h"
#include "Launcher/window/PlayerLists.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CreditsPage;
class HelpPage;
class MissionStatusPage;
class NewGamePage;
class OptionsPage;
class PageView;
class QLabel;
class ScoresPage;
class SessionController;
class SingleLevelPage;
class WriteGate;
class SkinButton;
class SpawnedGame;
class WindowSessionHost;
struct LauncherLockWaits;

// The launcher's main window: a caption-less panel of fixed size with the column of
// ten picture buttons on the left and the page area on the right. A page is a group of
// the window's own controls shown together; at most one is shown. Enter and Escape do
// not end the program: only the exit button (or the desktop closing the window) does.
class LauncherWindow final : public QWidget, public PageHost {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LauncherWindow)

public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 385;
    static constexpr QRect kPlayRect{launcher_layout::kPlay.x, launcher_layout::kPlay.y, launcher_layout::kPlay.width,
                                     launcher_layout::kPlay.height};
    static constexpr QRect kBackgroundRect{launcher_layout::kPageBackground.x, launcher_layout::kPageBackground.y,
                                           launcher_layout::kPageBackground.width,
                                           launcher_layout::kPageBackground.height};

    // Reads the players and missions of the installation folder (the current
    // directory). Problems with the player file are told once the window shows.
    // The program's own lock waits (LauncherLockWaits.h), or those given.
    explicit LauncherWindow(QWidget* parent = nullptr);
    LauncherWindow(QWidget* parent, const LauncherLockWaits& waits);
    ~LauncherWindow() override;

    SkinButton& ColumnButton(LauncherPage page) const { return *m_column[static_cast<size_t>(page)]; }
    SkinButton& PlayButton() const { return *m_play; }
    QLabel& PageBackground() const { return *m_background; }
    NewGamePage& NewGame() const { return *m_newGame; }
    MissionStatusPage& MissionStatus() const { return *m_missionStatus; }
    SingleLevelPage& SingleLevel() const { return *m_singleLevel; }
    ScoresPage& Scores() const { return *m_scores; }
    HelpPage& Help() const { return *m_help; }
    OptionsPage& Options() const { return *m_options; }
    // The play road: Play, the watch over the game and what follows it.
    SessionController& Session() const { return *m_session; }
    const SpawnedGame& Game() const { return *m_game; }
    std::optional<LauncherPage> ShownPage() const { return m_pages.Shown(); }

    // PageHost
    QWidget& Window() override { return *this; }
    PlayerRoster& Roster() override { return m_roster; }
    PlayerLists& Lists() override { return m_lists; }
    GuidSource& Guids() override { return m_guids; }
    bool HoldTheFolder(const std::function<void(WriteGate& gate)>& work) override;
    void ShowPlay(bool shown) override;
    void ShowBackground() override;
    void TogglePage(LauncherPage page) override;
    void ShowPageAfresh(LauncherPage page) override;
    bool IsShown(LauncherPage page) const override { return m_pages.IsShown(page); }

    // The players as the table holds them after it has followed the player file: the
    // lists refilled when another launcher has added players, the current player chosen,
    // and the Mission Status page drawn afresh when shown.
    void ShowPlayers();
    // The folder has just been taken: the online accounts kept meanwhile are stored
    // first (at the start, once the player file has been read).
    void FolderTaken(WriteGate& gate);

    // The page the window opens on: New Game without players or for a player whose
    // mission is finished (or never started), Mission Status for one in a mission.
    LauncherPage StartPage() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The window has no frame: it moves by dragging its background.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Nor a system menu: a right click on the background offers the About box.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Refused while a game of this launcher is in play, with a box saying why.
    void closeEvent(QCloseEvent* event) override;

private:
    void MakeColumn();
    void LoadPlayers(WriteGate& gate);
    void ShowPlayersUnheld();
    // The box's text of what the start-up read found wrong; the damaged files are
    // copied aside now. Empty when the files are sound.
    std::string DescribeStartUpProblem(StoreStatus playersStatus, StoreStatus scoresStatus,
                                       const std::string& scoreFlaws, WriteGate& gate) const;
    void ApplyChange(LauncherPage page, const PageSwitch::Change& change);
    PageView* ViewOf(LauncherPage page) const;
    void OnColumnButton(LauncherPage page);
    // What the start found: damaged files, and what became of the online accounts kept
    // for this installation folder.
    void TellStartUpProblem();

    PageSwitch m_pages;
    PlayerRoster m_roster;
    PlayerLists m_lists;
    SystemGuidSource m_guids;
    SystemCalendarClock m_calendar;
    std::unique_ptr<SpawnedGame> m_game;
    bool m_playersRead = false;  // the start has read the player file: kept accounts can be measured against it
    std::string m_startUpProblem;  // what the start-up read found wrong with the files, for a box
    bool m_startUpTold = false;
    // While the background is dragged by hand (no window manager moved it): where the
    // pointer holds the window, from its top-left corner.
    std::optional<QPoint> m_dragOffset;

    std::array<SkinButton*, kLauncherPageCount> m_column{};
    SkinButton* m_play = nullptr;
    QLabel* m_background = nullptr;
    std::unique_ptr<NewGamePage> m_newGame;
    std::unique_ptr<MissionStatusPage> m_missionStatus;
    std::unique_ptr<SingleLevelPage> m_singleLevel;
    std::unique_ptr<ScoresPage> m_scores;
    std::unique_ptr<OptionsPage> m_options;
    std::unique_ptr<HelpPage> m_help;
    std::unique_ptr<CreditsPage> m_credits;
    std::unique_ptr<WindowSessionHost> m_sessionHost;
    std::unique_ptr<SessionController> m_session;
};
