#include "Glowmarsh/shell/AppShell.h"

#include "Glowmarsh/flow/FlowMovies.h"
#include "Glowmarsh/flow/GameFlow.h"
#include "Glowmarsh/core/VideoSettings.h"
#include "Handover/SessionOutcome.h"
#include "Handover/SessionRequest.h"
#include "Platform/GameFile.h"
#include "Platform/MessageBox.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/ScreenMode2D.h"
#include "Base/SettingsFile.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Runtime/Stopwatch.h"
#include "torvStatic/Textures/Texman.h"

#include <GL/gl.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace {

constexpr const char* kCriticalCaption = "CRITICAL ERROR";
constexpr const char* kNoPixelFormat =
    "Cannot Find A Suitable PixelFormat\n\nPlease Contact Quillon Software support.\n\n"
    "The application will now shutdown.";
constexpr const char* kNoContext =
    "Cannot Create A GL Rendering Context\n\nPlease Contact Quillon Software support.\n\n"
    "The application will now shutdown.";
constexpr const char* kCannotActivate =
    "Cannot Activate The GL Rendering Context\n\nPlease Contact Quillon Software support.\n\n"
    "The application will now shutdown.";
constexpr const char* kFullscreenQuestion =
    "The Requested Fullscreen Mode Is \nNot Supported By Your Video Card. \n\n"
    "       Would You Like To Use\nThe Windowed Mode Instead?";

constexpr const char* kTitleMovieFile = "Data\\UI\\Common\\ZEP_Title.tfm";
constexpr int kDefaultTextureMode = 201;
constexpr int kMixRateHz = 44100;
constexpr int kSoundChannels = 64;

}  // namespace

AppShell::AppShell(const EngineServices& services, GameFlow& flow) : m_services(services), m_flow(flow) {}

int AppShell::Run()
{
    if (!TakeLocks())
        return 1;

    std::string driveError;
    auto drive = TestDrive::FromEnvironment(driveError);
    if (!drive) {
        std::fprintf(stderr, "%s: %s; the game ends without starting its session\n", kProductName,
                     driveError.c_str());
        return kBadTestDriveStatus;
    }
    UseTestDrive(std::move(*drive));
    m_testDrive.Attach(m_services);
    const int status = RunAttached();
    m_testDrive.Detach(m_services);
    return status;
}

int AppShell::RunAttached()
{
    m_testDrive.SeedRandom();
    m_active = false;
    m_services.gameClock.Start();  // the clock of every message due time, for the whole run

    RemoveStaleReplacements(kSettingsFile);  // left by a settings write cut short by a kill

    switch (CreateGLWindow()) {
    case WindowResult::Ready:
        break;
    case WindowResult::Failed:
        m_window.Close();
        return 0;
    case WindowResult::FailedUnseen:
        m_window.Close();
        return kUnseenErrorStatus;
    case WindowResult::NoDisplay:
        // Nobody would see the session: the request stays where it is, unread, so the
        // launcher can tell the game never started; the lock goes with the process.
        std::fprintf(stderr, "%s: no display to show the game on (is DISPLAY set? a network shell has none); "
                             "the game ends without starting its session\n",
                     kProductName);
        m_window.Close();
        return kNoDisplayStatus;
    }
    AppStartup();
    MessageLoop();
    AppShutdown();
    KillGLWindow();

    WriteMarkerAndLetGo();
    return 0;
}

bool AppShell::TakeLocks()
{
    switch (m_lock.Acquire()) {
    case FileLock::Outcome::Held:
        break;
    case FileLock::Outcome::Busy:
        // Another copy runs; it keeps the lock until its marker is written.
        std::fprintf(stderr, "%s: another copy of the game is running; this one ends\n", kProductName);
        return false;
    case FileLock::Outcome::Unusable:
    case FileLock::Outcome::Unavailable:
    case FileLock::Outcome::NoFolder:
        std::fprintf(stderr, "%s: the single-instance lock %s %s; this one ends\n", kProductName,
                     m_lock.Path().c_str(), m_lock.Problem().c_str());
        return false;
    }
    // Told once: the keeper's thread tries again at each of its looks, and tells only a
    // different trouble.
    if (m_folderLock.Acquire() != FileLock::Outcome::Held) {
        const std::string why = m_folderLock.Problem().empty() ? "is held by another game" : m_folderLock.Problem();
        std::fprintf(stderr,
                     "%s: the game's lock %s %s, so a launcher of another user or runtime folder may not see "
                     "this game run; the game plays on and keeps trying to take it\n",
                     kProductName, m_folderLock.Path().c_str(), why.c_str());
    }
    return true;
}

