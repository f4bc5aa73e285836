// Where a lock cannot be sure, it says no: a launcher that cannot make or lock the folder's
// lock file writes nothing, one whose lock file's name changes while it records
// writes nothing more and takes the lock anew before it reads everything again, and a
// game whose lock cannot be looked at is taken for a game in play. Each through the
// launcher's own order of calls, with launchers of other runtime folders and users.
#include "GameOfAnotherRuntime.h"
#include "TwoLaunchersFixture.h"

#include "Handover/GameLock.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/SessionController.h"
#include "Launcher/SpawnedGame.h"
#include "Platform/FileLock.h"
#include "support/ChildProcess.h"
#include "support/LimitedChild.h"
#include "support/LockNameChanges.h"
#include "support/LockRefusal.h"
#include "support/ScopedRuntimeFolder.h"
#include "support/UnusableLockFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

// Its own namespace: the unity batch compiles it beside the other play-road tables.
namespace play_road_test::lock_in_doubt {
namespace {

using namespace two_launchers;
using namespace std::chrono_literals;

constexpr const char* kGameLock = "Data/Profiles/game.lock";

// The box of a launcher that cannot tell whether a game is in play.
std::string GameInDoubtBox(const std::string& doubt)
{
    return std::string("Launcher: ") + launcher_texts::kGameLockInDoubtLead + doubt + launcher_texts::kGameLockInDoubt;
}

// Every regular file of Data/Profiles with its bytes; whatever else stands there (a FIFO
// under a lock file's name) is never opened.
std::map<std::string, std::vector<uint8_t>> RegularFiles(const InstallationFolder& install)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(install / "Data/Profiles"))
        if (entry.is_regular_file() && !entry.is_symlink())
            files["Data/Profiles/" + entry.path().filename().string()] = install.Read(
                "Data/Profiles/" + entry.path().filename().string());
    return files;
}

struct LossCase {
    const lock_name_changes::Row* change;
    Stop stop;
};

std::vector<LossCase> LossCases()
{
    std::vector<LossCase> cases;
    for (const lock_name_changes::Row& change : lock_name_changes::kRows)
        for (Stop stop : recording_stop::kEveryStop)
            cases.push_back({&change, stop});
    return cases;
}

class LockFileChangedMidRecordingTest : public TwoLaunchersTest, public testing::WithParamInterface<LossCase> {};

// A launcher finishing what a killed one left is held between two steps of its recording
// while its lock file's name changes (removed, replaced, moved aside, a link, a FIFO).
// Where a file serves at the name, a second launcher of another runtime folder takes it
// and finishes the recording; the first, let go on, sees that its file is no longer the
// one at the name before its next write, writes nothing more, takes the lock anew and
// finds nothing left to do: the result is recorded once, and said once. Where nothing
// serves, neither writes: the second is shut out, the first says its lock was lost and
// leaves its journal, and once the name is mended the next launcher finishes the
// recording, once. The second runs while the first is held on the stack.
TEST_P(LockFileChangedMidRecordingTest, EveryResultIsRecordedOnce)
{
    const lock_name_changes::Row& change = *GetParam().change;
    const Stop stop = GetParam().stop;
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    const fs::path lockFile = FolderLockFile();
    const std::string recordedBox = stop == Stop::Checked ? kClosedBox : kCompletedBox;
    std::map<std::string, std::vector<uint8_t>> between;
    const std::optional<std::vector<std::string>> said = RecordHeldAt(Meeting::AtStart, stop, [&] {
        lock_name_changes::Make(change.change, lockFile);
        {
            SecondLauncher second(*this);
            if (change.Serves()) {
                EXPECT_TRUE(second.started);
                EXPECT_EQ(second.host.boxes, std::vector<std::string>{recordedBox});
            } else {
                EXPECT_FALSE(second.started);
                EXPECT_EQ(second.host.boxes,
                          std::vector<std::string>{LockFileBox(change.problem, launcher_texts::kLockFileUnusable)});
            }
        }
        between = RegularFiles(m_install);
    });
    ASSERT_TRUE(said.has_value()) << "the recording never came to this point";
    if (change.Serves()) {
        EXPECT_TRUE(said->empty()) << said->front();
        ExpectRecordedOnce();
        return;
    }
    EXPECT_EQ(RegularFiles(m_install), between) << "a launcher whose lock was lost wrote on";
    EXPECT_EQ(*said, std::vector<std::string>{std::string("Launcher: ") + launcher_texts::kLockFileUnusableLead +
                                              lockFile.string() + launcher_texts::kFolderLockLost + "it " +
                                              change.problem + launcher_texts::kFolderLockLostTail});
    lock_name_changes::Mend(lockFile);
    m_steps = nullptr;
    StartTheNextLauncher();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{recordedBox});
    ExpectRecordedOnce();
}

