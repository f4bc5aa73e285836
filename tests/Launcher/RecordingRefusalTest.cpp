// A recording refused before it writes anything records nothing and starts no game over
// the result, with a box naming what refused it: a folder or disk that takes no changes,
// a file protected from removal, a full disk. The launcher's own check answers as a
// removal would, for an ordinary user too, and a result a killed check left under its
// name is put back. Removals that fail after recording never make it "not recorded yet".
#include "RecordingJournalFixture.h"
#include "support/LimitedChild.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

// Its own namespace: the unity batch compiles it beside the other play-road tables.
namespace play_road_test::recording_refusal {
namespace {

using namespace recording_journal;
namespace fs = std::filesystem;

// A disk that fills up before the journal is written: nothing is recorded, and the box
// says the disk is full. The folder lies on a small disk of its own, mounted where only
// a child process sees it, filled up to its last byte.
TEST_F(RecordingJournalTest, AFullDiskIsNamedAsSuch)
{
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    const fs::path profiles = m_install / "Data/Profiles";
    const LimitedChildEnd child = RunInLimitedChild([&](const SayInParent& say) {
        std::vector<std::pair<fs::path, std::vector<uint8_t>>> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(profiles))
            if (entry.is_regular_file())
                files.emplace_back(entry.path().filename(), m_install.Read("Data/Profiles" / entry.path().filename()));
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", profiles.c_str(), "tmpfs", 0, "size=64k") != 0) {
            say(std::string("no disk of its own: ") + std::strerror(errno));
            return true;
        }
        for (const auto& [name, bytes] : files)
            m_install.Write("Data/Profiles" / name, bytes);
        std::ofstream filler(profiles / "filler", std::ios::binary);
        const std::string block(512, 'F');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
        StartTheNextLauncher();
        for (const std::string& box : m_host.boxes)
            say(box);
        say(Scores().empty() ? "nothing recorded" : "recorded");
        return true;
    });
    ASSERT_TRUE(child.Clean()) << child.Describe();
    ASSERT_FALSE(child.said.empty());
    if (child.said.front().starts_with("no disk of its own"))
        GTEST_SKIP() << child.said.front() << " (a mount needs root's rights); not run";
    EXPECT_EQ(child.said, (std::vector<std::string>{
                              "Error!: The result of the game was not recorded:\n"
                              "Data\\Profiles\\recording.tmp: the disk is full\n"
                              "No copy of it could be kept: it stays as Data\\Profiles\\score.tmp, and the launcher "
                              "tries again before the next game starts.",
                              "nothing recorded"}));
}

// A folder that refuses changes (read-only, which root's rights would pass through):
// nothing is recorded, the result stays in place with its claim, the box names the
// folder, and no game starts over it, at Play neither; once the folder takes changes
// again, the result is recorded once.
class ReadOnlyFolderTest : public RecordingJournalTest, public testing::WithParamInterface<Meeting> {};

TEST_P(ReadOnlyFolderTest, RecordsNothingStartsNothingAndSaysWhy)
{
    const Meeting meeting = GetParam();
    WinTheFirstLevel(meeting);
    m_faults.folderRefuses = true;
    Record(meeting);
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{kReadOnlyBox});
    ExpectNothingRecorded();
    ExpectResultInPlace();
    EXPECT_FALSE(Exists(kJournal));
    EXPECT_EQ(m_game.Starts(), 2);
    EXPECT_FALSE(m_road->InPlay());

    // Play with the folder as it is: the same word, no game.
    m_host.boxes.clear();
    PlayOnMissionStatus();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{kReadOnlyBox});
    EXPECT_EQ(m_game.Starts(), 2);
    ExpectNothingRecorded();

    // The folder mended, Play records it once and goes on to the next level. This
    // launcher met the result itself, and never says it was played while it was closed.
    m_faults.folderRefuses = false;
    m_host.boxes.clear();
    PlayOnMissionStatus();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{"Launcher: The game's result kept in Data\\Profiles\\score.tmp "
                                                     "has now been recorded for Ann."});
    ASSERT_EQ(m_game.Starts(), 3);
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Level2.map");
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_EQ(AnnOnDisk().missionScore, kWon.levelScore);
    EXPECT_FALSE(Exists(kResult));
}

INSTANTIATE_TEST_SUITE_P(RecordingJournal, ReadOnlyFolderTest,
                         testing::Values(Meeting::Watched, Meeting::AtStart, Meeting::AtPlay),
                         [](const testing::TestParamInfo<Meeting>& info) { return MeetingName(info.param); });

// The box names what refused the removal: a read-only folder or disk, a file protected
// from removal (another user's, in a folder that lets only a file's owner remove it), a
// full disk.
struct RefusalCase {
    const char* what;
    int error;
    const char* why;
};

class RemovalRefusalTest : public RecordingJournalTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RemovalRefusalTest, NamesTheCause)
{
    const RefusalCase& c = GetParam();
    WinTheFirstLevel(Meeting::AtStart);
    m_faults.folderRefuses = true;
    m_faults.refusal = c.error;
    EndTheLauncher();
    StartTheNextLauncher();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{std::string("Error!: The result of the game was not recorded:\n") +
                                                     c.why +
                                                     "\nIt stays as Data\\Profiles\\score.tmp, and the launcher tries "
                                                     "again before the next game starts."});
    ExpectNothingRecorded();
    ExpectResultInPlace();
}

