// The shell's frame state machine, driven without a window.
#include "Glowmarsh/flow/FlowMovies.h"
#include "Glowmarsh/shell/AppShell.h"
#include "Glowmarsh/shell/TestDrive.h"
#include "Glowmarsh/flow/GameFlow.h"
#include "Glowmarsh/flow/GameFlowSession.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Handover/GameLock.h"
#include "Handover/SessionOutcome.h"
#include "Handover/SessionRequest.h"
#include "Platform/FileLock.h"
#include "Platform/GameFile.h"
#include "Torv/torvStatic/Movie/MovieFixture.h"
#include "support/ChildProcess.h"
#include "support/HangBound.h"
#include "support/ManualClock.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Runtime/Stopwatch.h"
#include "torvStatic/Textures/Texman.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The shell with its frame state machine in reach, and no window.
class ShellWithoutWindow final : public AppShell {
public:
    using AppShell::AppShell;
    using AppShell::CurrentFrameState;
    using AppShell::FrameState;
    using AppShell::OnActivationChanged;
    using AppShell::QuitPosted;
    using AppShell::RunAppFrame;
    using AppShell::StartFrames;
    using AppShell::TakeLocks;
    using AppShell::UseTestDrive;
    using AppShell::WriteMarkerAndLetGo;
};
using FrameState = ShellWithoutWindow::FrameState;

// The shell at its end, looking at both its locks as a launcher would at the moment its
// marker has just been written, before the write returns.
class ShellWatchingItsMarker final : public AppShell {
public:
    using AppShell::AppShell;
    using AppShell::TakeLocks;
    using AppShell::WriteMarkerAndLetGo;

    struct Moment {
        bool markerThere = false;
        FileLock::Presence own = FileLock::Presence::Free;
        FileLock::Presence folder = FileLock::Presence::Free;
    };
    // Nothing until a marker was written.
    const std::optional<Moment>& WhileWriting() const { return m_whileWriting; }

protected:
    void WriteMarker(int8_t result) override
    {
        AppShell::WriteMarker(result);
        m_whileWriting = Moment{GameFileExists(MarkerFileFor(result)),
                                FileLock::LookAt(FileLock::RuntimeLockPath(kProductName)).presence,
                                FileLock::LookAt(FileLock::FolderLockPath(kGameLockFile)).presence};
    }

private:
    std::optional<Moment> m_whileWriting;
};

class AppShellFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousDir = fs::current_path();
        fs::create_directories(m_folder / "Data/Profiles");
        fs::current_path(m_folder.Path());
        m_shell.StartFrames();
    }
    void TearDown() override { fs::current_path(m_previousDir); }

    TempFolder m_folder;
    fs::path m_previousDir;
    Texman m_textures;
    InputDevice m_input;
    CameraList m_cameras;
    Stopwatch m_gameClock;
    FrameRateController m_frameRate;
    SoundManager m_sounds;
    ModelManager m_models;
    MovieStage m_movies;
    GameFlow m_flow;
    EngineServices m_services{m_textures, m_input, m_cameras, m_gameClock, m_frameRate, m_movies, m_models, m_sounds};
    ShellWithoutWindow m_shell{m_services, m_flow};
};

// The level named here is not in the folder, so the session ends at its first frame
// without a result: the shell still takes it through to the end and asks to quit.
TEST_F(AppShellFrames, RequestStartsTheSessionWhichEndsAndAsksToQuit)
{
    std::string request(84, '\0');
    std::string("Level01.map").copy(request.data(), 11);
    request[64] = 42;  // carried points
    m_folder.Write("Data/Profiles/temp.tmp", request);

    m_shell.RunAppFrame();
    EXPECT_FALSE(fs::exists(m_folder / "Data/Profiles/temp.tmp"));
    EXPECT_EQ(m_shell.CurrentFrameState(), FrameState::SessionRunning);
    EXPECT_EQ(m_flow.SessionFileName(), "Level01.map");
    EXPECT_EQ(m_flow.CarriedPoints(), 42);
    EXPECT_FALSE(m_shell.QuitPosted());

    m_shell.RunAppFrame();
    EXPECT_EQ(m_shell.CurrentFrameState(), FrameState::SessionFinished);
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 0);
    EXPECT_TRUE(m_shell.QuitPosted());
}