INSTANTIATE_TEST_SUITE_P(LockInDoubt, LockFileChangedMidRecordingTest, testing::ValuesIn(LossCases()),
                         [](const testing::TestParamInfo<LossCase>& info) {
                             return std::string(info.param.change->what) + recording_stop::StopName(info.param.stop);
                         });

class LockInDoubtTest : public TwoLaunchersTest {
protected:
    // A launcher in a child process, as the ordinary user where `asOrdinaryUser` says so,
    // with a runtime folder of its own: it starts (`before` runs first), creates Bob and
    // presses Play. What it said, then whether it created Bob.
    LimitedChildEnd StartCreateAndPlay(bool asOrdinaryUser, const std::function<bool()>& before = {})
    {
        return RunInLimitedChild([&](const SayInParent& say) {
            if (asOrdinaryUser && !BecomeTheOrdinaryUser()) {
                say("no user");
                return true;
            }
            if (before && !before()) {
                say("not set up");
                return true;
            }
            const ScopedRuntimeFolder ownRuntime;
            m_steps = nullptr;
            StartTheNextLauncher();
            const std::optional<PlayerCreation> bob = SecondLauncherCreates();
            PlayOnMissionStatus();
            for (const std::string& box : m_host.boxes)
                say(box);
            say(bob && bob->Created() ? "Bob created" : "no Bob");
            return !testing::Test::HasFailure();
        });
    }

    std::optional<PlayerCreation> SecondLauncherCreates()
    {
        PlayerCreation created;
        if (!m_road->HoldTheFolder([&](WriteGate& gate) { created = m_roster.Create(U"Bob", m_guids, gate); }))
            return std::nullopt;
        return created;
    }
};

// Data/Profiles is root's and only root may make files in it, while the player and score
// files are every player's to write: no launcher of another user can make its lock file.
// Two such launchers, each of its own runtime folder, say so at their start, for a player
// they would create and at Play, naming the file and why, and write nothing: no result
// recorded, no player created by either.
TEST_F(LockInDoubtTest, LaunchersOfAUserWhoCannotMakeTheLockFileWriteNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test needs root to keep a folder from another user; not run";
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    fs::remove(FolderLockFile());
    std::set<std::string> roots{"Data/Profiles"};
    for (const fs::directory_entry& entry : fs::directory_iterator(m_install / "Data/Profiles"))
        roots.insert("Data/Profiles/" + entry.path().filename().string());
    HandOverToTheOrdinaryUser(roots);
    fs::permissions(m_install / "Data/Profiles", static_cast<fs::perms>(0755));
    for (const char* file : {"Data/Profiles/U.dbf", "Data/Profiles/UL.dbf"})
        if (fs::exists(m_install / file))
            fs::permissions(m_install / file, static_cast<fs::perms>(0666));
    const fs::path lockFile = FolderLockFile();
    const std::string box = LockFileBox("cannot be made: Permission denied", launcher_texts::kLockFileUnavailable);

    // One after the other: each is refused whatever the other does, so both at once
    // would show no more.
    for (const LimitedChildEnd& end : {StartCreateAndPlay(true), StartCreateAndPlay(true)}) {
        ASSERT_TRUE(end.Clean()) << end.Describe();
        if (end.said == std::vector<std::string>{"no user"})
            GTEST_SKIP() << "a child of the test could not give up root to become uid " << kOrdinaryUser;
        EXPECT_EQ(end.said, (std::vector<std::string>{box, box, box, "no Bob"}));
    }
    ExpectNothingRecorded();
    ExpectResultInPlace();
    EXPECT_FALSE(fs::exists(lockFile));
}

