// The game's two locks, its own and the folder's: held from the game's start until the
// marker of its outcome is written, taken with a short wait that a launcher's look never
// ends, and kept true while the game plays whatever happens to the folder's lock file.
#include "ShellWithoutWindow.h"

#include "Handover/GameLock.h"
#include "Platform/FileLock.h"
#include "Platform/GameFile.h"
#include "support/ChildProcess.h"
#include "support/HangBound.h"
#include "support/LockHolderProcess.h"
#include "support/LockNameChanges.h"
#include "support/ManualClock.h"
#include "support/OpenDescriptors.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

namespace shell_test {
namespace {

using namespace std::chrono_literals;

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
    SkipAStory(clock);  // a victory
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
// Data/Profiles stays true: removed, replaced or moved aside, the lock is taken anew on
// the file at the name, which every launcher's look then meets.
TEST_F(ShellLocks, TheFoldersLockIsTakenAnewWhenItsFileIsRemovedOrReplaced)
{
    const std::string folder = FileLock::FolderLockPath(kGameLockFile);
    ShellWithoutWindow run(m_services, m_flow);
    ASSERT_TRUE(run.TakeLocks());
    for (const lock_name_changes::Row& row : lock_name_changes::kRows) {
        if (!row.Serves())
            continue;
        SCOPED_TRACE(row.what);
        lock_name_changes::Make(row.change, folder);
        EXPECT_TRUE(WaitUntil([&] { return FileLock::LookAt(folder).presence == FileLock::Presence::Held; },
                              HangBound::OneWait()))
            << "the game did not take its lock anew";
        lock_name_changes::Mend(folder);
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

// A FIFO or a link put in the place of the game's lock file: the game keeps its lock on
// the old file, which launchers then find in doubt and take for held, and says so once;
// once the name is mended, the game takes its lock anew.
TEST_F(ShellLocks, ANameThatCannotServeInThePlaceOfTheFoldersLockIsToldOnceAndTheOldLockKept)
{
    const std::string folder = FileLock::FolderLockPath(kGameLockFile);
    for (const lock_name_changes::Row& row : lock_name_changes::kRows) {
        if (row.Serves())
            continue;
        SCOPED_TRACE(row.what);
        const std::string told = "Glowmarsh: the game's lock " + folder + " was replaced and now " + row.problem +
                                 "; the game keeps the lock on its old file, and launchers take the game's lock for "
                                 "held while they cannot tell\n";
        ShellWithoutWindow run(m_services, m_flow);
        ASSERT_TRUE(run.TakeLocks());
        {
            const StderrInFile stderrText(m_runtime / "stderr.txt");
            lock_name_changes::Make(row.change, folder);
            EXPECT_TRUE(WaitUntil([&] { return !stderrText.Text().empty(); }, HangBound::OneWait()));
            EXPECT_TRUE(FileLock::IsHeldElsewhere(folder));
            lock_name_changes::Mend(folder);
            EXPECT_TRUE(WaitUntil([&] { return FileLock::LookAt(folder).presence == FileLock::Presence::Held; },
                                  HangBound::OneWait()))
                << "the game did not take its lock anew once the name was mended";
            EXPECT_EQ(stderrText.Text(), told);
        }
        run.WriteMarkerAndLetGo();
    }
}

// Another process holds the game's lock in Data/Profiles as the game starts, for longer
// than the game waits (a launcher's look drawn out: a shared lock): the game plays on
// without it and says so once, its keeper trying again about once a second, its main
// thread never waiting; once the holder lets go, the game holds its lock, as every
// launcher's look then sees, and lets it go at its end.
TEST_F(ShellLocks, AGameThatFindsItsLockHeldAtItsStartTakesItOnceItIsFree)
{
    const std::string folder = FileLock::FolderLockPath(kGameLockFile);
    const std::string told = "Glowmarsh: the game's lock " + folder +
                             " is held by another game, so a launcher of another user or runtime folder may not see "
                             "this game run; the game plays on and keeps trying to take it\n";
    LockHolderProcess look(folder, LockHolderProcess::Hold::Shared);
    ASSERT_TRUE(look.Holds());
    ShellWithoutWindow run(m_services, m_flow);
    {
        const StderrInFile stderrText(m_runtime / "stderr.txt");
        ASSERT_TRUE(run.TakeLocks());
        EXPECT_EQ(FileLock::LookAt(FileLock::RuntimeLockPath(AppShell::kProductName)).presence,
                  FileLock::Presence::Held);
        // A try under way has the file open in this process, and a failed one closes it
        // again: the holder lets go only after one has failed.
        ASSERT_TRUE(WaitUntil([&] { return !open_descriptors::On(folder).empty(); }, HangBound::OneWait(), 1ms))
            << "the game does not try again";
        ASSERT_TRUE(WaitUntil([&] { return open_descriptors::On(folder).empty(); }, HangBound::OneWait(), 1ms));
        ASSERT_TRUE(look.LetGo());
        EXPECT_TRUE(WaitUntil([&] { return FileLock::LookAt(folder).presence == FileLock::Presence::Held; },
                              HangBound::OneWait()))
            << "the game did not take its lock once it was free";
        EXPECT_EQ(stderrText.Text(), told);
    }
    run.WriteMarkerAndLetGo();
    EXPECT_EQ(FileLock::LookAt(folder).presence, FileLock::Presence::Free);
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
                      "plays on and keeps trying to take it\n");
        EXPECT_TRUE(FileLock::IsHeldElsewhere(FileLock::RuntimeLockPath(AppShell::kProductName)));
        run.WriteMarkerAndLetGo();
    }
}

}  // namespace
}  // namespace shell_test
