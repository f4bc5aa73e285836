// A lock kept true while it is held: its file removed or replaced by another program, the
// keeper's own thread takes the lock anew on what the name holds; a name that cannot
// serve keeps the lock it had and is reported once.
#include "Platform/FileLockKeeper.h"

#include "support/ChildProcess.h"
#include "support/HangBound.h"
#include "support/InstallationFolder.h"
#include "support/UnusableLockFiles.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_lock_keeper_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Trouble = FileLockKeeper::Trouble;

namespace {

constexpr const char* kGameLock = "Data\\Profiles\\game.lock";
// Looks often enough for a test to see several in a moment.
constexpr std::chrono::milliseconds kOftenInterval = 20ms;
// Looks the keeper's thread never takes within a test: the test takes them (LookNow).
constexpr std::chrono::milliseconds kNeverInterval = std::chrono::hours(1);

// The keeper's reports, which come from its thread.
class Reports {
public:
    FileLockKeeper::Report Sink()
    {
        return [this](const Trouble& trouble) {
            const std::lock_guard<std::mutex> guard(m_mutex);
            m_seen.push_back(trouble);
        };
    }
    std::vector<Trouble> Seen() const
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        return m_seen;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Trouble> m_seen;
};

ino_t InodeOf(const fs::path& file)
{
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Whether another look at the name, as a launcher takes it, finds the lock held there.
bool HeldAtTheName(const std::string& path)
{
    return FileLock::LookAt(path).presence == FileLock::Presence::Held;
}

class FileLockKeeperTest : public testing::Test {
protected:
    InstallationFolder m_install;
    const std::string m_path = FileLock::FolderLockPath(kGameLock);
    Reports m_reports;
};

}  // namespace

// Removed, or another file put in its place: within a few of its looks the keeper's
// thread holds the lock of the file at the name, which every other look then meets.
TEST_F(FileLockKeeperTest, TheLockIsTakenAnewOnTheFileAtTheName)
{
    const fs::path replacement = fs::path(m_path).parent_path() / "replacement";
    // Each change gives the file the name holds after it, when it is made beforehand.
    struct Change {
        const char* what;
        std::function<std::optional<ino_t>()> make;
    };
    const Change changes[] = {
        {"removed",
         [&]() -> std::optional<ino_t> {
             fs::remove(m_path);
             return std::nullopt;
         }},
        {"replaced by another file",
         [&]() -> std::optional<ino_t> {
             std::ofstream{replacement};
             const ino_t made = InodeOf(replacement);
             fs::rename(replacement, m_path);
             return made;
         }},
    };
    FileLockKeeper keeper(m_path, 100ms, kOftenInterval, m_reports.Sink());
    ASSERT_EQ(keeper.Acquire(), FileLock::Outcome::Held);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::optional<ino_t> named = change.make();
        EXPECT_TRUE(WaitUntil([&] { return keeper.NamesTheHeldFile() && HeldAtTheName(m_path); }, HangBound::OneWait()))
            << "the lock was not taken anew";
        if (named)
            EXPECT_EQ(InodeOf(m_path), *named) << "the lock is not on the file put in its place";
        EXPECT_TRUE(keeper.IsHeld());
    }
    EXPECT_TRUE(m_reports.Seen().empty());
    keeper.Release();
    EXPECT_FALSE(keeper.IsHeld());
    EXPECT_EQ(FileLock::LookAt(m_path).presence, FileLock::Presence::Free);
}