// The title is shown until the session starts and never again: once the session has
// loaded, the title movie and what it alone holds are gone.
TEST_F(AppShellFrames, TheTitleIsUnloadedOnceTheSessionStarts)
{
    m_folder.Write("Data/UI/Common/ZEP_Title.tfm",
                   Tabbed(MovieMarkup("ZEP_TITLE", KeyFrame(1, Rectangle("BACKGROUND", 0, 0, 800, 600)))));
    m_movies.LoadMovie(FlowMovies::kTitle, "Data\\UI\\Common\\ZEP_Title.tfm", m_textures, m_sounds, m_input);
    m_movies.ShowMovie(FlowMovies::kTitle);
    ASSERT_NE(m_movies.FindElement(FlowMovies::kTitle, "BACKGROUND"), nullptr);

    SessionRequest request;
    request.sessionFile = "Level01.map";
    ASSERT_TRUE(request.Write());
    m_shell.RunAppFrame();
    ASSERT_EQ(m_shell.CurrentFrameState(), FrameState::SessionRunning);
    EXPECT_FALSE(m_movies.IsShown(FlowMovies::kTitle));
    EXPECT_EQ(m_movies.FindElement(FlowMovies::kTitle, "BACKGROUND"), nullptr);
}

// A story ended by its Skip key: the flow's result reaches the shell, which stops
// running frames and ends the session.
TEST_F(AppShellFrames, StorySkippedEndsWithVictory)
{
    ManualClock clock(100000);
    ScopedTimerClock useIt(clock);
    m_folder.Write("Data/Levels/Tale.bml", "Data\\Levels\\One.tfm\nData\\Levels\\Two.tfm\n");
    SessionRequest request;
    request.sessionFile = "Tale.bml";
    ASSERT_TRUE(request.Write());
    m_shell.RunAppFrame();
    ASSERT_EQ(m_shell.CurrentFrameState(), FrameState::SessionRunning);

    m_shell.RunAppFrame();
    clock.AdvanceMs(600);
    m_input.SetKeyState(313, 1);  // Cam: skip the rest of the story
    m_shell.RunAppFrame();
    EXPECT_EQ(m_shell.CurrentFrameState(), FrameState::SessionFinished);
    EXPECT_EQ(m_flow.GetResult(), 1);
    EXPECT_TRUE(m_shell.QuitPosted());
    EXPECT_EQ(fs::file_size(m_folder / "Data/Profiles/score.tmp"), 16u);
}

