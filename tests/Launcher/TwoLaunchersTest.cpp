// One launcher at a time writes Data\Profiles, whatever its user or runtime folder: a
// launcher held at any point of its recording keeps the folder, and a second one over the
// same folder says so and writes nothing, whether it is started then or meets the same
// result at the same moment. The first records once, as alone, and says nothing untrue.
#include "RecordingJournalFixture.h"

#include "support/ChildProcess.h"
#include "support/HangBound.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <limits.h>
#include <poll.h>
#include <sys/inotify.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <thread>

// Its own namespace: the unity batch compiles it beside the other play-road tables.
namespace play_road_test::two_launchers {
namespace {

using namespace recording_journal;
using namespace std::chrono_literals;

// A second launcher's wait for the folder: short, as every row waits it out once.
constexpr std::chrono::milliseconds kShortWait{150};

const std::string kAnotherLauncherBox = std::string("Launcher: ") + launcher_texts::kAnotherLauncherRecording;
// A launcher shut out at its start, then asked to create a player and to play: each says so.
const std::vector<std::string> kShutOutThrice{kAnotherLauncherBox, kAnotherLauncherBox, kAnotherLauncherBox};

// The recording's steps, held at `holdAt` until the test lets them go on: a launcher
// held there as a slow disk or a debugger would hold it, the folder's lock with it.
class HeldSteps final : public RecordingSteps {
public:
    std::optional<Stop> holdAt;
    int heldEnd = -1;  // where a byte says it is held
    int goOnEnd = -1;  // where it waits for a byte to go on

    void Reached(Stop stop) override
    {
        if (stop != holdAt)
            return;
        const char held = 'h';
        char goOn = 0;
        if (::write(heldEnd, &held, 1) != 1 || ::read(goOnEnd, &goOn, 1) < 0)
            ::_exit(2);
    }
};

// A pipe whose ends close with it.
class Pipe {
public:
    Pipe()
    {
        if (::pipe(m_ends) != 0)
            m_ends[0] = m_ends[1] = -1;
    }
    ~Pipe()
    {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int Read() const { return m_ends[0]; }
    int Write() const { return m_ends[1]; }
    void CloseRead() { Close(m_ends[0]); }
    void CloseWrite() { Close(m_ends[1]); }

private:
    static void Close(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int m_ends[2] = {-1, -1};
};

// Whether a byte (or the end) can be read within the hang bound. A wait that runs out
// fails, naming `awaited`: a launcher that hangs is told apart from one that ended.
bool Readable(int fd, const char* awaited)
{
    const int boundMs = HangBound::OneWaitMs();
    pollfd wanted{fd, POLLIN, 0};
    int ready = 0;
    do
        ready = ::poll(&wanted, 1, boundMs);
    while (ready < 0 && errno == EINTR);
    if (ready == 0)
        ADD_FAILURE() << "waited " << boundMs << " ms in vain for " << awaited;
    return ready == 1;
}

// Everything until the writer closes: the boxes a launcher showed, each ended by '\0'.
std::vector<std::string> ReadBoxes(int fd)
{
    std::string heard;
    char chunk[4096];
    ssize_t got = 0;
    while (Readable(fd, "the boxes of a launcher let go on, up to its end") &&
           ((got = ::read(fd, chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR)))
        heard.append(chunk, got > 0 ? static_cast<size_t>(got) : 0);
    std::vector<std::string> boxes;
    for (size_t start = 0; start < heard.size();) {
        const size_t end = heard.find('\0', start);
        boxes.push_back(heard.substr(start, end - start));
        start = end == std::string::npos ? heard.size() : end + 1;
    }
    return boxes;
}

// Every file of Data/Profiles with its bytes.
std::map<std::string, std::vector<uint8_t>> Folder(const InstallationFolder& install)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(install / "Data/Profiles")) {
        const std::string name = "Data/Profiles/" + entry.path().filename().string();
        files[name] = install.Read(name);
    }
    return files;
}

class TwoLaunchersTest : public RecordingJournalTest {
protected:
    // A launcher in a child process, with a runtime folder of its own, that meets the
    // result as `meeting` says and is held at `stop`. Its boxes come back when it ends.
    class Launcher {
    public:
        Launcher(TwoLaunchersTest& test, Meeting meeting, Stop stop)
        {
            // Ended by _exit, no destructor: the folder goes as a kill lets it go.
            m_child.Fork([&] {
                m_held.CloseRead();
                m_goOn.CloseWrite();
                m_said.CloseRead();
                ::setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
                test.m_held.holdAt = stop;
                test.m_held.heldEnd = m_held.Write();
                test.m_held.goOnEnd = m_goOn.Read();
                test.m_folderWait = kShortWait;
                test.Record(meeting);
                for (const std::string& box : test.m_host.boxes)
                    if (::write(m_said.Write(), box.c_str(), box.size() + 1) != static_cast<ssize_t>(box.size() + 1))
                        return 2;
                return testing::Test::HasFailure() ? 1 : 0;
            });
            m_held.CloseWrite();
            m_goOn.CloseRead();
            m_said.CloseWrite();
        }
        ~Launcher() { GoOn(); }
        Launcher(const Launcher&) = delete;
        Launcher& operator=(const Launcher&) = delete;

