// The locks every launcher over Data\Profiles meets, whatever its user or runtime folder:
// the launchers' lock file, which shuts a launcher out where it cannot serve (another
// user's that this one cannot open, a FIFO, a folder, a link), and the game's lock,
// through which a launcher sees a game another launcher started still playing.
#include "GameOfAnotherRuntime.h"
#include "RecordingJournalFixture.h"

#include "Handover/GameLock.h"
#include "Launcher/SessionController.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/SpawnedGame.h"
#include "Platform/FileLock.h"
#include "support/ChildProcess.h"
#include "support/HangBound.h"
#include "support/LimitedChild.h"
#include "support/ScopedRuntimeFolder.h"
#include "support/TempFolder.h"
#include "support/UnusableLockFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>

// Its own namespace: the unity batch compiles it beside the other play-road tables.
namespace play_road_test::folder_locks {
namespace {

using namespace recording_journal;
using namespace std::chrono_literals;

// The box of a launcher shut out by a lock file that cannot serve.
std::string UnusableBox(const std::string& why)
{
    return LockFileBox(why, launcher_texts::kLockFileUnusable);
}

// Every name in Data/Profiles.
std::set<std::string> ProfilesNames(const InstallationFolder& install)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(install / "Data/Profiles"))
        names.insert(entry.path().filename().string());
    return names;
}

// Whatever stands under the lock file's name: the launcher's start does not block,
// shows the box naming the file and why, records nothing and creates nothing, in
// Data/Profiles or where a link points.
class UnusableLockFileTest : public RecordingJournalTest,
                             public testing::WithParamInterface<unusable_lock_files::Case> {};

TEST_P(UnusableLockFileTest, ShutsTheLauncherOutAndWritesNothing)
{
    const unusable_lock_files::Case& c = GetParam();
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    const fs::path lockFile = FolderLockFile();
    fs::remove(lockFile);
    const TempFolder elsewhere;
    const fs::path outside = elsewhere / "target";
    c.make(lockFile, outside);
    const bool outsideExisted = fs::exists(outside);
    const std::set<std::string> names = ProfilesNames(m_install);

    ChildProcess launcher;
    ASSERT_TRUE(launcher.Fork([&] {
        if (StartTheNextLauncher())
            return 1;
        // Shut out at its start, it says the same for a player it would create.
        if (m_road->HoldTheFolder([&](WriteGate& gate) { m_roster.Create(U"Bob", m_guids, gate); }))
            return 3;
        const std::string box = UnusableBox(c.problem);
        return m_host.boxes == std::vector<std::string>{box, box} ? 0 : 2;
    }));
    const std::optional<int> status = launcher.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the launcher's start never ended";
    EXPECT_EQ(*status, 0) << "1: it looked at the folder; 2: another box, or none; 3: it created a player";
    ExpectNothingRecorded();
    ExpectResultInPlace();
    EXPECT_EQ(ProfilesNames(m_install), names);
    EXPECT_EQ(fs::exists(outside), outsideExisted);
    if (fs::is_directory(outside))
        EXPECT_TRUE(fs::is_empty(outside));
}

INSTANTIATE_TEST_SUITE_P(FolderLocks, UnusableLockFileTest, testing::ValuesIn(unusable_lock_files::Cases()),
                         unusable_lock_files::Name);

// Root's launchers made the lock file, the rest of the installation is another user's,
// whose launcher starts over a result left unrecorded, then creates a player. A lock file
// only root can read shuts that launcher out, saying which file and why, at its start and
// for the player; so does a launcher of root's holding the folder, with its own box. One
// a launcher made under umask 077 serves it: it records the result once and creates its
// player.
struct OtherUserCase {
    const char* what;
    bool onlyRootReads;  // the lock file is set to mode 0600 after root's launchers made it
    bool rootHolds;      // a launcher of root's holds the folder meanwhile
};

class OtherUsersLauncherTest : public RecordingJournalTest, public testing::WithParamInterface<OtherUserCase> {};

