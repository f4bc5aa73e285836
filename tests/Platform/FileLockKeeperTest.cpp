// A lock kept true while its holder wants it: its file removed, replaced or moved aside
// by another program, the keeper's own thread takes the lock anew on what the name holds;
// a name that cannot serve keeps the lock it had and is reported once; a lock not taken at
// the start is tried again until it is held.
#include "Platform/FileLockKeeper.h"

#include "support/HangBound.h"
#include "support/InstallationFolder.h"
#include "support/LockHolderProcess.h"
#include "support/LockNameChanges.h"
#include "support/OpenDescriptors.h"
#include "support/UnusableLockFiles.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>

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

// Removed, replaced or moved aside: within a few of its looks the keeper's thread holds
// the lock of the file at the name, which every other look then meets.
TEST_F(FileLockKeeperTest, TheLockIsTakenAnewOnTheFileAtTheName)
{
    FileLockKeeper keeper(m_path, 100ms, kOftenInterval, m_reports.Sink());
    ASSERT_EQ(keeper.Acquire(), FileLock::Outcome::Held);
    for (const lock_name_changes::Row& row : lock_name_changes::kRows) {
        if (!row.Serves())
            continue;
        SCOPED_TRACE(row.what);
        lock_name_changes::Make(row.change, m_path);
        EXPECT_TRUE(WaitUntil([&] { return keeper.NamesTheHeldFile() && HeldAtTheName(m_path); }, HangBound::OneWait()))
            << "the lock was not taken anew on the file at the name";
        EXPECT_TRUE(keeper.IsHeld());
        lock_name_changes::Mend(m_path);
    }
    EXPECT_TRUE(m_reports.Seen().empty());
    keeper.Release();
    EXPECT_FALSE(keeper.IsHeld());
    EXPECT_EQ(FileLock::LookAt(m_path).presence, FileLock::Presence::Free);
}

// A name no lock can be taken on (a FIFO, a link to the old file) while the keeper's
// thread looks: the look neither blocks nor ends the looks; the thing is reported once,
// the lock on the old file kept, and once the name is mended the lock is taken on a new
// file.
TEST_F(FileLockKeeperTest, ANameThatCannotServeBlocksNothingAndIsReportedOnce)
{
    for (const lock_name_changes::Row& row : lock_name_changes::kRows) {
        if (row.Serves())
            continue;
        SCOPED_TRACE(row.what);
        Reports reports;
        FileLockKeeper keeper(m_path, 100ms, kOftenInterval, reports.Sink());
        ASSERT_EQ(keeper.Acquire(), FileLock::Outcome::Held);
        lock_name_changes::Make(row.change, m_path);
        ASSERT_TRUE(WaitUntil([&] { return !reports.Seen().empty(); }, HangBound::OneWait())) << "no report";
        EXPECT_TRUE(keeper.IsHeld());
        EXPECT_EQ(FileLock::LookAt(m_path).presence, FileLock::Presence::InDoubt);

        lock_name_changes::Mend(m_path);
        EXPECT_TRUE(WaitUntil([&] { return keeper.NamesTheHeldFile() && HeldAtTheName(m_path); }, HangBound::OneWait()))
            << "the lock was not taken anew once the name was mended";
        EXPECT_EQ(reports.Seen(), (std::vector<Trouble>{{m_path, true, row.problem}}));
        keeper.Release();
        EXPECT_EQ(FileLock::LookAt(m_path).presence, FileLock::Presence::Free);
    }
}

// Another program locked the file at the name first: the keeper lets the lost lock go,
// says so once, and takes the lock once that holder has let go.
TEST_F(FileLockKeeperTest, ALockAnotherHolderTookIsReportedOnceAndTakenWhenFree)
{
    for (const lock_name_changes::Row& row : lock_name_changes::kRows) {
        if (!row.Serves())
            continue;
        SCOPED_TRACE(row.what);
        Reports reports;
        FileLockKeeper keeper(m_path, 100ms, kNeverInterval, reports.Sink());
        ASSERT_EQ(keeper.Acquire(), FileLock::Outcome::Held);
        lock_name_changes::Make(row.change, m_path);
        LockHolderProcess other(m_path);
        ASSERT_TRUE(other.Holds());

        keeper.LookNow();
        keeper.LookNow();
        EXPECT_FALSE(keeper.IsHeld());
        EXPECT_EQ(reports.Seen(), (std::vector<Trouble>{{m_path, false, ""}}));

        ASSERT_TRUE(other.LetGo());
        keeper.LookNow();
        EXPECT_TRUE(keeper.NamesTheHeldFile());
        EXPECT_TRUE(HeldAtTheName(m_path));
        EXPECT_EQ(reports.Seen().size(), 1u);
        keeper.Release();
        lock_name_changes::Mend(m_path);
    }
}