        // The held end, to wait on: a byte once it is held, the end once it ends unheld.
        int HeldEnd() const { return m_held.Read(); }
        // True once it is held at its stop; false when it ended without coming there.
        bool WaitUntilHeld()
        {
            char held = 0;
            return Readable(m_held.Read(), "a launcher to come to its stop, or to end") &&
                   ::read(m_held.Read(), &held, 1) == 1;
        }
        // Lets it go on from its stop without waiting for it: from a thread of the test's
        // while this one waits elsewhere.
        void LetGoOn() { m_goOn.CloseWrite(); }
        // Lets it go on, and waits until it has ended; its boxes.
        std::vector<std::string> GoOn()
        {
            if (m_child.Pid() <= 0 || m_ended)
                return {};
            m_ended = true;
            LetGoOn();
            std::vector<std::string> boxes = ReadBoxes(m_said.Read());
            const std::optional<int> status = m_child.WaitExit(HangBound::OneWaitMs());
            EXPECT_TRUE(status.has_value()) << "a launcher let go on did not end within the hang bound";
            EXPECT_TRUE(!status || *status == 0) << "the launcher's own checks failed";
            return boxes;
        }

    private:
        TempFolder m_runtime;
        Pipe m_held;
        Pipe m_goOn;
        Pipe m_said;
        ChildProcess m_child;  // killed when the test ends before it does
        bool m_ended = false;
    };

    TwoLaunchersTest()
    {
        m_steps = &m_held;
        m_road = std::make_unique<SessionController>(m_roster, m_host, m_game, m_guids, m_calendar, m_steps);
    }

    // A second launcher in this process, with a runtime folder of its own while it starts.
    struct SecondLauncher {
        explicit SecondLauncher(TwoLaunchersTest& test, std::chrono::milliseconds folderWait = kShortWait)
            : guids(test.m_guids), road(roster, host, test.m_game, guids, test.m_calendar, nullptr, folderWait)
        {
            const char* before = std::getenv("XDG_RUNTIME_DIR");
            const std::string kept = before ? before : "";
            ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
            started = road.StartUp([this] { roster.Load(); });
            before ? ::setenv("XDG_RUNTIME_DIR", kept.c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
        }

        // A player created as the New Game page creates one: the name checked and the
        // player appended holding the folder. Nothing when the folder was not had.
        std::optional<PlayerCreation> Create(std::u32string_view name)
        {
            PlayerCreation created;
            if (!road.HoldingTheFolder([&] { created = roster.Create(name, guids); }))
                return std::nullopt;
            return created;
        }
        // Ticks its watch until it has started another game or stopped watching.
        void TickUntilNextStartOrEnd(const ScriptedGame& game)
        {
            const int starts = game.Starts();
            for (int tick = 0; tick < 20 && game.Starts() == starts && road.InPlay(); ++tick)
                road.OnWatchTick();
            EXPECT_FALSE(game.Starts() == starts && road.InPlay()) << "still watching the same game";
        }
        void PlayOnMissionStatus()
        {
            host.choice.page = LauncherPage::MissionStatus;
            road.OnPlay();
        }

        const TempFolder runtime;
        RecordingHost host;
        PlayerRoster roster;
        GuidSource& guids;  // the first launcher's: the two never make one id twice
        SessionController road;
        bool started = false;
    };

    // A second launcher started here and now while the first holds the folder: its start,
    // a player created, then Play, touch nothing. What it says.
    std::vector<std::string> StartASecondLauncher()
    {
        SecondLauncher second(*this);
        EXPECT_FALSE(second.started);
        EXPECT_EQ(second.roster.Count(), 0u) << "it read the player file";
        EXPECT_FALSE(second.Create(U"Bob").has_value()) << "it created a player";
        second.host.choice.page = LauncherPage::MissionStatus;
        second.road.OnPlay();
        EXPECT_FALSE(second.road.InPlay());
        return second.host.boxes;
    }

    // What the launcher says that meets the result as `meeting` says, alone.
    static std::vector<std::string> SaidAlone(Meeting meeting)
    {
        return meeting == Meeting::Watched ? std::vector<std::string>{} : std::vector<std::string>{kClosedBox};
    }