// A system that refuses every lock (a network file system without its lock service): a
// launcher there cannot tell whether another one writes the folder, and another one does,
// held midway through a recording. It says why, names the file, and writes nothing; the
// other records once.
TEST_F(LockInDoubtTest, ALauncherOnASystemThatRefusesLocksWritesNothingBesideAnother)
{
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    Launcher first(*this, Meeting::AtStart, Stop::JournalWritten);
    ASSERT_TRUE(first.WaitUntilHeld());
    const auto held = RegularFiles(m_install);
    const fs::path lockFile = FolderLockFile();
    const LimitedChildEnd end = StartCreateAndPlay(false, [] { return lock_refusal::RefuseEveryLock(); });
    ASSERT_TRUE(end.Clean()) << end.Describe();
    const std::string box =
        LockFileBox("cannot be locked: No locks available", launcher_texts::kLockFileUnavailable);
    EXPECT_EQ(end.said, (std::vector<std::string>{box, box, box, "no Bob"}));
    EXPECT_EQ(RegularFiles(m_install), held) << "the launcher without a lock wrote";
    EXPECT_EQ(first.GoOn(), std::vector<std::string>{kClosedBox});
    ExpectRecordedOnce();
}

// A launcher shut out at its start has read nothing: it stays shut out, saying so, after
// the other has let the folder go, until it is started again.
TEST_F(LockInDoubtTest, ALauncherShutOutAtItsStartStaysShutOutAfterTheOtherLetsGo)
{
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    FileLock other(FileLock::FolderLockPath(SessionController::kFolderLockFile), 0ms);
    ASSERT_EQ(other.Acquire(), FileLock::Outcome::Held);
    m_folderWait = kShortWait;
    EXPECT_FALSE(StartTheNextLauncher());
    other.Release();
    m_host.boxes.clear();
    EXPECT_FALSE(SecondLauncherCreates().has_value());
    PlayOnMissionStatus();
    EXPECT_EQ(m_host.boxes, (std::vector<std::string>{kAnotherLauncherBox, kAnotherLauncherBox}));
    ExpectNothingRecorded();
    ExpectResultInPlace();
    EXPECT_TRUE(StartTheNextLauncher());
    ExpectRecordedOnce();
}

class WatchLockFileChangedTest : public LockInDoubtTest,
                                 public testing::WithParamInterface<const lock_name_changes::Row*> {};

// The watch holds the folder while its game is in play; its lock file's name changes so
// that a file serves there again (removed, replaced, moved aside), and a launcher of
// another runtime folder, started meanwhile, takes the new one and keeps it while the
// game's claim is there, leaving the game's files alone. The watch's ticks find the file
// they hold is no longer the one at the name: the first says once that the hold was lost
// to another, the next try again without a word, and none writes. Once the other has
// gone, the next tick takes the lock anew and records the game's result, once.
TEST_P(WatchLockFileChangedTest, SaysSoOnceAndRecordsOnceItHasTheFolderAgain)
{
    m_folderWait = kShortWait;
    m_road = std::make_unique<SessionController>(m_roster, m_host, m_game, m_guids, m_calendar, m_steps, m_folderWait);
    WinTheFirstLevel(Meeting::Watched);
    lock_name_changes::Make(GetParam()->change, FolderLockFile());
    std::optional<SecondLauncher> second(std::in_place, *this);
    EXPECT_FALSE(second->started);
    EXPECT_TRUE(second->host.boxes.empty());
    m_host.boxes.clear();
    Tick();
    Tick();
    const std::vector<std::string> lost{std::string("Launcher: ") + launcher_texts::kLockFileUnusableLead +
                                        FolderLockFile().string() + launcher_texts::kFolderLockLost +
                                        launcher_texts::kFolderLockLostToAnother + launcher_texts::kFolderLockLostTail};
    EXPECT_EQ(m_host.boxes, lost);
    ExpectNothingRecorded();
    ExpectResultInPlace();

    second.reset();
    TickUntilNextStartOrEnd();
    EXPECT_EQ(m_host.boxes, lost);
    EXPECT_EQ(m_game.Starts(), 3) << "the mission's next record was not started";
    StartTwice();
    ExpectRecordedOnce();
}