// A lock the first Acquire could not take is the holder's to tell: the looks after it try
// again, say nothing while the same thing keeps the lock from being taken, and take it at
// the first look after that has gone.
struct FirstFailure {
    const char* what;
    std::function<void(const fs::path& lock)> make;  // what keeps the lock from being taken
    std::function<void(const fs::path& lock)> mend;  // and what takes it away again
    FileLock::Outcome outcome;
};

TEST_F(FileLockKeeperTest, ALockTheFirstAcquireCouldNotTakeIsTakenAtTheFirstLookThatCan)
{
    FileLock otherHolder(m_path, 0ms);  // flock holds per open file: this conflicts too
    const FirstFailure failures[] = {
        {"another holder has it", [&](const fs::path&) { ASSERT_EQ(otherHolder.Acquire(), FileLock::Outcome::Held); },
         [&](const fs::path&) { otherHolder.Release(); }, FileLock::Outcome::Busy},
        {"a FIFO at the name", [](const fs::path& lock) { ::mkfifo(lock.c_str(), 0644); },
         [](const fs::path& lock) { lock_name_changes::Mend(lock); }, FileLock::Outcome::Unusable},
        {"no folder to make it in", [](const fs::path& lock) { fs::remove_all(lock.parent_path()); },
         [](const fs::path& lock) { fs::create_directories(lock.parent_path()); }, FileLock::Outcome::NoFolder},
    };
    for (const FirstFailure& failure : failures) {
        SCOPED_TRACE(failure.what);
        fs::remove(m_path);
        failure.make(m_path);
        Reports reports;
        FileLockKeeper keeper(m_path, 100ms, kNeverInterval, reports.Sink());
        EXPECT_EQ(keeper.Acquire(), failure.outcome);
        for (int look = 0; look < 3; ++look)
            keeper.LookNow();
        EXPECT_FALSE(keeper.IsHeld());
        EXPECT_TRUE(reports.Seen().empty()) << "the first failure was told again";

        failure.mend(m_path);
        keeper.LookNow();
        EXPECT_TRUE(keeper.NamesTheHeldFile());
        EXPECT_TRUE(HeldAtTheName(m_path));
        EXPECT_TRUE(reports.Seen().empty());
        keeper.Release();
        EXPECT_EQ(FileLock::LookAt(m_path).presence, FileLock::Presence::Free);
    }
}

// The keeper's own thread does the same, its holder's thread never waiting: another
// process has the lock when the keeper first asks, keeps it through at least one of the
// thread's tries, and lets go; within a few looks the keeper holds it, having said nothing.
TEST_F(FileLockKeeperTest, ItsThreadTakesALockHeldElsewhereAtTheStartOnceItIsFree)
{
    {
        std::ofstream made(m_path);
    }
    LockHolderProcess other(m_path, LockHolderProcess::Hold::Shared);  // a launcher's look drawn out: a shared lock
    ASSERT_TRUE(other.Holds());
    FileLockKeeper keeper(m_path, 100ms, kOftenInterval, m_reports.Sink());
    ASSERT_EQ(keeper.Acquire(), FileLock::Outcome::Busy);
    // A try under way has the file open in this process; a failed one closes it again.
    ASSERT_TRUE(WaitUntil([&] { return !open_descriptors::On(m_path).empty(); }, HangBound::OneWait(), 1ms))
        << "the keeper's thread does not try again";
    ASSERT_TRUE(WaitUntil([&] { return open_descriptors::On(m_path).empty(); }, HangBound::OneWait(), 1ms));
    EXPECT_FALSE(keeper.IsHeld());

    ASSERT_TRUE(other.LetGo());
    EXPECT_TRUE(WaitUntil([&] { return keeper.NamesTheHeldFile() && HeldAtTheName(m_path); }, HangBound::OneWait()))
        << "the keeper's thread did not take the lock once it was free";
    EXPECT_TRUE(m_reports.Seen().empty());
    keeper.Release();
    EXPECT_EQ(FileLock::LookAt(m_path).presence, FileLock::Presence::Free);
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