// The game's runs with a runtime folder of their own while it lives.
class ShellLocks : public AppShellFrames {
protected:
    void SetUp() override
    {
        AppShellFrames::SetUp();
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            m_previousRuntime = old;
        setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
    }
    void TearDown() override
    {
        if (m_previousRuntime)
            setenv("XDG_RUNTIME_DIR", m_previousRuntime->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        AppShellFrames::TearDown();
    }

    TempFolder m_runtime;
    std::optional<std::string> m_previousRuntime;
};

// A run holds the user's own lock and the folder's game lock, which launchers of every
// runtime folder see, from its start until the marker of its outcome is written: never
// a marker without both let go after it. A second copy ends at its start.
TEST_F(ShellLocks, BothLocksAreHeldUntilTheMarkerIsWritten)
{
    const std::string own = FileLock::RuntimeLockPath(AppShell::kProductName);
    const std::string folder = FileLock::FolderLockPath(kGameLockFile);
    ASSERT_EQ(own, (m_runtime / "Glowmarsh.lock").string());
    ShellWatchingItsMarker run(m_services, m_flow);
    ASSERT_TRUE(run.TakeLocks());
    EXPECT_TRUE(FileLock::IsHeldElsewhere(own));
    EXPECT_TRUE(FileLock::IsHeldElsewhere(folder));
    EXPECT_TRUE(fs::equivalent(folder, m_folder / "Data/Profiles/game.lock"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ShellWithoutWindow(m_services, m_flow).TakeLocks());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Glowmarsh: another copy of the game is running; this one ends\n");

    ManualClock clock(100000);
    ScopedTimerClock useIt(clock);
    m_folder.Write("Data/Levels/Tale.bml", "Data\\Levels\\One.tfm\nData\\Levels\\Two.tfm\n");
    SessionRequest request;
    request.sessionFile = "Tale.bml";
    ASSERT_TRUE(request.Write());
    m_shell.RunAppFrame();
    m_shell.RunAppFrame();
    clock.AdvanceMs(600);
    m_input.SetKeyState(313, 1);  // Cam: skip the story, a victory
    m_shell.RunAppFrame();
    ASSERT_EQ(m_shell.CurrentFrameState(), FrameState::SessionFinished);
    EXPECT_FALSE(fs::exists(m_folder / "Data/Profiles/vict.tmp"));
    EXPECT_TRUE(FileLock::IsHeldElsewhere(own));
    EXPECT_TRUE(FileLock::IsHeldElsewhere(folder));

    run.WriteMarkerAndLetGo();
    // Within the write: the marker made, and both locks still held.
    ASSERT_TRUE(run.WhileWriting()) << "no marker was written";
    EXPECT_TRUE(run.WhileWriting()->markerThere);
    EXPECT_EQ(run.WhileWriting()->own, FileLock::Presence::Held) << "the user's lock let go before the marker";
    EXPECT_EQ(run.WhileWriting()->folder, FileLock::Presence::Held) << "the folder's lock let go before the marker";
    EXPECT_TRUE(fs::exists(m_folder / "Data/Profiles/vict.tmp"));
    EXPECT_FALSE(FileLock::IsHeldElsewhere(own));
    EXPECT_FALSE(FileLock::IsHeldElsewhere(folder));
}

// Another process's hold on the game's locks as the game starts: a launcher's look, which
// holds a shared lock for its moment (here a long one), is waited out, and the game holds
// both; another copy holding the user's lock for longer than the wait ends the game.
struct HoldAtTheStart {
    const char* what;
    int operation;                        // LOCK_SH: a look; LOCK_EX: a holder
    bool folderToo;                       // the folder's lock as well as the user's
    std::optional<std::chrono::milliseconds> holdFor;  // nothing: until the test ends it
    bool starts;
    const char* told;
};

TEST_F(ShellLocks, AMomentaryLookAtTheLocksIsWaitedOutAndAnotherCopyIsNot)
{
    const std::string own = FileLock::RuntimeLockPath(AppShell::kProductName);
    const std::string folder = FileLock::FolderLockPath(kGameLockFile);
    const HoldAtTheStart holds[] = {
        {"a launcher's look at each lock", LOCK_SH, true, std::chrono::milliseconds(300), true, ""},
        {"another copy", LOCK_EX, false, std::nullopt, false,
         "Glowmarsh: another copy of the game is running; this one ends\n"},
    };
    for (const HoldAtTheStart& hold : holds) {
        SCOPED_TRACE(hold.what);
        std::vector<std::string> files{own};
        if (hold.folderToo)
            files.push_back(folder);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        ChildProcess holder;
        ASSERT_TRUE(holder.Fork([&] {
            for (const std::string& file : files) {
                const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
                if (fd < 0 || ::flock(fd, hold.operation | LOCK_NB) != 0)
                    return 1;
            }
            if (::write(ready[1], "y", 1) != 1)
                return 1;
            if (hold.holdFor)
                std::this_thread::sleep_for(*hold.holdFor);  // the look's moment, drawn out
            else
                for (;;)
                    ::pause();
            return 0;
        }));
        ::close(ready[1]);
        char answer = 0;
        ASSERT_EQ(::read(ready[0], &answer, 1), 1);
        ::close(ready[0]);

        ShellWithoutWindow run(m_services, m_flow);
        testing::internal::CaptureStderr();
        EXPECT_EQ(run.TakeLocks(), hold.starts);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), hold.told);
        if (hold.starts) {
            EXPECT_EQ(FileLock::LookAt(own).presence, FileLock::Presence::Held);
            EXPECT_EQ(FileLock::LookAt(folder).presence, FileLock::Presence::Held);
        }
        run.WriteMarkerAndLetGo();
        holder.Signal(SIGKILL);
        EXPECT_TRUE(holder.WaitExit(HangBound::OneWaitMs()));
    }
}

// While the game plays, whatever its main thread is busy with (here: waiting), its lock in
// Data/Profiles stays true: removed, or another file put in its place, the lock is taken
// anew on the file at the name, which every launcher's look then meets.
TEST_F(ShellLocks, TheFoldersLockIsTakenAnewWhenItsFileIsRemovedOrReplaced)
{
    const std::string folder = FileLock::FolderLockPath(kGameLockFile);
    const fs::path replacement = m_folder / "Data/Profiles/replacement";
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"removed", [&] { fs::remove(folder); }},
        {"replaced by another file",
         [&] {
             std::ofstream{replacement};
             fs::rename(replacement, folder);
         }},
    };
    ShellWithoutWindow run(m_services, m_flow);
    ASSERT_TRUE(run.TakeLocks());
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_TRUE(WaitUntil([&] { return FileLock::LookAt(folder).presence == FileLock::Presence::Held; },
                              HangBound::OneWait()))
            << "the game did not take its lock anew";
    }
    run.WriteMarkerAndLetGo();
    EXPECT_EQ(FileLock::LookAt(folder).presence, FileLock::Presence::Free);
}