// The changes after which a file serves at the name: what a link or a FIFO does to a
// watch is the recording's table's, above.
std::vector<const lock_name_changes::Row*> ChangesAFileServesAfter()
{
    std::vector<const lock_name_changes::Row*> serving;
    for (const lock_name_changes::Row& change : lock_name_changes::kRows)
        if (change.Serves())
            serving.push_back(&change);
    return serving;
}

INSTANTIATE_TEST_SUITE_P(LockInDoubt, WatchLockFileChangedTest, testing::ValuesIn(ChangesAFileServesAfter()),
                         [](const testing::TestParamInfo<const lock_name_changes::Row*>& info) {
                             return std::string(info.param->what);
                         });

class GameLockInDoubtTest : public RecordingJournalTest,
                            public testing::WithParamInterface<unusable_lock_files::Case> {};

// A launcher stopped midway through a recording leaves its journal, and the game's lock
// file cannot serve: a launcher of another runtime folder cannot tell whether a game is in
// play, so its start and Play leave the claim, the result and the journal alone and say
// why, naming the file. Once the name is mended, the next start finishes the recording.
TEST_P(GameLockInDoubtTest, LeavesEveryFileAloneAndSaysWhy)
{
    const unusable_lock_files::Case& c = GetParam();
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    ASSERT_TRUE(RecordAndStopAt(Meeting::AtStart, Stop::ProgressWritten));
    const fs::path gameLock = fs::absolute(m_install / kGameLock);
    fs::remove(gameLock);
    const TempFolder elsewhere;
    c.make(gameLock, elsewhere / "target");
    const auto left = RegularFiles(m_install);

    const ScopedRuntimeFolder anotherOne;
    SpawnedGame realGame;
    EXPECT_FALSE(StartOver(realGame));
    const std::string doubt = GameInDoubtBox(gameLock.string() + " " + c.problem);
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{doubt});
    m_host.boxes.clear();
    PlayOnMissionStatus();
    EXPECT_FALSE(m_road->InPlay());
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{std::string("Error!: ") + doubt.substr(10)});
    EXPECT_EQ(RegularFiles(m_install), left) << "a launcher in doubt of the game wrote";

    fs::remove(gameLock);
    EXPECT_TRUE(StartOver(realGame));
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{kCompletedBox});
    ExpectRecordedOnce();
}

INSTANTIATE_TEST_SUITE_P(LockInDoubt, GameLockInDoubtTest, testing::ValuesIn(unusable_lock_files::Cases()),
                         unusable_lock_files::Name);