TEST_P(OtherUsersLauncherTest, MeetsTheLockFileOfRootsLauncher)
{
    const OtherUserCase& c = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test needs root to hand the installation to uid " << kOrdinaryUser
                     << " and leave a lock file of root's in it; not run";
    const mode_t previous = ::umask(077);
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    ::umask(previous);
    const fs::path lockFile = FolderLockFile();
    ASSERT_EQ(fs::status(lockFile).permissions(), static_cast<fs::perms>(0666));
    if (c.onlyRootReads)
        fs::permissions(lockFile, static_cast<fs::perms>(0600));
    HandOverToTheOrdinaryUser({fs::relative(lockFile, m_install.Path()).generic_string()});
    FileLock roots(FileLock::FolderLockPath(SessionController::kFolderLockFile), 0ms);
    if (c.rootHolds)
        ASSERT_EQ(roots.Acquire(), FileLock::Outcome::Held);

    const LimitedChildEnd child = RunInLimitedChild([&](const SayInParent& say) {
        if (!BecomeTheOrdinaryUser()) {
            say("no user");
            return true;
        }
        m_folderWait = 100ms;
        StartTheNextLauncher();
        // Then a player of its own, as the New Game page makes one.
        PlayerCreation bob;
        const bool created = m_road->HoldTheFolder([&](WriteGate& gate) { bob = m_roster.Create(U"Bob", m_guids, gate); });
        for (const std::string& box : m_host.boxes)
            say(box);
        say(created && bob.Created() ? "Bob created" : "no Bob");
        return !testing::Test::HasFailure();
    });
    roots.Release();
    ASSERT_TRUE(child.Clean()) << child.Describe();
    if (child.said == std::vector<std::string>{"no user"})
        GTEST_SKIP() << "a child of the test could not give up root to become uid " << kOrdinaryUser;
    const std::string anotherLauncher = std::string("Launcher: ") + launcher_texts::kAnotherLauncherRecording;
    const std::string unusable = UnusableBox("cannot be opened: Permission denied");
    if (c.onlyRootReads || c.rootHolds) {
        const std::string& box = c.onlyRootReads ? unusable : anotherLauncher;
        EXPECT_EQ(child.said, (std::vector<std::string>{box, box, "no Bob"}));
        ExpectNothingRecorded();
        ExpectResultInPlace();
    } else {
        EXPECT_EQ(child.said, (std::vector<std::string>{kClosedBox, "Bob created"}));
        ExpectRecordedOnce();
    }
}

INSTANTIATE_TEST_SUITE_P(FolderLocks, OtherUsersLauncherTest,
                         testing::Values(OtherUserCase{"OnlyRootReadsTheLockFile", true, false},
                                         OtherUserCase{"MadeUnderUmask077", false, false},
                                         OtherUserCase{"RootsLauncherHoldsTheFolder", false, true}),
                         [](const testing::TestParamInfo<OtherUserCase>& info) {
                             return std::string(info.param.what);
                         });

// A game whose launcher was killed plays on; a launcher started with another runtime
// folder, which cannot see the game's own lock, sees the game's lock in Data/Profiles:
// its start and Play leave the game's claim and result alone, and once the game has
// ended the next start records the result once.
TEST_F(RecordingJournalTest, AGameOfAnotherRuntimeFolderKeepsItsFilesWhileItPlays)
{
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();

    // The game, with the runtime folder of its killed launcher.
    GameOfAnotherRuntime game;
    ASSERT_TRUE(game.Holding());

    const ScopedRuntimeFolder anotherOne;
    // The game holds its lock file until it is killed: a new one is nobody's at once.
    SpawnedGame realGame(std::chrono::milliseconds(0));
    EXPECT_FALSE(StartOver(realGame));
    ExpectNothingRecorded();
    ExpectResultInPlace();
    // Play starts nothing over it: the game is said to be running.
    m_host.boxes.clear();
    PlayOnMissionStatus();
    EXPECT_FALSE(m_road->InPlay());
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{std::string("Error!: ") + launcher_texts::kGameAlreadyRunning});
    ExpectNothingRecorded();
    ExpectResultInPlace();

    ASSERT_TRUE(game.Kill());
    EXPECT_TRUE(StartOver(realGame));
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{kClosedBox});
    ExpectRecordedOnce();
}

}  // namespace
}  // namespace play_road_test::folder_locks
