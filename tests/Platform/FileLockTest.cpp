// The one lock on a file: the per-user single-instance locks in the runtime folder
// (taken without waiting) and the locks of a folder every user's programs share (taken
// with a wait), with the name that cannot be trusted and the other user's rights.
#include "Platform/FileLock.h"

#include "support/ChildProcess.h"
#include "support/HangBound.h"
#include "support/InstallationFolder.h"
#include "support/LockHolderProcess.h"
#include "support/LockNameChanges.h"
#include "support/LockRefusal.h"
#include "support/OpenDescriptors.h"
#include "support/TempFolder.h"
#include "support/UnusableLockFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace file_lock_test {

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

constexpr const char* kProfilesLock = "Data\\Profiles\\launcher.lock";
// A user without rights of its own, as another player on the machine.
constexpr uid_t kOtherUser = 65534;

// The exit code of `body` run in a forked copy of this process (another process, as far
// as flock is concerned, as long as it opens the lock itself); -1 when it crashed or had
// not ended by a deadline a loaded machine never reaches.
int ExitCodeInChild(const std::function<int()>& body)
{
    ChildProcess child;
    if (!child.Fork(body))
        return -1;
    return child.WaitExit(HangBound::OneWaitMs()).value_or(-1);
}

// In a forked child: gives up root for kOtherUser. 77 when it could not.
constexpr int kNoUser = 77;
bool BecomeTheOtherUser()
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0;
}

// How the one descriptor this process has open on `file` was opened (O_ACCMODE's bits and
// O_CLOEXEC): -1 when there is not exactly one.
int FlagsOfTheOneDescriptorOn(const fs::path& file)
{
    const std::vector<int> open = open_descriptors::On(file);
    if (open.size() != 1)
        return -1;
    return open_descriptors::FlagsOf(open.front()).value_or(-1) & (O_ACCMODE | O_CLOEXEC);
}

// An empty file of this process's user.
void Touch(const fs::path& file)
{
    std::ofstream made(file);
}

// Held at once or not at all: a single-instance lock.
bool TakeAtOnce(const std::string& path)
{
    return FileLock(path, 0ms).Acquire() == FileLock::Outcome::Held;
}

// Each test gets its own runtime folder, so tests may run side by side.
class RuntimeLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_runtime.Path().empty());
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            m_previousRuntime = old;
        setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
        m_path = FileLock::RuntimeLockPath(m_name);
    }
    void TearDown() override
    {
        if (m_previousRuntime)
            setenv("XDG_RUNTIME_DIR", m_previousRuntime->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

    TempFolder m_runtime;
    std::optional<std::string> m_previousRuntime;
    const std::string m_name = "GlowmarshTest-" + std::to_string(getpid());
    std::string m_path;
};

class FolderLockTest : public testing::Test {
protected:
    // The installation as every player's: the other user may reach Data/Profiles and make
    // files there.
    void OpenToTheOtherUser() const
    {
        fs::permissions(m_install.Path(), static_cast<fs::perms>(0755));
        fs::permissions(m_install / "Data", static_cast<fs::perms>(0755));
        fs::permissions(m_install / "Data/Profiles", static_cast<fs::perms>(0777));
    }

    InstallationFolder m_install;
    const std::string m_path = FileLock::FolderLockPath(kProfilesLock);
};

}  // namespace

TEST_F(RuntimeLockTest, TheLockFileLivesInTheRuntimeFolderAndStays)
{
    const fs::path expected = m_runtime / (m_name + ".lock");
    EXPECT_EQ(m_path, expected.string());
    {
        FileLock lock(m_path, 0ms);
        ASSERT_EQ(lock.Acquire(), FileLock::Outcome::Held);
        EXPECT_TRUE(fs::exists(expected));
    }
    EXPECT_TRUE(fs::exists(expected));

    setenv("XDG_RUNTIME_DIR", (m_runtime / "gone").c_str(), 1);
    EXPECT_EQ(FileLock::RuntimeLockPath(m_name), "/tmp/" + m_name + ".lock");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(FileLock::RuntimeLockPath(m_name), "/tmp/" + m_name + ".lock");
}

