#pragma once
#include "Launcher/SessionHost.h"

#include <QObject>
#include <QTimer>

class LauncherWindow;

// The main window's side of the play road: what the Play button starts from, the
// pages, boxes and the new-mission question the road asks for, the window minimised
// while the game runs and restored after it, and the watch timer. The timer's ticks go
// to whoever is connected to Watch()'s timeout (the window connects its controller).
class WindowSessionHost final : public QObject, public SessionHost {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowSessionHost)

public:
    static constexpr int kWatchPeriodMs = 500;

    explicit WindowSessionHost(LauncherWindow& window);

    const QTimer& Watch() const { return m_watch; }

    PlayChoice Choice() const override;
    bool AskNewMission() override;
    void ShowBox(std::string_view caption, std::string_view text, Icon icon) override;
    void ShowPage(LauncherPage page) override;
    void RefreshMissionStatus() override;
    void ShowPlayers() override;
    void FolderTaken(WriteGate& gate) override;
    void SelectPlayer(size_t slot) override;
    void ShowPlay(bool shown) override;
    void Minimise() override;
    void Restore() override;
    void StartWatch() override;
    void StopWatch() override;

private:
    // A box over the window, or on its own while the window is minimised, where a box
    // over it would not be seen.
    QWidget* BoxParent() const;

    LauncherWindow& m_window;
    QTimer m_watch;
};