// What the program writes on stderr while the object lives, kept in a file that may be
// read at any moment: the keeper's thread writes there while the test waits.
class StderrInFile {
public:
    explicit StderrInFile(fs::path file) : m_file(std::move(file))
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrInFile()
    {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    StderrInFile(const StderrInFile&) = delete;
    StderrInFile& operator=(const StderrInFile&) = delete;

    std::string Text() const
    {
        std::ifstream in(m_file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    fs::path m_file;
    int m_saved = -1;
};

// A FIFO put in the place of the game's lock file: the game keeps its lock on the old
// file, which launchers then find in doubt and take for held, and says so once.
TEST_F(ShellLocks, AFifoInThePlaceOfTheFoldersLockIsToldOnceAndTheOldLockKept)
{
    const std::string folder = FileLock::FolderLockPath(kGameLockFile);
    const std::string told = "Glowmarsh: the game's lock " + folder +
                             " was replaced and now is a FIFO; the game keeps the lock on its old file, and launchers "
                             "take the game's lock for held while they cannot tell\n";
    ShellWithoutWindow run(m_services, m_flow);
    ASSERT_TRUE(run.TakeLocks());
    {
        const StderrInFile stderrText(m_runtime / "stderr.txt");
        fs::remove(folder);
        ASSERT_EQ(::mkfifo(folder.c_str(), 0644), 0);
        EXPECT_TRUE(WaitUntil([&] { return !stderrText.Text().empty(); }, HangBound::OneWait()));
        EXPECT_TRUE(FileLock::IsHeldElsewhere(folder));
        fs::remove(folder);
        EXPECT_TRUE(WaitUntil([&] { return FileLock::LookAt(folder).presence == FileLock::Presence::Held; },
                              HangBound::OneWait()))
            << "the game did not take its lock anew once the FIFO had gone";
        EXPECT_EQ(stderrText.Text(), told);
    }
    run.WriteMarkerAndLetGo();
}

// A game that cannot take the folder's game lock plays on, and says why on stderr.
struct FolderLockFailure {
    const char* what;
    std::function<void(const fs::path& profiles)> make;
    const char* why;
};

TEST_F(ShellLocks, AGameWithoutTheFoldersLockPlaysOnAndSaysSo)
{
    const FolderLockFailure failures[] = {
        {"another game holds it", [](const fs::path&) {}, "is held by another game"},
        {"a FIFO under its name", [](const fs::path& profiles) { ::mkfifo((profiles / "game.lock").c_str(), 0644); },
         "is a FIFO"},
        {"no Data/Profiles", [](const fs::path& profiles) { fs::remove_all(profiles); },
         "cannot be made: No such file or directory"},
    };
    for (const FolderLockFailure& failure : failures) {
        SCOPED_TRACE(failure.what);
        const fs::path profiles = m_folder / "Data/Profiles";
        fs::remove_all(profiles);
        fs::create_directories(profiles);
        FileLock otherGame(FileLock::FolderLockPath(kGameLockFile), std::chrono::milliseconds(0));
        ASSERT_EQ(otherGame.Acquire(), FileLock::Outcome::Held);
        if (std::string(failure.what) != "another game holds it") {
            otherGame.Release();
            fs::remove(profiles / "game.lock");
        }
        failure.make(profiles);
        const std::string folder = FileLock::FolderLockPath(kGameLockFile);
        ShellWithoutWindow run(m_services, m_flow);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(run.TakeLocks());
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Glowmarsh: the game's lock " + folder + " " + failure.why +
                      ", so a launcher of another user or runtime folder may not see this game run; the game "
                      "plays on\n");
        EXPECT_TRUE(FileLock::IsHeldElsewhere(FileLock::RuntimeLockPath(AppShell::kProductName)));
        run.WriteMarkerAndLetGo();
    }
}

// The request as the launcher writes it, read by the game's shell.
TEST_F(AppShellFrames, TheLaunchersRequestStartsThatSession)
{
    SessionRequest request;
    request.sessionFile = "Mission2\\Level07.map";
    request.carriedPoints = 123456;
    request.bronzeScore = 10;
    ASSERT_TRUE(request.Write());

    m_shell.RunAppFrame();
    EXPECT_FALSE(fs::exists(m_folder / "Data/Profiles/temp.tmp"));
    EXPECT_EQ(m_shell.CurrentFrameState(), FrameState::SessionRunning);
    EXPECT_EQ(m_flow.SessionFileName(), "Mission2\\Level07.map");
    EXPECT_EQ(m_flow.CarriedPoints(), 123456);
}

// A timer that moves on by a fixed step each time it is read, so a wait on it ends
// after a known number of looks without the test waiting for real.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(uint32_t stepMs) : m_stepMs(stepMs) {}
    uint32_t NowMs() const override { return m_nowMs += m_stepMs; }

private:
    uint32_t m_stepMs;
    mutable uint32_t m_nowMs = 1000;
};

TEST_F(AppShellFrames, NoRequestWithinTheWaitQuitsWithoutSession)
{
    SteppingClock clock(100);
    ScopedTimerClock useIt(clock);
    m_shell.RunAppFrame();
    EXPECT_GE(clock.NowMs(), 1000u + static_cast<uint32_t>(AppShell::kRequestWaitMs));
    EXPECT_TRUE(m_shell.QuitPosted());
    EXPECT_FALSE(m_flow.IsDone());
    EXPECT_EQ(m_shell.CurrentFrameState(), FrameState::WaitingForRequest);
}

// Started by hand, the game waits once and ends, whatever the focus does: each focus
// change works three frames at once, and none of them waits again.
TEST_F(AppShellFrames, NoRequestIsWaitedForOnceWhateverTheFocusDoes)
{
    SteppingClock clock(100);
    ScopedTimerClock useIt(clock);
    const uint32_t start = clock.NowMs();
    m_shell.OnActivationChanged(true);  // the window comes to the front before the first frame
    ASSERT_TRUE(m_shell.QuitPosted());
    m_shell.OnActivationChanged(false);
    m_shell.OnActivationChanged(true);
    m_shell.RunAppFrame();
    // One wait's looks at the clock, and a few for the clocks paused and resumed.
    EXPECT_LT(clock.NowMs() - start, static_cast<uint32_t>(AppShell::kRequestWaitMs) + 1000u);
    EXPECT_FALSE(m_flow.IsDone());
}

// The demo level played through the shell without a window, its frames as the input
// device makes them (every action let go, then the keys held in that frame), and the
// window's focus going and coming as the window system tells it.
class AppShellFocus : public GameFlowSession {
protected:
    static constexpr int kPause = InputDevice::kActionPause;
    static constexpr int kForward = InputDevice::kActionForward;