TEST_F(RuntimeLockTest, OneHolderAtATime)
{
    FileLock first(m_path, 0ms);
    FileLock second(m_path, 0ms);
    EXPECT_FALSE(first.IsHeld());
    ASSERT_EQ(first.Acquire(), FileLock::Outcome::Held);
    EXPECT_TRUE(first.IsHeld());
    EXPECT_EQ(first.Acquire(), FileLock::Outcome::Held);  // already ours
    EXPECT_EQ(second.Acquire(), FileLock::Outcome::Busy);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(ExitCodeInChild([&] { return TakeAtOnce(m_path) ? 0 : 1; }), 1);

    first.Release();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_EQ(second.Acquire(), FileLock::Outcome::Held);
    const std::string other = FileLock::RuntimeLockPath("Other" + m_name);
    {
        FileLock scoped(other, 0ms);
        ASSERT_EQ(scoped.Acquire(), FileLock::Outcome::Held);
    }
    EXPECT_TRUE(TakeAtOnce(other));  // the destructor released it
}

TEST_F(RuntimeLockTest, AHolderKilledWithSigkillFreesTheLock)
{
    LockHolderProcess holder(m_path);
    ASSERT_TRUE(holder.Holds());
    FileLock mine(m_path, 0ms);
    EXPECT_EQ(mine.Acquire(), FileLock::Outcome::Busy);
    EXPECT_TRUE(FileLock::IsHeldElsewhere(m_path));

    ASSERT_TRUE(holder.LetGo());
    EXPECT_FALSE(FileLock::IsHeldElsewhere(m_path));
    EXPECT_EQ(mine.Acquire(), FileLock::Outcome::Held);
}

TEST_F(RuntimeLockTest, ProbingNeverTakesTheLock)
{
    EXPECT_FALSE(FileLock::IsHeldElsewhere(m_path));
    EXPECT_FALSE(fs::exists(m_path));

    TakeAtOnce(m_path);  // leaves a free lock file behind
    EXPECT_FALSE(FileLock::IsHeldElsewhere(m_path));
    LockHolderProcess holder(m_path);
    EXPECT_TRUE(holder.Holds());  // the probe let go

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(FileLock::IsHeldElsewhere(m_path));
    EXPECT_FALSE(TakeAtOnce(m_path));  // still the holder's
}

TEST_F(RuntimeLockTest, ProgramsStartedByTheHolderDoNotInheritIt)
{
    const char* sleepProgram = "/bin/sleep";
    if (access(sleepProgram, X_OK) != 0)
        GTEST_SKIP() << "no " << sleepProgram;
    // The holder starts a program and dies without unlocking; only an inherited
    // descriptor could keep the lock alive after that.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        FileLock lock(m_path, 0ms);
        pid_t started = -1;
        char* argv[] = {const_cast<char*>("sleep"), const_cast<char*>("30"), nullptr};
        if (lock.Acquire() != FileLock::Outcome::Held ||
            posix_spawn(&started, sleepProgram, nullptr, nullptr, argv, environ) != 0)
            started = -1;
        if (write(fds[1], &started, sizeof started) != sizeof started)
            _exit(1);
        for (;;)
            pause();
    }
    ASSERT_GT(holder, 0);
    pid_t started = -1;
    const bool reported = read(fds[0], &started, sizeof started) == sizeof started;
    close(fds[0]);
    close(fds[1]);
    EXPECT_TRUE(FileLock::IsHeldElsewhere(m_path));
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ASSERT_TRUE(reported);
    ASSERT_GT(started, 0);

    EXPECT_FALSE(FileLock::IsHeldElsewhere(m_path));
    EXPECT_TRUE(TakeAtOnce(m_path));
    kill(started, SIGKILL);  // orphaned when the holder died; init reaps it
}

