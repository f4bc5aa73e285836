#include "Platform/FolderLock.h"

#include "support/ChildProcess.h"
#include "support/InstallationFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace folder_lock_test {

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

constexpr const char* kProfiles = "Data\\Profiles";

// The exit code of `body` run in a forked copy of this process; -1 when it crashed or
// had not ended by a deadline a loaded machine never reaches.
int ExitCodeInChild(const std::function<int()>& body)
{
    ChildProcess child;
    if (!child.Fork(body))
        return -1;
    return child.WaitExit(60000).value_or(-1);
}

// Whether this process has the file open on a descriptor a started program would inherit.
bool OpenWithoutCloseOnExec(const fs::path& file)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", error)) {
        if (fs::read_symlink(entry.path(), error) != file)
            continue;
        const int fd = std::stoi(entry.path().filename().string());
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && (flags & FD_CLOEXEC) == 0)
            return true;
    }
    return false;
}

class FolderLockTest : public testing::Test {
protected:
    InstallationFolder m_install;
};

}  // namespace

// The lock file is made in the folder itself and stays; the descriptor that holds it is
// never handed to a program the holder starts.
TEST_F(FolderLockTest, TheLockFileLivesInTheFolderAndIsNotInherited)
{
    const fs::path file = m_install / "Data/Profiles/launcher.lock";
    {
        FolderLock lock(kProfiles, 0ms);
        ASSERT_EQ(lock.Acquire(), FolderLock::Outcome::Held);
        ASSERT_TRUE(fs::exists(file));
        EXPECT_TRUE(fs::equivalent(lock.LockFilePath(), file));
        EXPECT_FALSE(OpenWithoutCloseOnExec(fs::canonical(file)));
    }
    EXPECT_TRUE(fs::exists(file));
}

// One holder at a time, in this process as in another, whatever runtime folder either
// names: a second lock waits its moment and gives up; once the first lets go (released,
// or its holder dies) the second takes it.
TEST_F(FolderLockTest, OneHolderAtATimeWhateverTheRuntimeFolder)
{
    FolderLock first(kProfiles, 0ms);
    ASSERT_EQ(first.Acquire(), FolderLock::Outcome::Held);
    EXPECT_EQ(first.Acquire(), FolderLock::Outcome::Held);  // held already
    FolderLock second(kProfiles, 50ms);
    EXPECT_EQ(second.Acquire(), FolderLock::Outcome::Busy);
    EXPECT_FALSE(second.IsHeld());
    const TempFolder otherRuntime;
    EXPECT_EQ(ExitCodeInChild([&] {
                  ::setenv("XDG_RUNTIME_DIR", otherRuntime.Path().c_str(), 1);
                  return FolderLock(kProfiles, 50ms).Acquire() == FolderLock::Outcome::Busy ? 0 : 1;
              }),
              0);
    first.Release();
    EXPECT_EQ(second.Acquire(), FolderLock::Outcome::Held);
    second.Release();

    // A holder that dies, however it dies, lets go.
    EXPECT_EQ(ExitCodeInChild([&] {
                  FolderLock killed(kProfiles, 0ms);
                  if (killed.Acquire() != FolderLock::Outcome::Held)
                      return 1;
                  ::_exit(0);  // no destructor
              }),
              0);
    EXPECT_EQ(first.Acquire(), FolderLock::Outcome::Held);
}

// A second lock waits for the first one to let go within its wait, rather than giving up
// at the first try.
TEST_F(FolderLockTest, TheWaitEndsWhenTheHolderLetsGo)
{
    FolderLock first(kProfiles, 0ms);
    ASSERT_EQ(first.Acquire(), FolderLock::Outcome::Held);
    FolderLock second(kProfiles, 60s);
    std::thread waiter([&] { EXPECT_EQ(second.Acquire(), FolderLock::Outcome::Held); });
    first.Release();
    waiter.join();
    EXPECT_TRUE(second.IsHeld());
}

// A folder where no lock file can be made: no lock, and no wait for one.
TEST_F(FolderLockTest, AFolderWithoutRoomForTheLockFileIsUnavailable)
{
    FolderLock nowhere("Data\\Nowhere", 60s);
    EXPECT_EQ(nowhere.Acquire(), FolderLock::Outcome::Unavailable);
    EXPECT_FALSE(nowhere.IsHeld());
    EXPECT_FALSE(fs::exists(m_install / "Data/Nowhere"));
}

}  // namespace folder_lock_test