    void SetUp() override
    {
        GameFlowSession::SetUp();
        CopyDemoContent();
        // The road and the hero's models, so that the hero stands and walks on it.
        fs::create_directory_symlink(fs::path(GLOWMARSH_INSTALL_DIR) / "Data/Models", m_folder / "Data/Models");
        SessionRequest request;
        request.sessionFile = "Level01.map";
        ASSERT_TRUE(request.Write());
        m_shell.StartFrames();
        m_shell.RunAppFrame();
        ASSERT_EQ(m_shell.CurrentFrameState(), FrameState::SessionRunning);
        KeyFrame({kJump});  // past the objectives screen
        ASSERT_TRUE(m_flow.LevelStarted());
        // Well past the first seconds of the game clock, when the window comes up.
        for (int i = 0; i < 300; ++i)
            KeyFrame();
        ASSERT_FALSE(m_flow.IsPaused());
    }
    void TearDown() override
    {
        m_flow.EndSession(m_fake.Services());
        GameFlowSession::TearDown();
    }
    void KeyFrame(std::initializer_list<int> held = {})
    {
        m_fake.input.ClearKeys();
        for (int action : held)
            m_fake.input.SetKeyState(action, 1);
        m_clock.AdvanceMs(16);
        m_fake.AdvanceMs(16);
        m_shell.RunAppFrame();
    }
    // The game and its hero agree on the pause.
    ::testing::AssertionResult Paused(bool paused) const
    {
        const GameObject* hero = m_flow.Manager() ? m_flow.Manager()->Hero() : nullptr;
        if (m_flow.IsPaused() != paused || !hero || hero->IsPaused() != paused)
            return ::testing::AssertionFailure() << "the game " << (m_flow.IsPaused() ? "paused" : "running")
                                                 << ", its hero " << (hero && hero->IsPaused() ? "paused" : "running");
        return ::testing::AssertionSuccess();
    }
    // The focus going or coming, then a second of frames with no key.
    void Focus(bool active)
    {
        m_shell.OnActivationChanged(active);
        for (int i = 0; i < 60; ++i)
            KeyFrame();
    }