// A FIFO put under the name while the keeper's thread looks: the look neither blocks nor
// ends the looks; the FIFO is reported once, the lock on the old file kept, and once the
// FIFO has gone the lock is taken on a new file.
TEST_F(FileLockKeeperTest, AFifoUnderTheNameBlocksNothingAndIsReportedOnce)
{
    FileLockKeeper keeper(m_path, 100ms, kOftenInterval, m_reports.Sink());
    ASSERT_EQ(keeper.Acquire(), FileLock::Outcome::Held);
    fs::remove(m_path);
    ASSERT_EQ(::mkfifo(m_path.c_str(), 0644), 0);
    ASSERT_TRUE(WaitUntil([&] { return !m_reports.Seen().empty(); }, HangBound::OneWait())) << "no report";
    EXPECT_TRUE(keeper.IsHeld());
    EXPECT_EQ(FileLock::LookAt(m_path).presence, FileLock::Presence::InDoubt);

    fs::remove(m_path);
    EXPECT_TRUE(WaitUntil([&] { return keeper.NamesTheHeldFile() && HeldAtTheName(m_path); }, HangBound::OneWait()))
        << "the lock was not taken anew once the FIFO had gone";
    EXPECT_EQ(m_reports.Seen(), (std::vector<Trouble>{{m_path, true, "is a FIFO"}}));
    keeper.Release();
    EXPECT_EQ(FileLock::LookAt(m_path).presence, FileLock::Presence::Free);
}

// Another program locked the file at the name first: the keeper lets the lost lock go,
// says so once, and takes the lock once that holder has let go.
TEST_F(FileLockKeeperTest, ALockAnotherHolderTookIsReportedOnceAndTakenWhenFree)
{
    FileLockKeeper keeper(m_path, 100ms, kNeverInterval, m_reports.Sink());
    ASSERT_EQ(keeper.Acquire(), FileLock::Outcome::Held);
    fs::remove(m_path);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    ChildProcess other;
    ASSERT_TRUE(other.Fork([&] {
        FileLock lock(m_path, 0ms);
        const char answer = lock.Acquire() == FileLock::Outcome::Held ? 'y' : 'n';
        if (::write(ready[1], &answer, 1) != 1)
            return 1;
        for (;;)
            ::pause();
    }));
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y');

    keeper.LookNow();
    keeper.LookNow();
    EXPECT_FALSE(keeper.IsHeld());
    EXPECT_EQ(m_reports.Seen(), (std::vector<Trouble>{{m_path, false, ""}}));

    other.Signal(SIGKILL);
    ASSERT_TRUE(other.WaitExit(HangBound::OneWaitMs()));
    keeper.LookNow();
    EXPECT_TRUE(keeper.NamesTheHeldFile());
    EXPECT_TRUE(HeldAtTheName(m_path));
    EXPECT_EQ(m_reports.Seen().size(), 1u);
}

// Whatever cannot serve as a lock file, put under the name: the lock on the old file is
// kept, the name is in doubt to every look, and the thing is reported once however often
// the keeper looks; gone again, the lock is taken on a new file, and the thing put back
// is reported anew.
class UnusableNameTest : public FileLockKeeperTest,
                         public testing::WithParamInterface<unusable_lock_files::Case> {};

TEST_P(UnusableNameTest, KeepsTheLockItHasAndIsReportedOnce)
{
    const unusable_lock_files::Case& thing = GetParam();
    const fs::path outside = m_install / "outside";
    FileLockKeeper keeper(m_path, 100ms, kNeverInterval, m_reports.Sink());
    ASSERT_EQ(keeper.Acquire(), FileLock::Outcome::Held);
    const Trouble told{m_path, true, thing.problem};
    for (const std::vector<Trouble>& expected : {std::vector<Trouble>{told}, std::vector<Trouble>{told, told}}) {
        fs::remove(m_path);
        fs::remove_all(outside);
        thing.make(m_path, outside);
        for (int look = 0; look < 3; ++look)
            keeper.LookNow();
        EXPECT_TRUE(keeper.IsHeld());
        EXPECT_EQ(FileLock::LookAt(m_path).presence, FileLock::Presence::InDoubt);
        EXPECT_EQ(m_reports.Seen(), expected);

        fs::remove(m_path);
        keeper.LookNow();
        EXPECT_TRUE(keeper.NamesTheHeldFile());
        EXPECT_TRUE(HeldAtTheName(m_path));
        EXPECT_EQ(m_reports.Seen(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(FileLockKeeper, UnusableNameTest, testing::ValuesIn(unusable_lock_files::Cases()),
                         unusable_lock_files::Name);

}  // namespace file_lock_keeper_test