    HeldSteps m_held;
};

class SecondLauncherAtEachStopTest : public TwoLaunchersTest, public testing::WithParamInterface<StopCase> {};

// The first launcher held at each stop of its recording, met by its watch, at its start
// or at Play: a second launcher started then says another launcher is recording and
// writes nothing, at its start, for a player it creates, nor at Play; so does one open
// since before the first's game, whose start had the folder to itself. Let go, the first
// records once and says what it would say alone; a later start has nothing to do, and
// the open launcher creates its player then.
TEST_P(SecondLauncherAtEachStopTest, SaysAnotherLauncherIsRecordingAndWritesNothing)
{
    const auto [meeting, stop] = GetParam();
    SecondLauncher open(*this);
    ASSERT_TRUE(open.started);
    WinTheFirstLevel(meeting);
    Launcher first(*this, meeting, stop);
    ASSERT_TRUE(first.WaitUntilHeld()) << "the recording never came to this point";
    const auto held = Folder(m_install);
    EXPECT_EQ(StartASecondLauncher(), kShutOutThrice);
    EXPECT_FALSE(open.Create(U"Bob").has_value()) << "the open launcher created a player";
    open.PlayOnMissionStatus();
    EXPECT_FALSE(open.road.InPlay());
    EXPECT_EQ(open.host.boxes, (std::vector<std::string>{kAnotherLauncherBox, kAnotherLauncherBox}));
    EXPECT_EQ(Folder(m_install), held) << "a second launcher wrote";
    EXPECT_EQ(first.GoOn(), SaidAlone(meeting));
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

// Two launchers open on one folder, each with its own table read at its start: what one
// has written since, the other's writes start from, as the files say it then.
class TwoOpenLaunchersTest : public TwoLaunchersTest {
protected:
    // Ann's mission begun on the first launcher, the game quit on its story: she stands on
    // the mission's first record.
    void BeginAnnsMission()
    {
        m_game.script.push_back(GameRun::Ending(SessionOutcome::Quit));
        ChooseNewGame();
        Play();
        TickUntilNextStartOrEnd();
        ASSERT_FALSE(m_road->InPlay());
    }
    // The first launcher plays Ann on from where she stands, through the story, and wins
    // the level after it with `score`; it quits the next one.
    void FirstWinsTheNextLevel(int32_t score)
    {
        m_game.script.push_back(GameRun::Story());
        m_game.script.push_back(GameRun::Won(score));
        m_game.script.push_back(GameRun::Ending(SessionOutcome::Quit));
        PlayOnMissionStatus();
        while (m_road->InPlay())
            TickUntilNextStartOrEnd();
    }
    static int32_t AnnsScoreAfter(const std::vector<ScoreRecord>& scores)
    {
        int32_t sum = 0;
        for (const ScoreRecord& score : scores)
            sum += score.levelScore;
        return sum;
    }
};

// The second presses Play after the first has won a level: it plays the level the file
// holds and carries the mission score the file holds, so both wins count.
TEST_F(TwoOpenLaunchersTest, PlayCarriesTheMissionScoreTheFileHoldsNotTheTablesOld)
{
    BeginAnnsMission();
    SecondLauncher second(*this);
    ASSERT_TRUE(second.started);
    FirstWinsTheNextLevel(560);
    ASSERT_EQ(AnnOnDisk().missionScore, 560);
    ASSERT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));

    m_game.script.push_back(GameRun::Won(560));
    m_game.script.push_back(GameRun::Ending(SessionOutcome::Quit));
    second.PlayOnMissionStatus();
    ASSERT_TRUE(second.road.InPlay());
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Level2.map");
    EXPECT_EQ(m_game.requests.back().carriedPoints, 560);
    while (second.road.InPlay())
        second.TickUntilNextStartOrEnd(m_game);
    EXPECT_TRUE(second.host.boxes.empty());
    EXPECT_EQ(Scores().size(), 2u);
    EXPECT_EQ(AnnOnDisk().missionScore, 1120);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L3"));
    EXPECT_EQ(second.roster.Slot(0)->missionScore, 1120) << "the table did not follow the file";
}

// The first begins a new mission run for Ann; the second, whose table still holds the old
// run, plays on: its win is recorded for the new run, not refused as changed by another.
TEST_F(TwoOpenLaunchersTest, AWinAfterTheOtherBeganANewRunIsRecordedForTheNewRun)
{
    BeginAnnsMission();
    SecondLauncher second(*this);
    ASSERT_TRUE(second.started);
    BeginAnnsMission();  // asked whether to start a new mission: yes
    const RecordId newRun = AnnOnDisk().attemptId;
    ASSERT_NE(second.roster.Slot(0)->attemptId, newRun);

    m_game.script.push_back(GameRun::Story());
    m_game.script.push_back(GameRun::Won(700));
    m_game.script.push_back(GameRun::Ending(SessionOutcome::Quit));
    second.PlayOnMissionStatus();
    while (second.road.InPlay())
        second.TickUntilNextStartOrEnd(m_game);
    EXPECT_TRUE(second.host.boxes.empty());
    EXPECT_FALSE(Exists(kAside)) << "the win was kept aside";
    const std::vector<ScoreRecord> scores = Scores();
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].attemptId, newRun);
    EXPECT_EQ(AnnOnDisk().attemptId, newRun);
    EXPECT_EQ(AnnOnDisk().missionScore, 700);
}

// A name is checked against the file, not the table read at the start: the second cannot
// make a second "Bob", and shows the first's Bob in its lists.
TEST_F(TwoOpenLaunchersTest, ANameTheOtherTookIsInUse)
{
    SecondLauncher second(*this);
    ASSERT_TRUE(second.started);
    PlayerCreation first;
    ASSERT_TRUE(m_road->HoldingTheFolder([&] { first = m_roster.Create(U"Bob", m_guids); }));
    ASSERT_TRUE(first.Created());
    const std::optional<PlayerCreation> again = second.Create(U"Bob");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->problem, NameProblem::InUse);
    std::vector<PlayerRecord> players;
    PlayerStore().Load(players);
    EXPECT_EQ(players.size(), 2u);
    EXPECT_TRUE(second.roster.SlotOfName("Bob").has_value()) << "the table did not follow the file";
    EXPECT_GT(second.host.playersShown, 0) << "the window was not told of the new player";
}