void AppShell::WriteMarkerAndLetGo()
{
    // The marker comes last and the locks are let go only after it: a launcher acts on
    // a marker once the locks are free, so it must never see one without the other.
    if (m_flow.IsDone())
        WriteMarker(m_flow.GetResult());
    m_folderLock.Release();
    m_lock.Release();
}

void AppShell::WriteMarker(int8_t result)
{
    WriteMarkerFile(result);
}

// Told from the lock's keeper thread, once for each trouble until the lock is true again.
void AppShell::TellFolderLockTrouble(const FileLockKeeper::Trouble& trouble)
{
    if (trouble.keptTheOldFile) {
        std::fprintf(stderr,
                     "%s: the game's lock %s was replaced and now %s; the game keeps the lock on its old file, and "
                     "launchers take the game's lock for held while they cannot tell\n",
                     kProductName, trouble.path.c_str(), trouble.problem.c_str());
        return;
    }
    const std::string why = trouble.problem.empty() ? "is held by another game" : trouble.problem;
    std::fprintf(stderr,
                 "%s: the game's lock %s was removed or replaced and cannot be taken again: it %s, so a launcher of "
                 "another user or runtime folder may not see this game run; the game plays on\n",
                 kProductName, trouble.path.c_str(), why.c_str());
}

AppShell::WindowResult AppShell::CreateGLWindow()
{
    const VideoSettings video = VideoSettings::Read(kSettingsFile);
    m_width = video.width;
    m_height = video.height;
    m_depth = video.depth;
    m_fullscreen = video.fullscreen;

    if (!m_window.Open(kProductName, m_width, m_height, m_depth))
        return WindowResult::NoDisplay;
    if (m_window.PixelFormatFound()) {
        m_width = m_window.Width();  // a size the display cannot give is shrunk to fit it
        m_height = m_window.Height();
    }
    // The new window comes up in front: that is its first activation, taken before
    // start-up, when it can only set the flag.
    OnActivationChanged(true);
    if (!m_window.PixelFormatFound()) {
        return Fatal(kNoPixelFormat);
    }
    if (m_fullscreen && !m_window.EnterFullscreen(m_width, m_height, m_depth)) {
        const std::optional<bool> windowed =
            MessageBox::AskYesNo("Torv Error", kFullscreenQuestion, MessageBox::Icon::Exclamation);
        if (windowed == false)
            return WindowResult::Failed;
        // A question that cannot be shown has no answer: a window is better than a game
        // that ends without a word.
        if (!windowed)
            std::fprintf(stderr, "%s: the fullscreen mode %dx%d is refused and the question could not be shown; "
                                 "the game runs in a window\n",
                         kProductName, m_width, m_height);
        m_fullscreen = false;  // the window stays where it is
    } else if (!m_fullscreen) {
        m_window.CentreOnDesktop();
    }

    switch (m_window.CreateContext()) {
    case GameWindow::ContextResult::Ok:
        m_window.SyncSwapsToDisplay();
        return WindowResult::Ready;
    case GameWindow::ContextResult::NoPixelFormat:
        return Fatal(kNoPixelFormat);
    case GameWindow::ContextResult::NoContext:
        return Fatal(kNoContext);
    case GameWindow::ContextResult::CannotActivate:
        return Fatal(kCannotActivate);
    }
    return WindowResult::Failed;
}

// A fatal error nobody could see in a box still ends the run, with its text on stderr
// and a status that says the run failed.
AppShell::WindowResult AppShell::Fatal(std::string_view text)
{
    return MessageBox::Show(kCriticalCaption, text, MessageBox::Icon::Error) ? WindowResult::Failed
                                                                             : WindowResult::FailedUnseen;
}

void AppShell::AppStartup()
{
    glDisable(GL_LIGHTING);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    StartFrames();
    m_window.HideCursor();  // the game draws its own cursor movie

    m_services.textures.SetDefaultMode(kDefaultTextureMode);
    m_services.frameRate.SetEnabled(true);
    m_services.frameRate.Start();
    m_services.frameRate.SetClock(&m_services.gameClock);

    // The title first: it needs neither controls nor sound, and the player sees the
    // window filled while the game controllers and the sound device open.
    m_services.movies.LoadMovie(FlowMovies::kTitle, kTitleMovieFile, m_services.textures, m_services.sounds,
                                m_services.input);
    m_services.movies.ShowMovie(FlowMovies::kTitle);
    DrawTitle();

    m_services.input.SetWindow(&m_window);
    m_services.input.Init();
    if (m_fullscreen) {
        m_services.input.SetMouseHome(static_cast<int>(m_width * 0.5), static_cast<int>(m_height * 0.5));
    } else {
        int desktopWidth = 0, desktopHeight = 0;
        GameWindow::DesktopSize(desktopWidth, desktopHeight);
        m_services.input.SetMouseHome(desktopWidth / 2, desktopHeight / 2);
    }
    m_services.sounds.Init(kMixRateHz, kSoundChannels);
    m_notice.Load(m_services);
}

