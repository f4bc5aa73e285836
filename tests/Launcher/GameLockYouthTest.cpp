// A game lock file just made may be one a game in play has not locked yet: its age is told
// on the folder's own clock, never the launcher's, and the watch over a game looks at it
// without ever waiting, taking it for a game in play until it is old.
#include "Launcher/SpawnedGame.h"
#include "PlayRoadFixture.h"
#include "support/ChildProcess.h"
#include "support/HangBound.h"
#include "support/InstallationFolder.h"
#include "support/ScopedRuntimeFolder.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Its own namespace: the unity batch compiles it beside the other play-road tests.
namespace play_road_test::game_lock_youth {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kGameLock = "Data/Profiles/game.lock";

// Debian's faketime: its library, preloaded, moves a program's clock (here an hour
// ahead). ld.so reads $LIB as the system's library folder.
constexpr const char* kFakeTime = "/usr/bin/faketime";
constexpr const char* kFakeTimeLibrary = "/usr/$LIB/faketime/libfaketime.so.1";
// Where the look under the clock an hour ahead writes what it saw, and the test that
// looks: run only as that child (GoogleTest runs a disabled test only when asked to).
constexpr const char* kSaidVariable = "GLOWMARSH_LOOK_SAID";
constexpr const char* kChildTest = "DISABLED_GameLockYouthUnderAClockAhead.LookAtTheGameLock";

std::chrono::system_clock::time_point ChangedAt(const fs::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return {};
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(info.st_ctim.tv_sec) + std::chrono::nanoseconds(info.st_ctim.tv_nsec)));
}

// A launcher whose clock is an hour ahead of the file system's (a file server's clock
// behind the machine's) meets a game.lock made a moment ago, as one replaced under a game
// playing on after its launcher was killed: it is young, so the game's files stay alone.
TEST(GameLockYouth, AJustMadeLockFileIsYoungToALauncherWhoseClockIsAnHourAhead)
{
    if (!fs::exists(kFakeTime))
        GTEST_SKIP() << kFakeTime << " is missing: scripts/install-packages.sh installs it";
    const InstallationFolder install;
    const TempFolder runtime;
    const fs::path said = runtime / "said";
    const fs::path childLog = runtime / "look.log";
    std::ofstream{install / kGameLock};
    const fs::path self = fs::read_symlink("/proc/self/exe");
    ChildProcess look;
    ASSERT_TRUE(look.Fork([&] {
        const int log = ::open(childLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (log >= 0) {
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
        }
        ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        ::setenv(kSaidVariable, said.c_str(), 1);
        ::setenv("GTEST_FILTER", kChildTest, 1);
        // A sharded run's share would leave the one test out.
        ::unsetenv("GTEST_TOTAL_SHARDS");
        ::unsetenv("GTEST_SHARD_INDEX");
        ::setenv("GTEST_ALSO_RUN_DISABLED_TESTS", "1", 1);
        ::setenv("LD_PRELOAD", kFakeTimeLibrary, 1);
        ::setenv("FAKETIME", "+1h", 1);
        // Only the clock moves: the file system's dates stay its own.
        ::setenv("NO_FAKE_STAT", "1", 1);
        ::setenv("FAKETIME_DONT_FAKE_MONOTONIC", "1", 1);
        // The sanitizer's allocator would read the clock from inside an allocation, where
        // the library's first look-up of the real clock allocates in turn and deadlocks.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        const std::string options = (sanitizer && *sanitizer ? std::string(sanitizer) + ":" : std::string()) +
                                    "allocator_release_to_os_interval_ms=-1";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
        ::execl(self.c_str(), self.c_str(), static_cast<char*>(nullptr));
        return 127;
    }));
    const std::optional<int> status = look.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status.has_value()) << "the look under the clock an hour ahead hung";
    std::ifstream in(said);
    const std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (seen == "clock not ahead")
        GTEST_SKIP() << "faketime did not move the look's clock";
    std::ifstream logged(childLog);
    EXPECT_EQ(seen, "young") << "status " << *status << ", the look's output:\n" << logged.rdbuf();
}