INSTANTIATE_TEST_SUITE_P(
    RecordingJournal, RemovalRefusalTest,
    testing::Values(
        RefusalCase{"ReadOnlyDisk", EROFS,
                    "The folder Data\\Profiles is read-only, so the result could not be removed once recorded."},
        RefusalCase{"FolderWithoutRights", EACCES,
                    "The folder Data\\Profiles is read-only, so the result could not be removed once recorded."},
        RefusalCase{"ProtectedFile", EPERM,
                    "Data\\Profiles\\score.tmp is protected from removal (marked so, or another user's file in a "
                    "folder that lets only a file's owner remove it), so the result could not be removed once "
                    "recorded."},
        RefusalCase{"FullDisk", ENOSPC, "Data\\Profiles\\score.tmp: the disk is full"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.what); });

// A launcher killed between the two moves of its removal check leaves the result under
// the check's name: the next start puts it back before it looks, and records it once,
// whatever process id the name holds: one that has ended, or one alive now (this very
// test's, or 1), as after a reboot or in a sandbox that hands out the same few ids.
class RemovalProbeTest : public RecordingJournalTest, public testing::WithParamInterface<const char*> {
protected:
    static std::string ProbeId(std::string_view whose)
    {
        if (whose == "Ended")
            return std::to_string(EndedProcessId());
        return whose == "Own" ? std::to_string(::getpid()) : "1";
    }
};

TEST_P(RemovalProbeTest, AResultLeftUnderTheRemovalChecksNameIsPutBackAndRecorded)
{
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    fs::rename(m_install / kResult, m_install / (std::string(kResult) + ".removal-probe-" + ProbeId(GetParam())));
    StartTheNextLauncher();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{kClosedBox});
    StartTheNextLauncher();
    EXPECT_TRUE(m_host.boxes.empty());
    ExpectRecordedOnce();
    std::set<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_install / "Data/Profiles"))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"U.dbf", "UL.dbf", "launcher.lock"}));
}

