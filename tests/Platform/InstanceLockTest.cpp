/*
 * Checks that InstanceLock admits one holder at a time, within a process and between processes,
 * and that the lock goes when its holder dies. Other processes are made with fork and report back
 * through an exit code or a pipe, so the parent goes on only once the lock's fate is known. The
 * fixture points XDG_RUNTIME_DIR at a private folder, which forked children inherit. Children open
 * the lock themselves after the fork, since a descriptor shared with the parent would count as the
 * same holder.
 */
#include "Platform/InstanceLock.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The exit code of `body` run in a forked copy of this process: another process, as
// far as flock is concerned, as long as it opens the lock itself.
int ExitCodeInChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    // _exit skips destructors and exit handlers, so the child does not clean up folders or finish
    // the test run that belong to the parent.
    if (pid == 0)
        _exit(body());
    int status = 0;
    // A failed fork or a child ended by a signal gives -1, which cannot be confused with the 0 and
    // 1 that bodies return.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Another process that takes the lock and keeps it until it is killed.
class Holder {
public:
    // Returns only after the child has sent its one-byte answer, so the lock is already taken or
    // refused when the test continues.
    explicit Holder(const std::string& name)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            InstanceLock lock(name);
            const char answer = lock.TryAcquire() ? 'y' : 'n';
            if (write(fds[1], &answer, 1) != 1)
                _exit(1);
            // The child never leaves this loop, so the lock's destructor does not run and only the
            // kill can free it.
            for (;;)
                pause();
        }
        // With the parent's write end closed, a child that dies early makes the read below end
        // instead of waiting for ever.
        close(fds[1]);
        char answer = 0;
        m_acquired = m_pid > 0 && read(fds[0], &answer, 1) == 1 && answer == 'y';
        close(fds[0]);
    }
    ~Holder() { Kill(); }
    // A copy would kill and wait for the same process a second time.
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool Acquired() const { return m_acquired; }
    void Kill()
    {
        // Makes a second call harmless and keeps 0 and -1 away from kill, where they would signal
        // whole groups of processes.
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        // Waiting makes sure the process is gone, and its descriptors with it, before the test
        // looks at the lock again.
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_acquired = false;
};

// Each test gets its own runtime folder, so tests may run side by side.
class InstanceLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_runtime.Path().empty());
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
    }

    TempFolder m_runtime;
    // Empty when the variable was unset, so that TearDown can tell this from a variable set to an
    // empty string.
    std::optional<std::string> m_previousRuntime;
    const std::string m_name = "GlowmarshTest-" + std::to_string(getpid());
};

}  // namespace

TEST_F(InstanceLockTest, TheLockFileLivesInTheRuntimeFolderAndStays)
{
    const fs::path expected = m_runtime / (m_name + ".lock");
    EXPECT_EQ(InstanceLock::LockFilePath(m_name), expected.string());
    {
        InstanceLock lock(m_name);
        ASSERT_TRUE(lock.TryAcquire());
        EXPECT_TRUE(fs::exists(expected));
    }
    EXPECT_TRUE(fs::exists(expected));

    // A runtime folder that does not exist counts as none, and the path falls back to /tmp.
    setenv("XDG_RUNTIME_DIR", (m_runtime / "gone").c_str(), 1);
    EXPECT_EQ(InstanceLock::LockFilePath(m_name), "/tmp/" + m_name + ".lock");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLock::LockFilePath(m_name), "/tmp/" + m_name + ".lock");
}

TEST_F(InstanceLockTest, OneHolderAtATime)
{
    InstanceLock first(m_name);
    // A second object in the same process must be refused too, so the lock belongs to the object
    // and not to the process.
    InstanceLock second(m_name);
    EXPECT_FALSE(first.IsHeld());
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_TRUE(first.IsHeld());
    EXPECT_TRUE(first.TryAcquire());  // already ours
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(ExitCodeInChild([&] { return InstanceLock(m_name).TryAcquire() ? 0 : 1; }), 1);

    first.Release();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_TRUE(second.TryAcquire());
    {
        InstanceLock scoped("Other" + m_name);
        ASSERT_TRUE(scoped.TryAcquire());
    }
    EXPECT_TRUE(InstanceLock("Other" + m_name).TryAcquire());  // the destructor released it
}

TEST_F(InstanceLockTest, AHolderKilledWithSigkillFreesTheLock)
{
    Holder holder(m_name);
    ASSERT_TRUE(holder.Acquired());
    InstanceLock mine(m_name);
    EXPECT_FALSE(mine.TryAcquire());
    EXPECT_TRUE(InstanceLock::IsHeldElsewhere(m_name));

    holder.Kill();
    EXPECT_FALSE(InstanceLock::IsHeldElsewhere(m_name));
    EXPECT_TRUE(mine.TryAcquire());
}

TEST_F(InstanceLockTest, ProbingNeverTakesTheLock)
{
    EXPECT_FALSE(InstanceLock::IsHeldElsewhere(m_name));
    // The probe must not create the file either.
    EXPECT_FALSE(fs::exists(InstanceLock::LockFilePath(m_name)));

    InstanceLock(m_name).TryAcquire();  // leaves a free lock file behind
    EXPECT_FALSE(InstanceLock::IsHeldElsewhere(m_name));
    Holder holder(m_name);
    EXPECT_TRUE(holder.Acquired());  // the probe let go

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(InstanceLock::IsHeldElsewhere(m_name));
    EXPECT_FALSE(InstanceLock(m_name).TryAcquire());  // still the holder's
}

// The child takes the lock, starts a sleep of 30 seconds and sends its process id through the
// pipe, or -1 if either step failed.
TEST_F(InstanceLockTest, ProgramsStartedByTheHolderDoNotInheritIt)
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
        InstanceLock lock(m_name);
        pid_t started = -1;
        char* argv[] = {const_cast<char*>("sleep"), const_cast<char*>("30"), nullptr};
        if (!lock.TryAcquire() || posix_spawn(&started, sleepProgram, nullptr, nullptr, argv, environ) != 0)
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
    EXPECT_TRUE(InstanceLock::IsHeldElsewhere(m_name));
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ASSERT_TRUE(reported);
    // Also keeps -1 from reaching the last kill, where it would signal every process this user may
    // signal.
    ASSERT_GT(started, 0);

    // The sleep has not been stopped yet, so a free lock here shows that it holds no copy of the
    // descriptor.
    EXPECT_FALSE(InstanceLock::IsHeldElsewhere(m_name));
    EXPECT_TRUE(InstanceLock(m_name).TryAcquire());
    kill(started, SIGKILL);  // orphaned when the holder died; init reaps it
}
