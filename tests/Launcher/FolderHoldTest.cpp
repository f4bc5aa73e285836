// Every write a launcher makes in Data/Profiles asks its hold right before it is made:
// a lock file whose name changed between the launcher's check and its write (removed,
// replaced, moved aside, a link, a FIFO: after which another launcher may lock a new file
// at the name and write) stops the write, whatever the write is.
#include "Launcher/KeptAccount.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/PlayerStore.h"
#include "SoleWriter.h"
#include "TestPlayer.h"
#include "TwoLaunchersFixture.h"

#include "support/LimitedChild.h"
#include "support/LockNameChanges.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace play_road_test::two_launchers {
namespace {

namespace fs = std::filesystem;
using lock_name_changes::Row;

fs::path LauncherLock()
{
    return FileLock::FolderLockPath(SessionController::kFolderLockFile);
}

bool Contains(const std::vector<std::string>& texts, std::string_view part)
{
    return std::ranges::any_of(texts, [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

// Every file of Data/Profiles but the launcher's lock file (and what a name change put
// aside of it), with its bytes: a FIFO at the lock's name is never opened.
std::map<std::string, std::vector<uint8_t>> WrittenFiles(const InstallationFolder& install)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(install / "Data/Profiles")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("launcher.lock"))
            continue;
        files["Data/Profiles/" + name] = install.Read("Data/Profiles/" + name);
    }
    return files;
}

// A GUID source that does `meanwhile` once, before its first id: a launcher creating a
// player is held there after it has read the player file and before it appends.
class GuidsThatPause final : public GuidSource {
public:
    GuidsThatPause(GuidSource& ids, std::function<void()> meanwhile) : m_ids(ids), m_meanwhile(std::move(meanwhile)) {}
    bool NextGuid(Guid& out) override
    {
        if (m_meanwhile)
            std::exchange(m_meanwhile, {})();
        return m_ids.NextGuid(out);
    }

private:
    GuidSource& m_ids;
    std::function<void()> m_meanwhile;
};

std::string RowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.what;
}

// What the second launcher made of its try to create Yan: its boxes, and whether it did.
struct SecondsTry {
    std::vector<std::string> said;
    bool created = false;
};

class FolderHoldTest : public TwoLaunchersTest, public testing::WithParamInterface<Row> {
protected:
    ~FolderHoldTest() override { lock_name_changes::Mend(LauncherLock()); }

    // Launcher X (this test's) reads U.dbf to create Zed; before it appends, its lock
    // file's name changes as `row` says and launcher Y, of another runtime folder, starts
    // and tries to create Yan (`second`). X must not append: Zed over Yan's record, or
    // beside it from a table read before Y wrote, is the very write the lock is for. Y
    // creates Yan wherever a file serves at the name; X then holds the folder anew and its
    // table is what U.dbf says. Where nothing serves, both say why and nobody writes.
    void CreateZedWhileAnotherCreatesYan(const std::function<SecondsTry()>& second)
    {
        const Row& row = GetParam();
        SecondsTry yan;
        GuidsThatPause pausing(m_guids, [&] {
            lock_name_changes::Make(row.change, LauncherLock());
            yan = second();
        });
        PlayerCreation zed;
        ASSERT_TRUE(m_road->HoldTheFolder([&](WriteGate& gate) { zed = m_roster.Create(U"Zed", pausing, gate); }));

        EXPECT_EQ(zed.status, StoreStatus::HoldLost);
        const std::vector<std::string> names = PlayerNamesOnDisk();
        EXPECT_EQ(std::ranges::count(names, "Zed"), 0) << "the launcher that lost its hold wrote";
        EXPECT_EQ(yan.created, row.Serves());
        EXPECT_EQ(std::ranges::count(names, "Yan"), row.Serves() ? 1 : 0);
        if (row.Serves()) {
            // Taken anew, the first launcher read the file again before anything else.
            std::vector<PlayerRecord> onDisk;
            PlayerStore().Load(onDisk);
            EXPECT_EQ(m_roster.Players(), onDisk);
        } else {
            EXPECT_TRUE(Contains(yan.said, row.problem)) << "the second launcher did not say why";
            EXPECT_TRUE(Contains(m_host.boxes, launcher_texts::kFolderLockLost)) << "the lost hold was not told";
        }
    }
};

TEST_P(FolderHoldTest, ANewPlayerIsNotWrittenOnceTheLockFileIsNoLongerAtItsName)
{
    CreateZedWhileAnotherCreatesYan([this] {
        SecondLauncher second(*this);
        const std::optional<PlayerCreation> yan = second.Create(U"Yan");
        return SecondsTry{second.host.boxes, yan && yan->Created()};
    });
}