// The child's side: the launcher's look, under the clock an hour ahead, in the
// installation folder the test made its current directory.
TEST(DISABLED_GameLockYouthUnderAClockAhead, LookAtTheGameLock)
{
    const char* saidPath = std::getenv(kSaidVariable);
    if (!saidPath)
        GTEST_SKIP() << "run only by AJustMadeLockFileIsYoungToALauncherWhoseClockIsAnHourAhead";
    std::ofstream said(saidPath);
    if (std::chrono::system_clock::now() < ChangedAt(kGameLock) + 30min) {
        said << "clock not ahead";
        return;
    }
    const SpawnedGame game;
    const GameRunner::LockLook look = game.LookAtLockWithoutWaiting();
    said << (look.young ? "young" : look.InPlay() ? "in play, not young" : "free");
}

// The stand-in game's starts and ends, with the real game's looks at the locks in the
// installation folder: the watch meets a real game.lock, which this game never takes.
class ScriptedGameWithRealLocks final : public GameRunner {
public:
    ScriptedGameWithRealLocks(ScriptedGame& script, const SpawnedGame& locks) : m_script(script), m_locks(locks) {}

    std::optional<std::string> StartProblem() const override { return m_script.StartProblem(); }
    std::optional<std::string> Start() override { return m_script.Start(); }
    bool HasEnded() override { return m_script.HasEnded(); }
    LockLook LookAtLock() const override { return m_locks.LookAtLock(); }
    LockLook GlanceAtLock() const override { return m_locks.GlanceAtLock(); }
    LockLook LookAtLockWithoutWaiting() const override { return m_locks.LookAtLockWithoutWaiting(); }
    std::optional<int> EndingSignal() const override { return m_script.EndingSignal(); }

private:
    ScriptedGame& m_script;
    const SpawnedGame& m_locks;
};

class YoungGameLockWatchTest : public PlayRoadTest {
protected:
    YoungGameLockWatchTest()
    {
        m_road = std::make_unique<SessionController>(m_roster, m_host, m_withRealLocks, m_guids, m_calendar, m_steps);
    }

    const ScopedRuntimeFolder m_runtime;  // no game of the machine's own is seen
    const SpawnedGame m_realLocks;        // with the game's own relock time
    ScriptedGameWithRealLocks m_withRealLocks{m_game, m_realLocks};
};

// The story's game leaves its marker at once and plays on, holding no lock, beside a
// game.lock made a moment ago: the watch's tick comes back at once, without waiting out the
// file's youth, and leaves the marker alone while the file is young; once it is old, the
// marker is acted on and the mission goes on to its first level.
TEST_F(YoungGameLockWatchTest, ATickComesBackAtOnceAndActsOnTheMarkerOnlyOnceTheLockFileIsOld)
{
    GameRun story = GameRun::Story();
    story.endAt = 1000000;
    m_game.script.push_back(story);
    ChooseNewGame();
    Play();
    ASSERT_TRUE(m_road->InPlay());
    ASSERT_EQ(m_game.Starts(), 1);

    const fs::path lock = m_install / kGameLock;
    fs::remove(lock);
    std::ofstream{lock};
    const auto made = std::chrono::steady_clock::now();
    Tick();
    const auto ticked = std::chrono::steady_clock::now();
    EXPECT_LT(ticked - made, SpawnedGame::kGameRelockTime / 2) << "the tick waited on the young lock file";
    if (ticked - made < SpawnedGame::kGameRelockTime) {
        EXPECT_EQ(m_game.Starts(), 1) << "the marker was acted on beside a young lock file";
        EXPECT_TRUE(Exists("Data/Profiles/vict.tmp"));
    }

    std::chrono::steady_clock::time_point actedOn{};
    ASSERT_TRUE(WaitUntil(
        [&] {
            Tick();
            actedOn = std::chrono::steady_clock::now();
            return m_game.Starts() == 2;
        },
        HangBound::OneWait()));
    // Old by the folder's clock, whose dates go by coarse ticks of a few milliseconds.
    EXPECT_GE(actedOn - made, SpawnedGame::kGameRelockTime - 500ms) << "the marker was acted on too soon";
    EXPECT_FALSE(Exists("Data/Profiles/vict.tmp"));
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Level1.map");
}

}  // namespace
}  // namespace play_road_test::game_lock_youth
