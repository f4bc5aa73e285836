/*
 * Carries out, on the main window, what the play session asks for through the SessionHost
 * interface. Most calls pass straight to the window; the rest translate types, gather the current
 * choices or keep the roster and the lists in step. The window is held by reference and must
 * outlive this object.
 */
#include "Launcher/window/WindowSessionHost.h"

#include "Launcher/PlayerRoster.h"
#include "Launcher/window/Latin1.h"
#include "Launcher/window/LauncherBoxes.h"
#include "Launcher/window/LauncherWindow.h"
#include "Launcher/window/NewGamePage.h"
#include "Launcher/window/PlayerLists.h"
#include "Launcher/window/SingleLevelPage.h"

#include <QComboBox>

WindowSessionHost::WindowSessionHost(LauncherWindow& window) : m_window(window)
{
    // Sets only the period; no tick comes before StartWatch.
    m_watch.setInterval(kWatchPeriodMs);
}

// Takes a copy of the choices as they stand at the call, with texts as Latin-1 bytes. The level
// index is the list's row, so 0 is the prompt and the first level is 1.
PlayChoice WindowSessionHost::Choice() const
{
    PlayChoice choice;
    choice.page = m_window.ShownPage();
    choice.newGameMission = latin1::Bytes(m_window.NewGame().MissionList().currentText());
    choice.singleLevelMission = latin1::Bytes(m_window.SingleLevel().MissionList().currentText());
    choice.levelIndex = m_window.SingleLevel().LevelList().currentIndex();
    choice.selectedLevelText = latin1::Bytes(m_window.SingleLevel().SelectedLevelText());
    return choice;
}

bool WindowSessionHost::AskNewMission()
{
    return launcher_boxes::AskNewMission(&m_window);
}

QWidget* WindowSessionHost::BoxParent() const
{
    return m_window.isMinimized() ? nullptr : &m_window;
}

void WindowSessionHost::ShowBox(std::string_view caption, std::string_view text, Icon icon)
{
    launcher_boxes::Icon shown = launcher_boxes::Icon::None;
    switch (icon) {
    case Icon::None: break;
    case Icon::Stop: shown = launcher_boxes::Icon::Stop; break;
    case Icon::Exclamation: shown = launcher_boxes::Icon::Exclamation; break;
    }
    launcher_boxes::Show(BoxParent(), caption, text, shown);
}

void WindowSessionHost::ShowPage(LauncherPage page)
{
    m_window.ShowPageAfresh(page);
}

// Does nothing while another page is shown, so a refresh never pulls the user away from it.
void WindowSessionHost::RefreshMissionStatus()
{
    if (m_window.IsShown(LauncherPage::MissionStatus))
        m_window.ShowPageAfresh(LauncherPage::MissionStatus);
}

void WindowSessionHost::ShowPlayers()
{
    m_window.ShowPlayers();
}

void WindowSessionHost::FolderTaken(WriteGate& gate)
{
    m_window.FolderTaken(gate);
}

// Changes both the current player and the row shown in the lists, which would otherwise name
// different players.
void WindowSessionHost::SelectPlayer(size_t slot)
{
    m_window.Roster().SetCurrent(slot);
    m_window.Lists().SelectSlot(slot);
}

void WindowSessionHost::ShowPlay(bool shown)
{
    m_window.ShowPlay(shown);
}

void WindowSessionHost::Minimise()
{
    m_window.showMinimized();
}

void WindowSessionHost::Restore()
{
    // Ends the minimised state first; raising and activating then ask for the window to be on top
    // and to have the keyboard.
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}

void WindowSessionHost::StartWatch()
{
    // Starting a QTimer that already runs begins its period again, so the next tick is a full 500
    // ms away.
    m_watch.start();
}

void WindowSessionHost::StopWatch()
{
    m_watch.stop();
}