// The lock file is made in the folder itself and stays; the descriptor that holds it, as
// the system shows it, is open for writing too (a network file system takes an exclusive
// lock only through such a one) and never handed to a program the holder starts. Its
// path is the folder's on this system.
TEST_F(FolderLockTest, TheLockFileLivesInTheFolderAndIsHeldOpenForWritingNotInherited)
{
    const fs::path file = m_install / "Data/Profiles/launcher.lock";
    EXPECT_TRUE(fs::path(m_path).is_absolute()) << m_path;
    for (const char* when : {"made by the lock", "found"}) {
        SCOPED_TRACE(when);
        FileLock lock(m_path, 0ms);
        ASSERT_EQ(lock.Acquire(), FileLock::Outcome::Held);
        ASSERT_TRUE(fs::exists(file));
        EXPECT_TRUE(fs::equivalent(lock.Path(), file));
        EXPECT_EQ(FlagsOfTheOneDescriptorOn(file), O_RDWR | O_CLOEXEC);
    }
    EXPECT_TRUE(fs::exists(file));
}

// One holder at a time, in this process as in another, whatever runtime folder either
// names: a second lock waits its moment and gives up; once the first lets go (released,
// or its holder dies) the second takes it.
TEST_F(FolderLockTest, OneHolderAtATimeWhateverTheRuntimeFolder)
{
    FileLock first(m_path, 0ms);
    ASSERT_EQ(first.Acquire(), FileLock::Outcome::Held);
    EXPECT_EQ(first.Acquire(), FileLock::Outcome::Held);  // held already
    FileLock second(m_path, 50ms);
    EXPECT_EQ(second.Acquire(), FileLock::Outcome::Busy);
    EXPECT_FALSE(second.IsHeld());
    const TempFolder otherRuntime;
    EXPECT_EQ(ExitCodeInChild([&] {
                  ::setenv("XDG_RUNTIME_DIR", otherRuntime.Path().c_str(), 1);
                  return FileLock(FileLock::FolderLockPath(kProfilesLock), 50ms).Acquire() == FileLock::Outcome::Busy
                             ? 0
                             : 1;
              }),
              0);
    first.Release();
    EXPECT_EQ(second.Acquire(), FileLock::Outcome::Held);
    second.Release();

    // A holder that dies, however it dies, lets go.
    EXPECT_EQ(ExitCodeInChild([&] {
                  FileLock killed(m_path, 0ms);
                  if (killed.Acquire() != FileLock::Outcome::Held)
                      return 1;
                  ::_exit(0);  // no destructor
              }),
              0);
    EXPECT_EQ(first.Acquire(), FileLock::Outcome::Held);
}

// A second lock waits for the first one to let go within its wait, rather than giving up
// at the first try.
TEST_F(FolderLockTest, TheWaitEndsWhenTheHolderLetsGo)
{
    FileLock first(m_path, 0ms);
    ASSERT_EQ(first.Acquire(), FileLock::Outcome::Held);
    FileLock second(m_path, 60s);
    std::thread waiter([&] { EXPECT_EQ(second.Acquire(), FileLock::Outcome::Held); });
    first.Release();
    waiter.join();
    EXPECT_TRUE(second.IsHeld());
}

// A folder that is not there: no lock, no wait for one, and no folder made for it.
TEST_F(FolderLockTest, AMissingFolderGivesNoLock)
{
    FileLock nowhere(FileLock::FolderLockPath("Data\\Nowhere\\launcher.lock"), 60s);
    EXPECT_EQ(nowhere.Acquire(), FileLock::Outcome::NoFolder);
    EXPECT_FALSE(nowhere.IsHeld());
    EXPECT_NE(nowhere.Problem().find("No such file or directory"), std::string::npos) << nowhere.Problem();
    EXPECT_FALSE(fs::exists(m_install / "Data/Nowhere"));
}