    // Where the hero stands along the road.
    float HeroZ() const
    {
        const GameObject* hero = m_flow.Manager() ? m_flow.Manager()->Hero() : nullptr;
        return hero ? hero->Position().z : 0.0f;
    }

    ShellWithoutWindow m_shell{m_fake.Services(), m_flow};
};

TEST_F(AppShellFocus, LosingTheFocusPausesTheGameAndGettingItBackGoesOn)
{
    Focus(false);
    EXPECT_TRUE(Paused(true)) << "the window away";
    Focus(true);
    EXPECT_TRUE(Paused(false)) << "the window back";
    // And so again, each time.
    Focus(false);
    EXPECT_TRUE(Paused(true));
    Focus(true);
    EXPECT_TRUE(Paused(false));
}

// The window system may give a window its first focus late, seconds into the game:
// that is no reason to pause it.
TEST_F(AppShellFocus, AWindowFirstFocusedLateStartsRunning)
{
    Focus(true);
    EXPECT_TRUE(Paused(false));
    Focus(true);
    EXPECT_TRUE(Paused(false)) << "the focus told twice";
}

// The player's pause stands while the window is away and after it is back; the Pause
// key then goes on as ever.
TEST_F(AppShellFocus, APausePlayerMadeStaysWhileTheWindowIsAwayAndAfter)
{
    KeyFrame({kPause});
    for (int i = 0; i < 60; ++i)
        KeyFrame();
    ASSERT_TRUE(Paused(true)) << "the player's pause";
    Focus(false);
    EXPECT_TRUE(Paused(true)) << "the window away";
    Focus(true);
    EXPECT_TRUE(Paused(true)) << "the window back";
    KeyFrame({kPause});
    for (int i = 0; i < 60; ++i)
        KeyFrame();
    EXPECT_TRUE(Paused(false)) << "the player's key goes on";
}

// A pause the focus made and the player's key: the key, pressed once the window is
// back, pauses again as the player asks; the window going away and back then leaves
// that pause alone.
TEST_F(AppShellFocus, ThePlayersPauseAfterTheFocusPauseIsKept)
{
    Focus(false);
    Focus(true);
    ASSERT_TRUE(Paused(false));
    KeyFrame({kPause});
    for (int i = 0; i < 60; ++i)
        KeyFrame();
    ASSERT_TRUE(Paused(true));
    Focus(false);
    Focus(true);
    EXPECT_TRUE(Paused(true));
}

// Under a test drive the frames are the clock's and the script's alone: the window
// going and coming, at moments the machine's load decides, neither pauses the game nor
// works a frame of its own. A hero walking on keeps his pace step for step: each frame
// moves him about the same way (the frame-rate figure stands), and frames of logic run
// on a focus change would move him further.
TEST_F(AppShellFocus, UnderATestDriveTheFocusNeitherPausesNorRunsFrames)
{
    std::string error;
    std::optional<TestDrive> drive = TestDrive::Read("16", nullptr, nullptr, error);
    ASSERT_TRUE(drive) << error;
    m_shell.UseTestDrive(std::move(*drive));

    // Jump taps skip the level's fly-over until the hero is the player's (a tap after
    // that only jumps him on the spot), then he walks up to his pace.
    for (int tap = 0; tap < 4; ++tap) {
        KeyFrame({kJump});
        for (int i = 0; i < 150; ++i)
            KeyFrame();
    }
    for (int i = 0; i < 20; ++i)
        KeyFrame({kForward});
    const float before = HeroZ();
    KeyFrame({kForward});
    const float step = HeroZ() - before;
    ASSERT_GT(step, 0.0f) << "the hero walks on";
    for (const bool active : {false, true, true, false}) {
        const float at = HeroZ();
        m_shell.OnActivationChanged(active);
        EXPECT_EQ(HeroZ(), at) << "the focus " << (active ? "came" : "went") << ": no frame of its own";
        KeyFrame({kForward});
        // One frame's walk (he still gathers pace a little), not four.
        EXPECT_NEAR(HeroZ() - at, step, step * 0.25f) << "the frame after the focus " << (active ? "came" : "went");
        EXPECT_TRUE(Paused(false));
    }
}

}  // namespace
