#pragma once
#include "Platform/GameWindow.h"
#include "Platform/FileLock.h"
#include "Platform/FileLockKeeper.h"
#include "Glowmarsh/shell/ScreenNotice.h"
#include "Glowmarsh/shell/TestDrive.h"
#include "Handover/GameLock.h"

#include <chrono>
#include <cstdint>
#include <string_view>
#include <utility>

class GameFlow;
struct EngineServices;
struct SessionRequest;

// The game program's entry and frame pump: one copy at a time, one window, the title
// screen, the launcher's request, exactly one session through GameFlow, and the
// marker file of its outcome once everything is shut down.
//
// Two locks say the game runs, from its start until its marker is written: the per-user
// single-instance lock in the runtime folder (one game a user), and the game's lock in
// Data\Profiles (kGameLockFile), which every launcher over the folder sees whatever its
// user or runtime folder, including one started after the game's own launcher died. Both
// are taken with a short wait, as a launcher looking at them takes each for a moment. The
// game's lock is kept true while the game runs (FileLockKeeper): when its file is removed
// or replaced, the lock is taken anew on the file at its name, and a lock the game could
// not take at its start is tried again about once a second until the game holds it.
//
// Borrows the engine services and the game flow, which the program owns for its
// whole life.
class AppShell {
public:
    static constexpr const char* kProductName = "Glowmarsh";  // window title and lock name
    static constexpr double kRequestWaitMs = 2500.0;
    static constexpr int kNoDisplayStatus = 2;
    // The window could not be made and the box saying why could not be shown either.
    static constexpr int kUnseenErrorStatus = 3;
    static constexpr int kBadTestDriveStatus = 3;
    // How long the game waits for each of its locks at its start: a launcher's look holds
    // one for a moment, and must never end the game or leave it without its lock.
    static constexpr std::chrono::milliseconds kLockWait{1000};
    // Between two looks at whether the game's lock file is still the one the game holds
    // (or, while the game does not hold it, two tries to take it).
    static constexpr std::chrono::milliseconds kLockLookInterval{1000};

    AppShell(const EngineServices& services, GameFlow& flow);
    virtual ~AppShell() = default;

    // The whole run. 1 when another copy runs, kNoDisplayStatus when there is no
    // display to show the game on, kBadTestDriveStatus when a test clock or input
    // script was asked for and cannot be had (see TestDrive), 0 otherwise (also when no
    // window or GL context could be made).
    int Run();

protected:
    // The per-frame state machine: wait for the request, run the session, end it. Run
    // drives it once the window is up; the shell's tests drive it without a window,
    // through a subclass.
    enum class FrameState { NotStarted, WaitingForRequest, SessionRunning, SessionFinished };

    void StartFrames();  // start-up's part in it: the first frame waits for the request
    void RunAppFrame();
    FrameState CurrentFrameState() const { return m_frameState; }
    bool QuitPosted() const { return m_quitPosted; }
    // The window won or lost the focus: see the rule in the source.
    void OnActivationChanged(bool active);
    // The run's test drive (see TestDrive), before its frames start.
    void UseTestDrive(TestDrive drive) { m_testDrive = std::move(drive); }
    // The run's start: false, saying so on stderr, when another copy runs. The folder's
    // game lock is taken right after the single-instance lock; a game that cannot take it
    // says why on stderr, once, and plays on while the lock's keeper tries again at each
    // of its looks. Each is waited for up to kLockWait.
    bool TakeLocks();
    // The run's end: the marker of a finished session, then both locks go.
    void WriteMarkerAndLetGo();
    // The marker of `result` (WriteMarkerFile): the shell's tests look at the locks from
    // inside it.
    virtual void WriteMarker(int8_t result);

private:

    enum class WindowResult { Ready, Failed, FailedUnseen, NoDisplay };

    int RunAttached();  // the run once the test drive, if any, is in place
    WindowResult CreateGLWindow();
    static WindowResult Fatal(std::string_view text);
    static void TellFolderLockTrouble(const FileLockKeeper::Trouble& trouble);
    void AppStartup();
    void DrawTitle();
    void MessageLoop();
    void RunOneFrame();
    bool RasteriseFrame(bool drawn);
    void TakeNoticeKeys();
    void HandleEvent(const WindowEvent& event);
    void AppShutdown();
    void KillGLWindow();

    void WaitForRequest();
    void StartSession(const SessionRequest& request);
    void FinishSession();
    void PostQuit() { m_quitPosted = true; }

    const EngineServices& m_services;
    GameFlow& m_flow;
    GameWindow m_window;
    FileLock m_lock{FileLock::RuntimeLockPath(kProductName), kLockWait};
    FileLockKeeper m_folderLock{FileLock::FolderLockPath(kGameLockFile), kLockWait, kLockLookInterval,
                                &AppShell::TellFolderLockTrouble};
    TestDrive m_testDrive;
    ScreenNotice m_notice;  // boxes the system could not show, drawn over the frames
    const SystemClock m_wallClock;  // for waits on the world outside when the game's clock is stepped

    int m_width = 640;
    int m_height = 480;
    int m_depth = 32;
    bool m_fullscreen = true;
    bool m_active = false;
    bool m_pausedByFocus = false;  // the running game was paused because the focus went
    bool m_started = false;
    FrameState m_frameState = FrameState::NotStarted;
    bool m_quitRequested = false;
    bool m_endHandled = false;
    bool m_quitAfterNotice = false;  // the session has ended; the game quits once no notice shows
    bool m_quitPosted = false;
};