// The same with Y another user's launcher, in a process of its own: the installation is
// that user's, and a lock file made at the name by root with mode 0644 (as the previous
// release made them) serves it through a descriptor open for reading only.
TEST_P(FolderHoldTest, ANewPlayerIsNotWrittenOnceTheLockFileIsNoLongerAtItsNameBesideAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test needs root to hand the installation to uid " << kOrdinaryUser << "; not run";
    HandOverToTheOrdinaryUser({});
    CreateZedWhileAnotherCreatesYan([this] {
        const LimitedChildEnd end = RunInLimitedChild([&](const SayInParent& say) {
            if (!BecomeTheOrdinaryUser()) {
                say("no user");
                return true;
            }
            SecondLauncher second(*this);
            const std::optional<PlayerCreation> yan = second.Create(U"Yan");
            for (const std::string& box : second.host.boxes)
                say(box);
            say(yan && yan->Created() ? "Yan created" : "no Yan");
            return !testing::Test::HasFailure();
        });
        EXPECT_TRUE(end.Clean()) << end.Describe();
        EXPECT_FALSE(end.said.empty() || end.said.front() == "no user") << "the child could not become the user";
        return SecondsTry{end.said, !end.said.empty() && end.said.back() == "Yan created"};
    });
}

// The watch keeps a result cut short aside: it has written the copy when its lock file's
// name changes. It writes nothing more (score.tmp, the claim and the copy stay as they
// are), and once it holds the folder again it finishes that keeping as it began it: one
// copy, one box naming it, and no word of a second result.
TEST_P(FolderHoldTest, AKeepingCutByALostHoldWritesNothingMoreAndIsFinishedAsBegun)
{
    const Row& row = GetParam();
    m_steps = &m_faults;
    m_road = std::make_unique<SessionController>(m_roster, m_host, m_game, m_guids, m_calendar, m_steps);
    GameRun level;
    level.raw = std::vector<uint8_t>{1, 2, 3};  // a result cut short
    level.endAt = 0;
    PlayThroughTheStory(level);

    std::optional<std::map<std::string, std::vector<uint8_t>>> atTheStop;
    m_faults.meanwhile = [&](Stop stop) {
        if (stop != Stop::CopyWritten || atTheStop)
            return;
        lock_name_changes::Make(row.change, LauncherLock());
        atTheStop = WrittenFiles(m_install);
    };
    m_host.boxes.clear();
    Tick();
    ASSERT_TRUE(atTheStop.has_value()) << "the result was not kept aside";
    EXPECT_EQ(WrittenFiles(m_install), *atTheStop) << "a launcher whose hold was lost wrote on";
    EXPECT_TRUE(fs::exists(m_install / "Data/Profiles/score.tmp"));
    EXPECT_EQ(Contains(m_host.boxes, launcher_texts::kFolderLockLost), !row.Serves());

    lock_name_changes::Mend(LauncherLock());
    m_faults.meanwhile = {};
    for (int tick = 0; tick < 5 && fs::exists(m_install / "Data/Profiles/score.tmp"); ++tick)
        Tick();
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/score.tmp"));
    EXPECT_TRUE(fs::exists(m_install / "Data/Profiles/score.tmp.unrecorded-1"));
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/score.tmp.unrecorded-2")) << "the result was kept twice";
    EXPECT_EQ(std::ranges::count_if(m_host.boxes,
                                    [](const std::string& box) {
                                        return box.find("score.tmp.unrecorded-1") != std::string::npos;
                                    }),
              1);
    EXPECT_FALSE(Contains(m_host.boxes, launcher_texts::kResultSecond)) << "the box is untrue";
}

INSTANTIATE_TEST_SUITE_P(FolderHold, FolderHoldTest, testing::ValuesIn(lock_name_changes::kRows), RowName);

// The gate of a hold lost: every write is refused.
class LostHold final : public WriteGate {
public:
    bool MayWrite() override { return false; }
    bool Stopped() const override { return true; }
};

// Each write the window makes holding the folder is refused by a lost hold, and leaves
// the file as it was: a player, an online account (kept for the next hold, never lost),
// the upload marks, a report.
TEST(FolderHoldWrites, ALostHoldRefusesEveryWriteAndLosesNothing)
{
    InstallationFolder install;
    PlayerRoster roster;
    CountingGuids guids;
    ASSERT_TRUE(roster.Create(U"Ann", guids, SoleWriter()).Created());
    const std::vector<uint8_t> players = install.Read("Data/Profiles/U.dbf");
    LostHold lost;

    EXPECT_EQ(roster.Create(U"Bob", guids, lost).status, StoreStatus::HoldLost);
    EXPECT_EQ(roster.SetWebId(0, "0123456789ABCDEF", lost), StoreStatus::HoldLost);
    EXPECT_EQ(roster.Slot(0)->webId, "") << "the table took what the file did not";
    KeptAccount kept(std::nullopt, install.Path().string());
    kept.Keep(0, *roster.Slot(0), "0123456789ABCDEF");
    const KeptAccount::Stored refused = kept.Store(roster, lost);
    ASSERT_EQ(refused.results.size(), 1u);
    EXPECT_EQ(refused.results[0].status, StoreStatus::HoldLost);
    EXPECT_FALSE(kept.Empty()) << "an account the hold refused was dropped";
    EXPECT_EQ(install.Read("Data/Profiles/U.dbf"), players);
    const KeptAccount::Stored stored = kept.Store(roster, SoleWriter());
    ASSERT_EQ(stored.results.size(), 1u);
    EXPECT_EQ(stored.results[0].outcome, KeptAccount::Outcome::Stored);
    EXPECT_EQ(roster.Slot(0)->webId, "0123456789ABCDEF");
    EXPECT_TRUE(kept.Empty());
}

}  // namespace
}  // namespace play_road_test::two_launchers