INSTANTIATE_TEST_SUITE_P(RecordingJournal, RemovalProbeTest, testing::Values("Ended", "Own", "Init"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A result under the check's name whose own name a newer result has taken (a game started
// by hand since): neither is lost. The old one is kept aside with a box that says why and
// where; the newer one is met as ever, here recorded with the claim; the next start has
// nothing to say.
TEST_F(RecordingJournalTest, AResultUnderTheRemovalChecksNameWhoseNameIsTakenIsKeptAside)
{
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    const std::string probe = std::string("score.tmp.removal-probe-") + std::to_string(::getpid());
    fs::rename(m_install / kResult, m_install / ("Data/Profiles/" + probe));
    const SessionResult newer{1700, 300000, 100000, 3};
    newer.Write();
    StartTheNextLauncher();
    EXPECT_EQ(m_host.boxes,
              (std::vector<std::string>{
                  "Launcher: A game's result was found that was not recorded: it was left under the name " + probe +
                      " by a launcher stopped before it recorded it, and a newer result has taken the name score.tmp "
                      "since. It is kept as Data\\Profiles\\score.tmp.unrecorded-1.",
                  kClosedBox}));
    EXPECT_EQ(m_install.Read(kAside), kWon.Encode());
    EXPECT_FALSE(Exists("Data/Profiles/" + probe));
    ASSERT_EQ(Scores().size(), 1u);
    EXPECT_EQ(Scores()[0].levelScore, newer.levelScore);
    StartTheNextLauncher();
    EXPECT_TRUE(m_host.boxes.empty());
    EXPECT_EQ(m_install.Read(kAside), kWon.Encode());
    EXPECT_EQ(Scores().size(), 1u);
}

// The launcher's own removal check, run as an ordinary user: a result a game run as root
// left in the player's own folder is recorded once (removal works there, though no
// second name may be given to another's file), and a folder without write rights
// records nothing and says it is read-only; where no launcher's lock file can be made in
// it, the launcher writes nothing either, and says that the lock cannot be made.
struct OwnRightsCase {
    const char* what;
    bool resultIsRoots;   // score.tmp and its claim stay root's, mode 0644
    bool folderReadOnly;  // Data/Profiles is mode 0555
    bool noLockFile;      // ...and no launcher has made its lock file there yet
};

class OrdinaryUserRecordingTest : public RecordingJournalTest, public testing::WithParamInterface<OwnRightsCase> {};

TEST_P(OrdinaryUserRecordingTest, RecordsAsRemovalWould)
{
    const OwnRightsCase& c = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test needs root to hand the installation to uid " << kOrdinaryUser
                     << " and leave a file of root's in it; not run";
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    HandOverToTheOrdinaryUser(c.resultIsRoots ? std::set<std::string>{kResult, kClaim} : std::set<std::string>{});
    if (c.noLockFile)
        fs::remove(FolderLockFile());
    if (c.folderReadOnly)
        fs::permissions(m_install / "Data/Profiles", fs::perms::owner_read | fs::perms::owner_exec |
                                                         fs::perms::group_read | fs::perms::group_exec |
                                                         fs::perms::others_read | fs::perms::others_exec);
    const LimitedChildEnd child = RunInLimitedChild([&](const SayInParent& say) {
        if (!BecomeTheOrdinaryUser()) {
            say("no user");
            return true;
        }
        StartTheNextLauncher();
        for (const std::string& box : m_host.boxes)
            say(box);
        return !testing::Test::HasFailure();
    });
    fs::permissions(m_install / "Data/Profiles", fs::perms::owner_all, fs::perm_options::add);
    ASSERT_TRUE(child.Clean()) << child.Describe();
    if (child.said == std::vector<std::string>{"no user"})
        GTEST_SKIP() << "a child of the test could not give up root to become uid " << kOrdinaryUser;
    if (c.noLockFile) {
        // No lock, no write: nothing tells this launcher that no other writes the folder.
        ASSERT_EQ(child.said.size(), 1u);
        EXPECT_NE(child.said[0].find("launcher.lock cannot be made: Permission denied"), std::string::npos)
            << child.said[0];
        ExpectNothingRecorded();
        ExpectResultInPlace();
    } else if (c.folderReadOnly) {
        EXPECT_EQ(child.said, std::vector<std::string>{kReadOnlyBox});
        ExpectNothingRecorded();
        ExpectResultInPlace();
    } else {
        EXPECT_EQ(child.said, std::vector<std::string>{kClosedBox});
        ExpectRecordedOnce();
    }
}

INSTANTIATE_TEST_SUITE_P(RecordingJournal, OrdinaryUserRecordingTest,
                         testing::Values(OwnRightsCase{"ResultOfRootsInTheUsersFolder", true, false, false},
                                         OwnRightsCase{"ReadOnlyFolder", false, true, false},
                                         OwnRightsCase{"ReadOnlyFolderWithoutTheLockFile", false, true, true}),
                         [](const testing::TestParamInfo<OwnRightsCase>& info) { return std::string(info.param.what); });

// A removal that fails once the result is recorded: the result counts as recorded. The
// box says so and what stays, no game starts over it, and the next start finishes
// without recording again.
struct RemovalCase {
    const char* what;
    const char* file;  // as the launcher names it
    Meeting meeting;
};

class FailedRemovalTest : public RecordingJournalTest, public testing::WithParamInterface<RemovalCase> {};

TEST_P(FailedRemovalTest, CountsAsRecordedAndStopsTheRoad)
{
    const RemovalCase& c = GetParam();
    WinTheFirstLevel(c.meeting);
    m_faults.unremovable.insert(c.file);
    Record(c.meeting);
    const std::string lead = c.meeting == Meeting::Watched
                                 ? "The result of the game has been recorded for Ann."
                                 : "A game's result was found that no launcher had recorded. It has now been "
                                   "recorded for Ann.";
    EXPECT_EQ(m_host.boxes,
              std::vector<std::string>{"Error!: " + lead +
                                       "\nIt leaves what could not be removed, and no game starts until it is gone "
                                       "(the launcher tries again at its next start and before the next game):\n" +
                                       c.file});
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));
    EXPECT_EQ(AnnOnDisk().missionScore, kWon.levelScore);
    EXPECT_EQ(m_game.Starts(), 2);
    EXPECT_FALSE(m_road->InPlay());
    // The watch's own end takes its claim away where it can; the journal then stays,
    // which is what tells the next look that the result is recorded.
    const bool watchedClaim = c.meeting == Meeting::Watched && std::string(c.file) == SessionClaim::kFile;
    EXPECT_TRUE(GameFileExists(watchedClaim ? RecordingPlan::kFile : c.file));

    // Play with the removal still failing: the same files stay, nothing more is
    // recorded, no game.
    m_host.boxes.clear();
    PlayOnMissionStatus();
    EXPECT_EQ(m_game.Starts(), 2);
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_EQ(m_host.boxes.size(), 1u);

    m_faults.unremovable.clear();
    StartTwice();
    ExpectRecordedOnce();
}

INSTANTIATE_TEST_SUITE_P(
    RecordingJournal, FailedRemovalTest,
    testing::Values(RemovalCase{"WatchedResult", "Data\\Profiles\\score.tmp", Meeting::Watched},
                    RemovalCase{"WatchedClaim", "Data\\Profiles\\started.tmp", Meeting::Watched},
                    RemovalCase{"WatchedJournal", "Data\\Profiles\\recording.tmp", Meeting::Watched},
                    RemovalCase{"AtStartResult", "Data\\Profiles\\score.tmp", Meeting::AtStart},
                    RemovalCase{"AtStartClaim", "Data\\Profiles\\started.tmp", Meeting::AtStart},
                    RemovalCase{"AtStartJournal", "Data\\Profiles\\recording.tmp", Meeting::AtStart}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace play_road_test::recording_refusal