// The maker's umask does not decide who can open the lock file: it is made open to
// everyone for writing too (a network file system locks only a file open for writing),
// and a file of this user's found with less is given that mode when it is next locked.
TEST_F(FolderLockTest, TheLockFileIsMadeWritableByEveryoneWhateverTheUmask)
{
    const mode_t previous = ::umask(077);
    FileLock lock(m_path, 0ms);
    const FileLock::Outcome outcome = lock.Acquire();
    ::umask(previous);
    ASSERT_EQ(outcome, FileLock::Outcome::Held);
    EXPECT_EQ(fs::status(m_path).permissions(), static_cast<fs::perms>(0666));
    lock.Release();

    fs::permissions(m_path, static_cast<fs::perms>(0600));
    ASSERT_EQ(lock.Acquire(), FileLock::Outcome::Held);
    EXPECT_EQ(fs::status(m_path).permissions(), static_cast<fs::perms>(0666));
}

// A child forked while the lock is held shares its descriptor: once the holder lets go,
// the lock is free for everyone, whatever the child still has open.
TEST_F(FolderLockTest, ReleaseFreesTheLockThatAForkedChildShares)
{
    FileLock lock(m_path, 0ms);
    ASSERT_EQ(lock.Acquire(), FileLock::Outcome::Held);
    ChildProcess sharer;
    ASSERT_TRUE(sharer.Fork([] {
        for (;;)
            ::pause();
        return 0;
    }));
    lock.Release();
    EXPECT_FALSE(FileLock::IsHeldElsewhere(m_path));
    EXPECT_EQ(ExitCodeInChild([&] { return TakeAtOnce(m_path) ? 0 : 1; }), 0);
}  // the sharer is killed as it goes


// A look takes a shared lock for its moment: another look at the same moment, or the
// launcher's look beside a game's, never takes it for a holder.
TEST_F(FolderLockTest, TwoLooksAtTheSameMomentSeeNoHolder)
{
    ASSERT_EQ(FileLock::LookAt(m_path).presence, FileLock::Presence::Missing);
    ASSERT_TRUE(TakeAtOnce(m_path));  // the file, free
    const int looking = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(looking, 0);
    ASSERT_EQ(::flock(looking, LOCK_SH | LOCK_NB), 0);  // a look under way
    const FileLock::Look look = FileLock::LookAt(m_path);
    EXPECT_EQ(look.presence, FileLock::Presence::Free);
    EXPECT_TRUE(look.changed.has_value());
    EXPECT_FALSE(FileLock::IsHeldElsewhere(m_path));
    ::close(looking);

    LockHolderProcess holder(m_path);
    ASSERT_TRUE(holder.Holds());
    EXPECT_EQ(FileLock::LookAt(m_path).presence, FileLock::Presence::Held);
}

// The name is not the lock: a file removed, replaced or moved aside while it is held
// leaves the holder holding a lock nobody else meets, and a link or a FIFO put in its
// place serves nobody. The holder sees it, and Renew takes the lock on what the name
// holds now, or says why it cannot; it waits for whoever locked that meanwhile.
TEST_F(FolderLockTest, AHolderSeesItsFileRemovedOrReplacedAndTakesTheLockAnew)
{
    for (const lock_name_changes::Row& row : lock_name_changes::kRows) {
        SCOPED_TRACE(row.what);
        FileLock lock(m_path, 100ms);
        ASSERT_EQ(lock.Acquire(), FileLock::Outcome::Held);
        EXPECT_TRUE(lock.NamesTheHeldFile());
        EXPECT_EQ(lock.Renew(), FileLock::Outcome::Held);
        lock_name_changes::Make(row.change, m_path);
        EXPECT_FALSE(lock.NamesTheHeldFile());
        EXPECT_EQ(lock.Renew(), row.Serves() ? FileLock::Outcome::Held : FileLock::Outcome::Unusable);
        EXPECT_EQ(lock.Problem(), row.problem);
        EXPECT_EQ(lock.IsHeld(), row.Serves());
        if (row.Serves()) {
            EXPECT_TRUE(lock.NamesTheHeldFile());
            EXPECT_EQ(FileLock::LookAt(m_path).presence, FileLock::Presence::Held);
        }
        lock.Release();
        lock_name_changes::Mend(m_path);
    }

    // Another holder locked the new file first: the renewal waits, then gives up.
    FileLock lock(m_path, 100ms);
    ASSERT_EQ(lock.Acquire(), FileLock::Outcome::Held);
    fs::remove(m_path);
    LockHolderProcess other(m_path);
    ASSERT_TRUE(other.Holds());
    EXPECT_EQ(lock.Renew(), FileLock::Outcome::Busy);
    EXPECT_FALSE(lock.IsHeld());
}