// A recording the first left with its writes made (killed after it marked them) is
// finished by the second at Play; the second then plays on from what it wrote, and the
// next win adds to the score the journal left, not to the table's old one.
TEST_F(TwoOpenLaunchersTest, AJournalFinishedAtPlayKeepsWhatItWrote)
{
    SecondLauncher second(*this);
    ASSERT_TRUE(second.started);
    WinTheFirstLevel(Meeting::AtStart);
    m_steps = &m_faults;  // the next launcher is killed at its stop
    ASSERT_TRUE(RecordAndStopAt(Meeting::AtStart, Stop::WritesMarked));
    ASSERT_EQ(AnnOnDisk().missionScore, kWon.levelScore);

    m_game.script.push_back(GameRun::Won(2000));
    m_game.script.push_back(GameRun::Ending(SessionOutcome::Quit));
    second.PlayOnMissionStatus();
    ASSERT_TRUE(second.road.InPlay());
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Level2.map");
    EXPECT_EQ(second.host.boxes, std::vector<std::string>{kCompletedBox});
    while (second.road.InPlay())
        second.TickUntilNextStartOrEnd(m_game);
    EXPECT_EQ(Scores().size(), 2u);
    EXPECT_EQ(AnnOnDisk().missionScore, kWon.levelScore + 2000);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L3"));
    EXPECT_FALSE(Exists(kJournal));
}

// Two players created at the same moment, the first launcher (another process, its own
// runtime folder) paused inside its hold right after its write: the second, open all
// along, waits for the folder and writes after it, so both players are kept.
TEST_F(TwoLaunchersTest, TwoPlayersCreatedAtOnceAreBothKept)
{
    SecondLauncher second(*this, HangBound::OneWait());
    ASSERT_TRUE(second.started);
    Pipe held;
    Pipe goOn;
    const pid_t child = ::fork();
    if (child == 0) {
        held.CloseRead();
        goOn.CloseWrite();
        SecondLauncher first(*this);
        PlayerCreation cat;
        const bool had = first.road.HoldingTheFolder([&] {
            cat = first.roster.Create(U"Cat", first.guids);
            const char byte = 'h';
            char back = 0;
            if (::write(held.Write(), &byte, 1) != 1 || ::read(goOn.Read(), &back, 1) < 0)
                ::_exit(2);
        });
        ::_exit(had && cat.Created() ? 0 : 1);  // no destructor: the folder goes as a kill lets it go
    }
    held.CloseWrite();
    goOn.CloseRead();
    char byte = 0;
    ASSERT_TRUE(Readable(held.Read(), "the first launcher to make its player") && ::read(held.Read(), &byte, 1) == 1);
    std::atomic<bool> asking{false};
    std::optional<PlayerCreation> dan;
    std::thread creating([&] {
        asking = true;
        dan = second.Create(U"Dan");
    });
    while (!asking)
        std::this_thread::yield();
    goOn.CloseWrite();  // the first goes on, and lets the folder go
    creating.join();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first did not create its player";
    ASSERT_TRUE(dan.has_value()) << "the second gave up waiting for the folder";
    EXPECT_TRUE(dan->Created());
    std::vector<PlayerRecord> players;
    PlayerStore().Load(players);
    std::vector<std::string> names;
    for (const PlayerRecord& player : players)
        names.push_back(player.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Cat", "Dan"}));
}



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
    OpenWatch lockFile(m_install / "Data/Profiles/launcher.lock");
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