// Another program holds a shared lock on game.lock, as `flock -s` does: a look (a shared
// lock of a moment) finds it free, but no game could take its lock on it, and none would
// be seen in play. Play refuses with a box of its own that names the file, and writes
// nothing: no request, no claim, no new mission run. Once that program lets go, Play
// starts the game.
TEST_F(LockInDoubtTest, AGameLockThatLetsNoGameLockItRefusesPlayUntilItIsLetGo)
{
    m_install.Write("Glowmarsh", "#!/bin/sh\nexit 0\n");
    fs::permissions(m_install / "Glowmarsh", fs::perms::owner_all);
    const ScopedRuntimeFolder ownRuntime;
    SpawnedGame realGame(0ms);  // the stand-in takes no lock: a new lock file is nobody's at once
    ASSERT_TRUE(StartOver(realGame));
    const fs::path gameLock = fs::absolute(m_install / kGameLock);
    std::ofstream{gameLock, std::ios::app};
    // A descriptor of its own: flock keeps it apart from every other open of the file,
    // in this process as in another.
    const int holder = ::open(gameLock.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_SH), 0);
    const auto left = RegularFiles(m_install);

    ChooseNewGame();
    Play();
    EXPECT_FALSE(m_road->InPlay());
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{std::string("Error!: ") + launcher_texts::kGameNotStarted +
                                                     "\n" + launcher_texts::kGameLockFileLead + gameLock.string() +
                                                     launcher_texts::kGameLockLetsNoGameLock});
    EXPECT_EQ(RegularFiles(m_install), left) << "a launcher whose game could not lock wrote";
    EXPECT_FALSE(Exists("Data/Profiles/temp.tmp"));
    EXPECT_FALSE(Exists(kClaim));

    ::close(holder);
    m_host.boxes.clear();
    Play();
    EXPECT_TRUE(m_road->InPlay());
    EXPECT_TRUE(m_host.boxes.empty());
    EXPECT_TRUE(Exists("Data/Profiles/temp.tmp"));
    EXPECT_TRUE(Exists(kClaim));
}

// The game's lock file is root's and only root may read it: a launcher of another user
// cannot tell whether a game is in play. Its start leaves the game's claim and result
// alone and says why; Play starts nothing over them.
TEST_F(LockInDoubtTest, AGameLockOnlyRootReadsLeavesAnotherUsersLauncherInDoubt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test needs root to make a file another user cannot read; not run";
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    const fs::path gameLock = fs::absolute(m_install / kGameLock);
    HandOverToTheOrdinaryUser({});
    std::ofstream{gameLock};
    fs::permissions(gameLock, static_cast<fs::perms>(0600));
    const auto left = RegularFiles(m_install);

    const LimitedChildEnd end = RunInLimitedChild([&](const SayInParent& say) {
        if (!BecomeTheOrdinaryUser()) {
            say("no user");
            return true;
        }
        const ScopedRuntimeFolder ownRuntime;
        SpawnedGame realGame;
        const bool looked = StartOver(realGame);
        PlayOnMissionStatus();
        for (const std::string& box : m_host.boxes)
            say(box);
        say(looked || m_road->InPlay() ? "went on" : "stopped");
        return !testing::Test::HasFailure();
    });
    ASSERT_TRUE(end.Clean()) << end.Describe();
    if (end.said == std::vector<std::string>{"no user"})
        GTEST_SKIP() << "a child of the test could not give up root to become uid " << kOrdinaryUser;
    const std::string doubt = GameInDoubtBox(gameLock.string() + " cannot be opened: Permission denied");
    EXPECT_EQ(end.said, (std::vector<std::string>{doubt, "Error!: " + doubt.substr(10), "stopped"}));
    EXPECT_EQ(RegularFiles(m_install), left) << "a launcher in doubt of the game wrote";
}

// A game plays on after its launcher was killed, and game.lock is removed under it: a
// launcher of another runtime folder makes the file again, and looks until the game has
// had its time to lock it anew before it takes the game for gone; so the game's claim and
// result stay while it plays, and are recorded once it has ended.
TEST_F(LockInDoubtTest, AGameWhoseLockFileWasRemovedIsStillSeenInPlay)
{
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    GameOfAnotherRuntime game;
    ASSERT_TRUE(game.Holding());
    fs::remove(m_install / kGameLock);

    const ScopedRuntimeFolder anotherOne;
    SpawnedGame realGame;
    EXPECT_FALSE(StartOver(realGame));
    EXPECT_TRUE(m_host.boxes.empty());
    ExpectNothingRecorded();
    ExpectResultInPlace();
    EXPECT_TRUE(FileLock::IsHeldElsewhere(fs::absolute(m_install / kGameLock)));

    ASSERT_TRUE(game.Kill());
    EXPECT_TRUE(StartOver(realGame));
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{kClosedBox});
    ExpectRecordedOnce();
}

}  // namespace
}  // namespace play_road_test::lock_in_doubt