// A system that will not lock (a network file system without its lock service): no lock
// is taken, and a look cannot tell, saying why, rather than seeing nobody.
TEST_F(FolderLockTest, ASystemThatRefusesLocksIsNeverTakenForAHoldOrAFreeLock)
{
    ASSERT_TRUE(TakeAtOnce(m_path));
    EXPECT_EQ(ExitCodeInChild([&] {
                  if (!lock_refusal::RefuseEveryLock())
                      return kNoUser;
                  FileLock lock(m_path, 60s);
                  if (lock.Acquire() != FileLock::Outcome::Unavailable || lock.IsHeld())
                      return 1;
                  if (lock.Problem() != "cannot be locked: No locks available")
                      return 2;
                  const FileLock::Look look = FileLock::LookAt(m_path);
                  if (look.presence != FileLock::Presence::InDoubt ||
                      look.problem != "cannot be tested: No locks available")
                      return 3;
                  return FileLock::IsHeldElsewhere(m_path) ? 0 : 4;
              }),
              0);
}

// Names under which no regular file stands: the lock says so, with why, at once (a FIFO
// never blocks the open) and creates nothing, neither there nor where a link points. A
// look cannot tell whether anyone holds such a lock, and says so without blocking.
class UnusableLockFileTest : public FolderLockTest,
                             public testing::WithParamInterface<unusable_lock_files::Case> {};

TEST_P(UnusableLockFileTest, IsToldAtOnceAndNothingIsCreated)
{
    const unusable_lock_files::Case& c = GetParam();
    const TempFolder elsewhere;
    const fs::path outside = elsewhere / "target";
    c.make(m_path, outside);
    const bool outsideExisted = fs::exists(outside);
    EXPECT_EQ(ExitCodeInChild([&] {
                  FileLock lock(m_path, 60s);
                  if (lock.Acquire() != FileLock::Outcome::Unusable || lock.IsHeld())
                      return 1;
                  if (lock.Problem() != c.problem)
                      return 2;
                  const FileLock::Look look = FileLock::LookAt(m_path);
                  if (look.presence != FileLock::Presence::InDoubt || look.problem != c.problem)
                      return 3;
                  return FileLock::IsHeldElsewhere(m_path) ? 0 : 4;
              }),
              0);
    EXPECT_EQ(fs::exists(outside), outsideExisted);
    if (fs::is_directory(outside))
        EXPECT_TRUE(fs::is_empty(outside));
    // The name is left as it was for the player to mend.
    EXPECT_TRUE(fs::exists(fs::symlink_status(m_path)));
}

INSTANTIATE_TEST_SUITE_P(FileLock, UnusableLockFileTest, testing::ValuesIn(unusable_lock_files::Cases()),
                         unusable_lock_files::Name);

