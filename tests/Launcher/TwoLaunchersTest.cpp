// One launcher at a time writes Data\Profiles, whatever its user or runtime folder: a
// launcher held at any point of its recording keeps the folder, and a second one over the
// same folder says so and writes nothing, whether it is started then or meets the same
// result at the same moment. The first records once, as alone, and says nothing untrue.
#include "TwoLaunchersFixture.h"

#include "support/WaitUntil.h"

#include <limits.h>
#include <sys/inotify.h>

#include <atomic>
#include <thread>

// Its own namespace: the unity batch compiles it beside the other play-road tables.
namespace play_road_test::two_launchers {
namespace {

using namespace recording_journal;
using namespace std::chrono_literals;

class SecondLauncherAtEachStopTest : public TwoLaunchersTest, public testing::WithParamInterface<StopCase> {};

// The first launcher held at each stop of its recording, met by its watch, at its start
// or at Play: a second launcher started then says another launcher is recording and
// writes nothing, at its start, for a player it creates, nor at Play; so does one open
// since before the first's game, whose start had the folder to itself. Let go, the first
// records once and says what it would say alone; a later start has nothing to do, and
// the open launcher creates its player then. The others run while the first is held on
// the stack: nothing of theirs needs the first in a process of its own.
TEST_P(SecondLauncherAtEachStopTest, SaysAnotherLauncherIsRecordingAndWritesNothing)
{
    const auto [meeting, stop] = GetParam();
    SecondLauncher open(*this);
    ASSERT_TRUE(open.started);
    WinTheFirstLevel(meeting);
    const std::optional<std::vector<std::string>> said = RecordHeldAt(meeting, stop, [&] {
        const auto held = Folder(m_install);
        EXPECT_EQ(StartASecondLauncher(), kShutOutThrice);
        EXPECT_FALSE(open.Create(U"Bob").has_value()) << "the open launcher created a player";
        open.PlayOnMissionStatus();
        EXPECT_FALSE(open.road.InPlay());
        EXPECT_EQ(open.host.boxes, (std::vector<std::string>{kAnotherLauncherBox, kAnotherLauncherBox}));
        EXPECT_EQ(Folder(m_install), held) << "a second launcher wrote";
    });
    ASSERT_TRUE(said.has_value()) << "the recording never came to this point";
    EXPECT_EQ(*said, SaidAlone(meeting));
    StartTwice();
    ExpectRecordedOnce();
    const std::optional<PlayerCreation> bob = open.Create(U"Bob");
    ASSERT_TRUE(bob.has_value());
    EXPECT_TRUE(bob->Created());
}

// The folder stays the launcher's while its game is in play, from one game to the next,
// not only while it records; it is let go once nothing is left, so a launcher that has
// merely started does not shut another out.
TEST_F(TwoLaunchersTest, TheFolderIsHeldWhileAGameIsInPlayAndLetGoWhenNothingIsLeft)
{
    SecondLauncher open(*this);
    ASSERT_TRUE(open.started);
    WinTheFirstLevel(Meeting::Watched);
    auto held = Folder(m_install);
    EXPECT_EQ(StartASecondLauncher(), kShutOutThrice);
    EXPECT_FALSE(open.Create(U"Bob").has_value()) << "a launcher open all along created a player beside the game";
    EXPECT_EQ(open.host.boxes, std::vector<std::string>{kAnotherLauncherBox});
    EXPECT_EQ(Folder(m_install), held);
    TickUntilNextStartOrEnd();
    ASSERT_TRUE(m_road->InPlay()) << "the next level was not started";
    held = Folder(m_install);
    EXPECT_EQ(StartASecondLauncher(), kShutOutThrice);
    EXPECT_EQ(Folder(m_install), held);

    EndTheLauncher();
    const SecondLauncher second(*this);
    EXPECT_TRUE(second.started);
    EXPECT_TRUE(second.host.boxes.empty());
    EXPECT_TRUE(StartTheNextLauncher()) << "a launcher with nothing left to finish kept the folder";
    EXPECT_TRUE(m_host.boxes.empty());
    ExpectRecordedOnce();
}

INSTANTIATE_TEST_SUITE_P(TwoLaunchers, SecondLauncherAtEachStopTest, testing::ValuesIn(AllStops()), StopCaseName);

// Where the first launcher comes to have nothing left in hand, and stays open, idle.
enum class IdleAfter {
    ItsGame,   // the level it started and watched has ended without a result: the watch is over
    ItsStart,  // it recorded what a killed launcher's game left, at its start
};

class IdleLauncherTest : public TwoLaunchersTest, public testing::WithParamInterface<IdleAfter> {};

// A launcher left open once nothing of a recording or a game is left lets the folder go
// then, not when it ends: a second one started meanwhile starts as if alone.
TEST_P(IdleLauncherTest, ALauncherLeftOpenWithNothingInHandLetsTheFolderGo)
{
    if (GetParam() == IdleAfter::ItsGame) {
        WinTheFirstLevel(Meeting::Watched);
        Record(Meeting::Watched);
        ASSERT_TRUE(m_road->InPlay()) << "the next level was not started";
        TickUntilNextStartOrEnd();
    } else {
        WinTheFirstLevel(Meeting::AtStart);
        Record(Meeting::AtStart);
        EXPECT_EQ(m_host.boxes, std::vector<std::string>{kClosedBox});
    }
    ASSERT_FALSE(m_road->InPlay()) << "the launcher still watches a game";
    ASSERT_FALSE(Exists(kClaim));
    ASSERT_FALSE(Exists(kJournal));

    SecondLauncher second(*this);
    EXPECT_TRUE(second.started) << "an idle launcher kept the folder";
    EXPECT_TRUE(second.host.boxes.empty());
    EXPECT_EQ(second.roster.Count(), 1u) << "it did not read the player file";
    ExpectRecordedOnce();
}

INSTANTIATE_TEST_SUITE_P(TwoLaunchers, IdleLauncherTest, testing::Values(IdleAfter::ItsGame, IdleAfter::ItsStart),
                         [](const testing::TestParamInfo<IdleAfter>& info) {
                             return std::string(info.param == IdleAfter::ItsGame ? "ItsGame" : "ItsStart");
                         });

// Whether a file has been opened, by anyone, since this began to watch it: a launcher
// that begins to wait for the folder opens its lock file first.
class OpenWatch {
public:
    explicit OpenWatch(const fs::path& file)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0 && ::inotify_add_watch(m_fd, file.c_str(), IN_OPEN) < 0)
            ADD_FAILURE() << "cannot watch " << file;
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool Opened()
    {
        alignas(inotify_event) char events[sizeof(inotify_event) + NAME_MAX + 1];
        m_opened = m_opened || (m_fd >= 0 && ::read(m_fd, events, sizeof events) > 0);
        return m_opened;
    }

private:
    int m_fd;
    bool m_opened = false;
};

// The second launcher waits out its whole wait, not one try: the first, held in the
// middle of its recording, lets the folder go while the second waits for it, and the
// second then starts as if alone. Its wait is generous; the first is let go a moment
// after the second has opened the lock file, so that the second's first try meets the
// folder held.
TEST_F(TwoLaunchersTest, ASecondLauncherGetsTheFolderLetGoWhileItWaits)
{
    WinTheFirstLevel(Meeting::AtStart);
    Launcher first(*this, Meeting::AtStart, Stop::ProgressWritten);
    ASSERT_TRUE(first.WaitUntilHeld()) << "the recording never came to its stop";
    OpenWatch lockFile(FolderLockFile());
    const std::chrono::milliseconds bound = HangBound::OneWait();
    std::atomic<bool> started{false};
    bool waitSeen = false;
    std::thread letGo([&] {
        waitSeen = WaitUntil([&] { return started || lockFile.Opened(); }, bound, std::chrono::milliseconds(2)) &&
                   !started;
        if (waitSeen)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // its first try has met the folder held
        first.LetGoOn();
    });
    const SecondLauncher second(*this, bound);
    started = true;
    letGo.join();
    EXPECT_TRUE(waitSeen) << "the second launcher was never seen waiting for the folder";
    EXPECT_TRUE(second.started) << "the second launcher gave up before its wait was over";
    EXPECT_TRUE(second.host.boxes.empty());
    EXPECT_EQ(first.GoOn(), std::vector<std::string>{kClosedBox});
    StartTwice();
    ExpectRecordedOnce();
}

class BothLaunchersAtOneStopTest : public TwoLaunchersTest, public testing::WithParamInterface<Stop> {};

// Two launchers started at once over what a killed one left, each with a runtime folder
// of its own, both to be held at the same stop: one comes there and records, the other
// waits its moment, says another launcher is recording and writes nothing.
TEST_P(BothLaunchersAtOneStopTest, OneRecordsOnceTheOtherWritesNothing)
{
    const Stop stop = GetParam();
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    Launcher one(*this, Meeting::AtStart, stop);
    Launcher other(*this, Meeting::AtStart, stop);
    // The one that comes to its stop says so with a byte; the other, shut out, may end
    // first, before the first has come there on a loaded machine: its pipe only hangs up.
    pollfd ends[2] = {{one.HeldEnd(), POLLIN, 0}, {other.HeldEnd(), POLLIN, 0}};
    std::optional<size_t> holder;
    while (!holder) {
        ASSERT_TRUE(ends[0].fd >= 0 || ends[1].fd >= 0) << "neither came to its stop";
        ASSERT_GT(::poll(ends, 2, HangBound::OneWaitMs()), 0)
            << "waited in vain for either launcher to come to its stop, or to end";
        for (size_t i = 0; i < 2; ++i) {
            if (ends[i].revents & POLLIN)
                holder = i;
            else if (ends[i].revents & (POLLHUP | POLLERR))
                ends[i].fd = -1;  // ended: no more to wait for there
        }
    }
    Launcher& recording = *holder == 0 ? one : other;
    Launcher& shutOut = *holder == 0 ? other : one;
    ASSERT_TRUE(recording.WaitUntilHeld()) << "the first to answer ended without coming to its stop";
    const auto held = Folder(m_install);
    EXPECT_FALSE(shutOut.WaitUntilHeld()) << "both launchers came to the stop";
    EXPECT_EQ(shutOut.GoOn(), std::vector<std::string>{kAnotherLauncherBox});
    EXPECT_EQ(Folder(m_install), held) << "the launcher shut out wrote";
    EXPECT_EQ(recording.GoOn(), std::vector<std::string>{kClosedBox});
    StartTwice();
    ExpectRecordedOnce();
}

INSTANTIATE_TEST_SUITE_P(TwoLaunchers, BothLaunchersAtOneStopTest, testing::ValuesIn(recording_stop::kEveryStop),
                         [](const testing::TestParamInfo<Stop>& info) {
                             return std::string(recording_stop::StopName(info.param));
                         });

}  // namespace
}  // namespace play_road_test::two_launchers