void AppShell::DrawTitle()
{
    int drawableWidth = 0, drawableHeight = 0;
    m_window.DrawableSize(drawableWidth, drawableHeight);
    SetScreenMode2D(drawableWidth, drawableHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    m_services.movies.Render(m_width, m_height, m_services.frameRate, m_services.textures, m_services.sounds);
    glPopAttrib();
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glFlush();
    m_window.SwapBuffers();  // the title stays up until the session starts
}

void AppShell::MessageLoop()
{
    while (!m_quitPosted) {
        WindowEvent event;
        // An inactive window draws nothing: it sleeps until something happens.
        const bool taken = m_active ? m_window.PollEvent(event) : m_window.WaitEvent(event);
        if (taken)
            HandleEvent(event);
        else
            RunOneFrame();
    }
}

void AppShell::RunOneFrame()
{
    m_testDrive.StepFrame();
    m_services.frameRate.Tick();
    m_services.input.Poll();
    const bool drawn = RasteriseFrame(m_testDrive.DrawsFrame(m_services.input));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    TakeNoticeKeys();
    RunAppFrame();
    m_notice.TakeUnshown(m_wallClock.NowMs());
    int drawableWidth = 0, drawableHeight = 0;
    m_window.DrawableSize(drawableWidth, drawableHeight);
    m_notice.Draw(m_services, drawableWidth, drawableHeight, m_width, m_height, m_wallClock.NowMs());
    if (drawn)
        m_window.SwapBuffers();
}

// A frame nobody sees (see TestDrive) makes every call it would make, so the game goes
// exactly as it would; OpenGL only drops the primitives and clears before they become
// pixels. True when the frame is drawn: when asked, or when the context cannot drop
// them.
bool AppShell::RasteriseFrame(bool drawn)
{
    if (!m_testDrive.DrawsPicturesOnly())
        return true;
    if (drawn) {
        glDisable(GL_RASTERIZER_DISCARD);
        return true;
    }
    glEnable(GL_RASTERIZER_DISCARD);
    // The error is this call's, and no other code waits for one between frames.
    return glGetError() != GL_NO_ERROR;
}

// While a notice shows, Enter and Esc are its own: the press closes it and the game
// does not see the key.
void AppShell::TakeNoticeKeys()
{
    InputDevice& input = m_services.input;
    const bool down = input.IsKeyDown(InputDevice::kActionEnter) || input.IsKeyDown(InputDevice::kActionEscape);
    if (m_notice.FollowCloseKey(down, m_wallClock.NowMs())) {
        input.SetKeyState(InputDevice::kActionEnter, 0);
        input.SetKeyState(InputDevice::kActionEscape, 0);
    }
}

void AppShell::HandleEvent(const WindowEvent& event)
{
    switch (event.kind) {
    case WindowEvent::Kind::MouseButtonDown:
        m_services.input.SetMouseButton(event.button, 1);
        break;
    case WindowEvent::Kind::ActivationChanged:
        OnActivationChanged(event.active);
        break;
    case WindowEvent::Kind::Quit:
        PostQuit();  // no EndSession and, normally, no marker
        break;
    case WindowEvent::Kind::Other:
        break;
    }
}

// Losing the focus pauses a running game; getting it back undoes only that pause, so
// a pause the player made stays while the window is away and after, and a window that
// is first focused late starts running. The game is asked for the pause (never a blind
// press of the Pause key, which would switch whatever state it is in), and three frames
// of logic let it act on that although an inactive window draws nothing. Before
// start-up (the window coming up) there are no frames and no session: only the flag.
//
// Under a test drive the frames are the clock's and the script's alone: the window
// system gives and takes the focus at moments that depend on the machine's load, so a
// replay ignores it. Its window counts as always in front: no pause, no frames of the
// focus's own, and no sleeping on the window system between frames.
void AppShell::OnActivationChanged(bool active)
{
    if (m_testDrive.HasClock() || m_testDrive.HasScript()) {
        m_active = true;
        return;
    }
    m_active = active;
    if (!m_started)
        return;
    const bool running = m_frameState == FrameState::SessionRunning;
    if (!active) {
        if (running && !m_flow.IsPaused()) {
            m_flow.RequestPause();
            m_pausedByFocus = true;
        }
        m_services.gameClock.Pause();
        m_services.frameRate.Pause();
    } else {
        if (m_pausedByFocus && running)
            m_flow.RequestResume();
        m_pausedByFocus = false;
        // A level holds its clock still again at its next frame while the player's
        // pause stands.
        m_services.gameClock.Resume();
        m_services.frameRate.Resume();
        m_services.frameRate.Tick();
    }
    for (int i = 0; i < 3; ++i)
        RunAppFrame();
}

void AppShell::StartFrames()
{
    m_started = true;
    m_frameState = FrameState::WaitingForRequest;
}

void AppShell::RunAppFrame()
{
    if (!m_started)
        return;
    switch (m_frameState) {
    case FrameState::NotStarted:
        return;
    case FrameState::WaitingForRequest:
        // One wait a run: once the request has not come the game only ends, though a
        // focus change still works its frames before the loop sees the quit.
        if (!m_quitRequested)
            WaitForRequest();
        return;
    case FrameState::SessionRunning:
        if (m_flow.GetResult() == 0)
            m_flow.RunFrame(m_services);
        if (m_flow.IsDone()) {
            m_frameState = FrameState::SessionFinished;
            FinishSession();
        }
        return;
    case FrameState::SessionFinished:
        FinishSession();
        return;
    }
}

void AppShell::WaitForRequest()
{
    m_quitRequested = false;
    // A stepped clock stands still within a frame: the wait for the launcher's file is
    // on the world's time then.
    Stopwatch wait(m_testDrive.HasClock() ? static_cast<const Clock&>(m_wallClock) : TimerClock());
    wait.Start();
    FILE* file = nullptr;
    for (bool told = false;; told = true) {
        file = OpenGameFile(SessionRequest::kFile, "rb");
        if (file || wait.ElapsedMs() >= kRequestWaitMs)
            break;
        // Started by hand, the game would show its title and end with no word.
        if (!told)
            std::fprintf(stderr,
                         "%s: waiting %.1f s for the launcher's request Data/Profiles/temp.tmp; "
                         "start the game from the launcher\n",
                         kProductName, kRequestWaitMs / 1000.0);
        // Short naps keep the wait from burning a core; the launcher writes the file first anyway.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!file) {
        m_quitRequested = true;
        PostQuit();
        m_endHandled = true;
        return;
    }

    std::array<uint8_t, SessionRequest::kSize> bytes{};
    const size_t count = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    RemoveGameFile(SessionRequest::kFile);
    StartSession(SessionRequest::Parse(std::span(bytes.data(), count)));
}

void AppShell::StartSession(const SessionRequest& request)
{
    m_services.movies.HideMovie(FlowMovies::kTitle);
    m_flow.SetWindow(&m_window);

    m_flow.SetBronzeThreshold(request.bronzeScore);
    m_flow.SetSilverThreshold(request.silverScore);
    m_flow.SetGoldThreshold(request.goldScore);
    m_flow.SetGreenThreshold(request.greenScore);
    m_flow.SetCarriedPoints(request.carriedPoints);
    m_flow.SetSessionFileName(request.sessionFile);
    m_flow.StartSession(m_services);
    // The title never shows again: what it alone holds (its font above all) goes now,
    // after the session has loaded, so whatever the session's movies share with it stays.
    m_services.movies.UnloadMovie(FlowMovies::kTitle, m_services.textures, m_services.sounds);
    m_flow.SetResult(0);
    // Once more: the hero exists only now, and these reach it through the flow.
    m_flow.SetCarriedPoints(request.carriedPoints);
    m_flow.SetBronzeThreshold(request.bronzeScore);
    m_flow.SetSilverThreshold(request.silverScore);
    m_flow.SetGoldThreshold(request.goldScore);
    m_flow.SetGreenThreshold(request.greenScore);

    m_flow.SetScreenSize(m_width, m_height);
    m_frameState = FrameState::SessionRunning;
    m_window.Raise();
}

// A notice of a box the system could not show stays up for its time before the game
// ends, so the player reads why the session ended.
void AppShell::FinishSession()
{
    if (m_flow.IsDone() && !m_endHandled) {
        m_flow.EndSession(m_services);
        m_flow.SetLevelStarted(false);
        m_quitAfterNotice = true;
    }
    m_endHandled = true;
    m_notice.TakeUnshown(m_wallClock.NowMs());
    if (m_quitAfterNotice && !m_notice.IsShowing()) {
        m_quitAfterNotice = false;
        PostQuit();
    }
}

void AppShell::AppShutdown()
{
    m_services.sounds.ReleaseAll();
    m_services.sounds.Close();
    m_services.models.ReleaseAll(m_services.textures);
    m_services.movies.HideAll();
    m_services.movies.UnloadAll(m_services.textures, m_services.sounds);
    m_services.textures.ReleaseAll();
    m_services.cameras.Clear();
}

void AppShell::KillGLWindow()
{
    m_window.Close();
}