// Two users over one folder: a lock file of root's that only root can read shuts the
// other user out, saying why; one root made under umask 077 serves the other user, who
// can open it for writing; a folder where the other user can make no lock file gives no
// lock either, saying why.
TEST_F(FolderLockTest, AnotherUsersLockFileServesOnlyWhenItCanBeOpened)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test needs root to make a file another user cannot read; not run";
    OpenToTheOtherUser();
    const auto outcomeOfTheOtherUser = [&] {
        return ExitCodeInChild([&] {
            if (!BecomeTheOtherUser())
                return kNoUser;
            FileLock lock(m_path, 0ms);
            switch (lock.Acquire()) {
            case FileLock::Outcome::Held: return ::access(m_path.c_str(), W_OK) == 0 ? 0 : 4;
            case FileLock::Outcome::Unusable:
                return lock.Problem() == "cannot be opened: Permission denied" ? 1 : 2;
            case FileLock::Outcome::Unavailable:
                return lock.Problem() == "cannot be made: Permission denied" ? 5 : 6;
            default: return 3;
            }
        });
    };

    Touch(m_path);
    fs::permissions(m_path, static_cast<fs::perms>(0600));
    const int shutOut = outcomeOfTheOtherUser();
    if (shutOut == kNoUser)
        GTEST_SKIP() << "a child of the test could not give up root to become uid " << kOtherUser;
    EXPECT_EQ(shutOut, 1);

    fs::remove(m_path);
    const mode_t previous = ::umask(077);
    const FileLock::Outcome made = FileLock(m_path, 0ms).Acquire();
    ::umask(previous);
    ASSERT_EQ(made, FileLock::Outcome::Held);
    EXPECT_EQ(outcomeOfTheOtherUser(), 0);

    fs::remove(m_path);
    fs::permissions(m_install / "Data/Profiles", static_cast<fs::perms>(0755));
    EXPECT_EQ(outcomeOfTheOtherUser(), 5);
}

// What the other user finds at the name when it takes the lock, and how its descriptor
// must then be open: for writing too wherever the user may, a file of its own left
// read-only included (the lock gives it the whole mode), and for reading only in another
// user's file it may not write, as the previous release made them: that one serves all the
// same, a second holder kept out.
struct FoundLockFile {
    const char* what;
    std::optional<uid_t> owner;  // nothing: no file, the lock makes it
    mode_t mode;
    int accessMode;  // of the descriptor that holds the lock
    mode_t modeAfter;
};

TEST_F(FolderLockTest, TheHolderOpensTheLockFileForWritingWhereverItMayAndForReadingElsewhere)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test needs root to give files to another user; not run";
    OpenToTheOtherUser();
    const FoundLockFile found[] = {
        {"none: the lock makes it", std::nullopt, 0, O_RDWR, 0666},
        {"the user's own", kOtherUser, 0644, O_RDWR, 0666},
        {"the user's own, left read-only", kOtherUser, 0444, O_RDWR, 0666},
        {"another user's, open to everyone", 0, 0666, O_RDWR, 0666},
        {"another user's, read-only to others", 0, 0644, O_RDONLY, 0644},
    };
    for (const FoundLockFile& file : found) {
        SCOPED_TRACE(file.what);
        fs::remove(m_path);
        if (file.owner) {
            Touch(m_path);
            ASSERT_EQ(::chown(m_path.c_str(), *file.owner, *file.owner), 0);
            fs::permissions(m_path, static_cast<fs::perms>(file.mode));
        }
        const int outcome = ExitCodeInChild([&] {
            if (!BecomeTheOtherUser())
                return kNoUser;
            FileLock lock(m_path, 0ms);
            if (lock.Acquire() != FileLock::Outcome::Held)
                return 1;
            if (FlagsOfTheOneDescriptorOn(m_path) != (file.accessMode | O_CLOEXEC))
                return 2;
            if (FileLock(m_path, 0ms).Acquire() != FileLock::Outcome::Busy)
                return 3;
            return FileLock::LookAt(m_path).presence == FileLock::Presence::Held ? 0 : 4;
        });
        if (outcome == kNoUser)
            GTEST_SKIP() << "a child of the test could not give up root to become uid " << kOtherUser;
        EXPECT_EQ(outcome, 0);
        EXPECT_EQ(fs::status(m_path).permissions(), static_cast<fs::perms>(file.modeAfter));
    }
}

}  // namespace file_lock_test
