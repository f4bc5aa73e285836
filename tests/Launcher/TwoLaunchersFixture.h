#pragma once
// Two launchers over one Data\Profiles, each with a runtime folder of its own: the first
// (this test's play road, held at a stop of its recording while the test works beside it,
// or one in a child process held there by pipes where the test must run while it stays
// held), and a second one in this process, started or open beside it.
#include "RecordingJournalFixture.h"

#include "support/ChildProcess.h"
#include "support/HangBound.h"
#include "support/ScopedRuntimeFolder.h"
#include "support/TempFolder.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace play_road_test::two_launchers {

using namespace recording_journal;

// A second launcher's wait for the folder: short, as every row waits it out once.
inline constexpr std::chrono::milliseconds kShortWait{150};

inline const std::string kAnotherLauncherBox = std::string("Launcher: ") + launcher_texts::kAnotherLauncherRecording;
// A launcher shut out at its start, then asked to create a player and to play: each says so.
inline const std::vector<std::string> kShutOutThrice{kAnotherLauncherBox, kAnotherLauncherBox, kAnotherLauncherBox};

// The recording's steps, held at `holdAt` until the test lets them go on: a launcher
// held there as a slow disk or a debugger would hold it, the folder's lock with it.
class HeldSteps final : public RecordingSteps {
public:
    std::optional<Stop> holdAt;
    // In this process: runs once at the stop, the launcher held on the stack meanwhile.
    std::function<void()> whileHeld;
    // In a child process instead:
    int heldEnd = -1;  // where a byte says it is held
    int goOnEnd = -1;  // where it waits for a byte to go on

    void Reached(Stop stop) override
    {
        if (stop != holdAt)
            return;
        if (whileHeld) {
            holdAt.reset();
            std::exchange(whileHeld, nullptr)();
            return;
        }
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
inline bool Readable(int fd, const char* awaited)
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
inline std::vector<std::string> ReadBoxes(int fd)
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
inline std::map<std::string, std::vector<uint8_t>> Folder(const InstallationFolder& install)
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
    // For a test that must run on while it stays held (a wait it lets go from a thread,
    // two launchers racing to one stop); RecordHeldAt holds it in this process otherwise.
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

    // The first launcher in this process, with a runtime folder of its own, meets the
    // result as `meeting` says and is held at `stop` while `whileHeld` runs, then goes on
    // to its end. What it said; nothing where it never came to its stop.
    std::optional<std::vector<std::string>> RecordHeldAt(Meeting meeting, Stop stop,
                                                         const std::function<void()>& whileHeld)
    {
        bool held = false;
        m_held.holdAt = stop;
        m_held.whileHeld = [&] {
            held = true;
            whileHeld();
        };
        const std::chrono::milliseconds folderWait = std::exchange(m_folderWait, kShortWait);
        {
            const ScopedRuntimeFolder ownRuntime;
            Record(meeting);
        }
        m_folderWait = folderWait;
        m_held.holdAt.reset();
        m_held.whileHeld = nullptr;
        if (!held)
            return std::nullopt;
        return m_host.boxes;
    }

    // A second launcher in this process, with a runtime folder of its own while it starts.
    struct SecondLauncher {
        explicit SecondLauncher(TwoLaunchersTest& test, std::chrono::milliseconds folderWait = kShortWait)
            : guids(test.m_guids), road(roster, host, test.m_game, guids, test.m_calendar, nullptr, folderWait)
        {
            const char* before = std::getenv("XDG_RUNTIME_DIR");
            const std::string kept = before ? before : "";
            ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
            started = road.StartUp([this](WriteGate&) { roster.Load(); });
            before ? ::setenv("XDG_RUNTIME_DIR", kept.c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
        }

        // A player created as the New Game page creates one: the name checked and the
        // player appended holding the folder. Nothing when the folder was not had.
        std::optional<PlayerCreation> Create(std::u32string_view name)
        {
            PlayerCreation created;
            if (!road.HoldTheFolder([&](WriteGate& gate) { created = roster.Create(name, guids, gate); }))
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

}  // namespace play_road_test::two_launchers
