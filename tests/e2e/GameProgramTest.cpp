// Whole-program tests: the real Glowmarsh in a temporary installation folder, on the
// test display, seen the way the launcher and the player see it.
#include "Platform/FileLock.h"
#include "e2e/GameRun.h"
#include "e2e/X11Probe.h"
#include "support/ChildProcess.h"
#include "support/SanitizerOptions.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// 84 bytes as the launcher writes them.
std::string RequestBytes(const std::string& file, int32_t points, const int32_t (&thresholds)[4])
{
    std::string bytes(84, '\0');
    file.copy(bytes.data(), std::min<size_t>(file.size(), 63));
    auto put = [&bytes](size_t offset, int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    };
    put(64, points);
    for (int i = 0; i < 4; ++i)
        put(68 + 4 * i, thresholds[i]);
    return bytes;
}

// Runs that draw no screen are leak-checked; those on the demo's content are not.
class GameProgram : public GameRun {
protected:
    void SetUp() override
    {
        m_checkLeaks = true;
        GameRun::SetUp();
        // A private lock folder for the test's own look at the lock, as for the game's.
        setenv("XDG_RUNTIME_DIR", (m_install / "run").c_str(), 1);
    }

    // The game's single-instance lock, in the test's runtime folder.
    static bool InstanceLockHeld() { return FileLock::IsHeldElsewhere(FileLock::RuntimeLockPath("Glowmarsh")); }
    // The game's lock in its installation's Data/Profiles, which launchers of every
    // runtime folder see.
    bool FolderLockHeld() const { return FileLock::IsHeldElsewhere((m_install / "Data/Profiles/game.lock").string()); }

    bool StartGame(ChildProcess& game, const std::string& boxAnswer = "no")
    {
        return GameRun::StartGame(game, {{"TORV_BOX_ANSWER", boxAnswer}});
    }

    // The demo's timed intro runs 32 s of the game's time: on the test clock's frames
    // of 250 ms that is 129 frames, over in a few seconds however loaded the machine,
    // and still long enough to find the window while it runs.
    bool StartTimedIntro(ChildProcess& game)
    {
        return GameRun::StartGame(game, {{"TORV_BOX_ANSWER", "no"}, {"GLOWMARSH_FRAME_MS", "250"}});
    }

    // The demo's story pages and screens, as the build lays them out.
    void CopyDemoContent()
    {
        m_checkLeaks = false;
        CopyDemo({"UI", "Levels"});
    }
};

TEST_F(GameProgram, WindowedRunWithoutRequestShowsCentredWindowAndEndsWithoutMarker)
{
    ChildProcess game;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(StartGame(game));

    const auto window = m_x11.WaitForWindow(game.Pid(), HangBound::OneWaitMs());
    ASSERT_TRUE(window) << "no window came" << Stderr();
    int screenWidth = 0, screenHeight = 0;
    m_x11.ScreenSize(screenWidth, screenHeight);
    // The window is shown first and centred a moment later.
    X11Probe::Geometry geometry;
    m_view.WaitFor([&] {
        geometry = m_x11.GeometryOf(*window);
        return geometry.x == screenWidth / 2 - 320;
    }, HangBound::OneWaitMs());
    EXPECT_EQ(geometry.width, 640);
    EXPECT_EQ(geometry.height, 480);
    EXPECT_EQ(geometry.x, screenWidth / 2 - 320);
    EXPECT_EQ(geometry.y, screenHeight / 2 - 240);

    const auto status = game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the game did not give up waiting for its request";
    EXPECT_EQ(*status, 0) << Stderr();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(seconds, 2.5);
    EXPECT_TRUE(Markers().empty());
    // Started by hand, the game says what it waited for, and waits once, however the
    // window's focus comes and goes as it starts.
    const std::string waiting = "Glowmarsh: waiting 2.5 s for the launcher's request Data/Profiles/temp.tmp";
    const std::string log = Stderr();
    EXPECT_NE(log.find(waiting), std::string::npos) << log;
    EXPECT_EQ(log.find(waiting), log.rfind(waiting)) << log;
}

// A window size the display cannot give (a garbled Settings.ini) is made to fit the
// display instead of ending the game for want of a pixel format.
TEST_F(GameProgram, AWindowLargerThanTheDisplayIsMadeToFitIt)
{
    m_install.Write("Data/config/Settings.ini", "[Video]\r\nWidth=100000\r\nHeight=300\r\nWindowType=Window\r\n");
    ChildProcess game;
    ASSERT_TRUE(StartGame(game));
    // Generous deadlines: on a loaded machine the sanitizer build's start-up, its title
    // drawn by the software renderer display-wide, its 2.5 s wait for a request and its
    // leak report at the end take far longer than on an idle one.
    const auto window = m_x11.WaitForWindow(game.Pid(), HangBound::OneWaitMs());
    ASSERT_TRUE(window) << "no window came" << Stderr();
    int screenWidth = 0, screenHeight = 0;
    m_x11.ScreenSize(screenWidth, screenHeight);
    const X11Probe::Geometry geometry = m_x11.GeometryOf(*window);
    EXPECT_EQ(geometry.width, screenWidth);
    EXPECT_EQ(geometry.height, 300);
    const auto status = game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(*status, 0) << Stderr();
    EXPECT_EQ(Stderr().find("PixelFormat"), std::string::npos) << Stderr();
    EXPECT_NE(Stderr().find("a window of 100000x300 does not fit the display"), std::string::npos) << Stderr();
}

// The first copy, without a request, holds the lock only for its 2.5 s wait after its
// start-up; on a loaded machine the second copy's own start-up (the sanitizers) takes
// longer than that, and would find the lock free. So the first is held still (SIGSTOP)
// from the moment it has the lock until the second has ended: a stopped process keeps
// its lock, as a running one does.
TEST_F(GameProgram, SecondCopyExitsAtOnceWithoutWindow)
{
    ChildProcess first;
    ASSERT_TRUE(StartGame(first));
    ASSERT_TRUE(m_view.WaitFor([] { return InstanceLockHeld(); }, HangBound::OneWaitMs(), 2)) << Stderr();
    first.Signal(SIGSTOP);
    ASSERT_TRUE(InstanceLockHeld()) << "the first copy let go of its lock" << Stderr();

    ChildProcess second;
    ASSERT_TRUE(GameRun::StartGame(second, {}, "second.txt"));
    // The second copy's whole run is its start-up and the look at the lock.
    const auto status = second.WaitExit(HangBound::OneWaitMs());
    first.Signal(SIGCONT);
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(*status, 1);
    EXPECT_FALSE(m_x11.FindWindow(second.Pid()));
    EXPECT_NE(Text("second.txt").find("Glowmarsh: another copy of the game is running"), std::string::npos)
        << Text("second.txt");

    // The first goes on as if nothing had happened: its window, then its end.
    EXPECT_TRUE(m_x11.WaitForWindow(first.Pid(), HangBound::OneWaitMs())) << Stderr();
    const auto firstStatus = first.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(firstStatus) << "the program never ended" << Stderr();
    EXPECT_EQ(*firstStatus, 0) << Stderr();
}

// The demo's timed intro ends by itself after 32 seconds of its time, as a story: an
// all-zero score.tmp, the volume kept, and the victory marker.
TEST_F(GameProgram, RequestIsConsumedAndVictoryMarkedAfterTheLockIsFree)
{
    WriteSettings("[Sound]\r\nVolume=60\r\n");
    CopyDemoContent();
    m_install.Write("Data/Profiles/temp.tmp", RequestBytes("TimedIntro.bml", 1200, {100, 200, 300, 400}));
    ChildProcess game;
    ASSERT_TRUE(StartTimedIntro(game));
    ASSERT_TRUE(m_x11.WaitForWindow(game.Pid(), HangBound::OneWaitMs())) << Stderr();

    // The game holds both its locks while it plays: the user's own, and the folder's,
    // which the test's name of the game's Data/Profiles sees as a launcher of any other
    // runtime folder would.
    EXPECT_TRUE(InstanceLockHeld());
    EXPECT_TRUE(FolderLockHeld());
    // Watch as the launcher does: neither lock may be free while no marker exists.
    const auto deadline = std::chrono::steady_clock::now() + HangBound::OneWait();
    bool lockFreed = false;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!InstanceLockHeld() || !FolderLockHeld()) {
            lockFreed = true;
            EXPECT_EQ(Markers(), std::set<std::string>{"vict.tmp"}) << "lock free before the marker";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(lockFreed);
    const auto status = game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(*status, 0) << Stderr();
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/temp.tmp"));
    EXPECT_EQ(Markers(), std::set<std::string>{"vict.tmp"});
    EXPECT_EQ(fs::file_size(m_install / "Data/Profiles/vict.tmp"), 0u);
    std::ifstream score(m_install / "Data/Profiles/score.tmp", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(score)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string(16, '\0'));
    std::ifstream settings(m_install / "Data/config/Settings.ini");
    const std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Volume=60"), std::string::npos);
    EXPECT_EQ(Stderr().find("waiting"), std::string::npos) << "the request was there: nothing to wait for";
}

TEST_F(GameProgram, WindowCloseRequestEndsTheRunWithoutMarker)
{
    ChildProcess game;
    ASSERT_TRUE(StartGame(game));
    const auto window = m_x11.WaitForWindow(game.Pid(), HangBound::OneWaitMs());
    ASSERT_TRUE(window) << "no window came" << Stderr();

    m_x11.RequestClose(*window);  // what a window manager's close button sends
    const auto status = game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(*status, 0) << Stderr();
    EXPECT_TRUE(Markers().empty()) << Stderr();
    EXPECT_FALSE(InstanceLockHeld());
    EXPECT_FALSE(FolderLockHeld());
}

// Quit arrives while the game waits for the launcher, and the request comes after it:
// the session starts but the quit ends the run before it can finish, so there is no
// marker. (SIGTERM takes the same road as a closed window and, unlike an X event, is
// in the game's queue the moment it is sent.)
TEST_F(GameProgram, QuitDuringTheRunLeavesNoMarker)
{
    ChildProcess game;
    ASSERT_TRUE(StartGame(game));
    ASSERT_TRUE(m_x11.WaitForWindow(game.Pid(), HangBound::OneWaitMs())) << Stderr();

    game.Signal(SIGTERM);
    m_install.Write("Data/Profiles/temp.tmp", RequestBytes("Level01.map", 0, {1, 2, 3, 4}));

    const auto status = game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(*status, 0) << Stderr();
    EXPECT_TRUE(Markers().empty()) << Stderr();
    EXPECT_FALSE(InstanceLockHeld());
    EXPECT_FALSE(FolderLockHeld());
}

TEST_F(GameProgram, UnwritableMarkerGivesNoMarkerAndNoCrash)
{
    // Running as root, permissions would not stop the game: a folder in the marker's
    // place makes its creation fail the same way.
    fs::create_directories(m_install / "Data/Profiles/vict.tmp");
    CopyDemoContent();
    m_install.Write("Data/Profiles/temp.tmp", RequestBytes("TimedIntro.bml", 0, {1, 2, 3, 4}));
    ChildProcess game;
    ASSERT_TRUE(StartTimedIntro(game));
    const auto status = game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(*status, 0) << Stderr();
    EXPECT_TRUE(fs::is_directory(m_install / "Data/Profiles/vict.tmp"));
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/temp.tmp"));
}

// Where no display can be opened (no DISPLAY, a shell over the network) the window
// library would fall back to a driver that shows nothing and play a whole session
// nobody sees. The game says so and ends at once, with the request left unread.
TEST_F(GameProgram, NoDisplayEndsAtOnceWithTheRequestLeftInPlace)
{
    const std::string request = RequestBytes("Level01.map", 0, {1, 2, 3, 4});
    m_install.Write("Data/Profiles/temp.tmp", request);
    ChildProcess game;
    ASSERT_TRUE(GameRun::StartGame(game, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}));
    const auto status = game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "still running without a display";
    EXPECT_EQ(*status, 2) << Stderr();
    EXPECT_NE(Stderr().find("Glowmarsh: no display to show the game on"), std::string::npos) << Stderr();
    std::ifstream left(m_install / "Data/Profiles/temp.tmp", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(left)), std::istreambuf_iterator<char>()), request);
    EXPECT_TRUE(Markers().empty());
    EXPECT_FALSE(InstanceLockHeld());
    EXPECT_FALSE(FolderLockHeld());
}

// The off-screen driver asked for by name is taken (tests may want it). There the
// fullscreen mode is refused and no box can be shown: the game takes the window,
// says so, and goes on to wait for its request.
TEST_F(GameProgram, UnaskableFullscreenQuestionFallsBackToAWindow)
{
    fs::remove(m_install / "Data/config/Settings.ini");  // the defaults: 640 x 480 fullscreen
    ChildProcess game;
    ASSERT_TRUE(GameRun::StartGame(game, {{"DISPLAY", ""},
                                          {"WAYLAND_DISPLAY", ""},
                                          {"SDL_VIDEODRIVER", "offscreen"},
                                          {"TORV_BOX_ANSWER", ""},  // a real box, which cannot be shown
                                          {"ASAN_OPTIONS", AsanOptionsWithoutLeakReport()}}));
    const auto status = game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(*status, 0) << Stderr();
    const std::string log = Stderr();
    const size_t question = log.find("[Torv Error] The Requested Fullscreen Mode Is");
    const size_t fallback = log.find("Glowmarsh: the fullscreen mode 640x480 is refused and the question could "
                                     "not be shown; the game runs in a window");
    const size_t waiting = log.find("Glowmarsh: waiting 2.5 s for the launcher's request");
    EXPECT_NE(question, std::string::npos) << log;
    EXPECT_NE(fallback, std::string::npos) << log;
    EXPECT_NE(waiting, std::string::npos) << log;
    EXPECT_LT(question, fallback);
    EXPECT_LT(fallback, waiting);
    EXPECT_TRUE(Markers().empty());
}

// Missing, empty or garbled settings give the defaults: 640 x 480 fullscreen. The test
// display offers no such mode, so the game asks whether a window will do.
struct SettingsCase {
    const char* what;
    const char* settings;  // nullptr: no Settings.ini at all
    const char* answer;
    bool windowExpected;
};

void PrintTo(const SettingsCase& c, std::ostream* out)
{
    *out << c.what;
}

class GameProgramSettings : public GameProgram, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(GameProgramSettings, DefaultsAndFullscreenFallback)
{
    const SettingsCase& c = GetParam();
    if (c.settings)
        m_install.Write("Data/config/Settings.ini", c.settings);
    else
        fs::remove(m_install / "Data/config/Settings.ini");

    ChildProcess game;
    ASSERT_TRUE(StartGame(game, c.answer));
    if (c.windowExpected) {
        const auto window = m_x11.WaitForWindow(game.Pid(), HangBound::OneWaitMs());
        ASSERT_TRUE(window) << "no window came" << Stderr();
        const X11Probe::Geometry geometry = m_x11.GeometryOf(*window);
        EXPECT_EQ(geometry.width, 640);
        EXPECT_EQ(geometry.height, 480);
        EXPECT_EQ(geometry.x, 0);
        EXPECT_EQ(geometry.y, 0);
    }
    const auto status = game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(*status, 0) << Stderr();
    EXPECT_NE(Stderr().find("[Torv Error] The Requested Fullscreen Mode Is \nNot Supported"), std::string::npos);
    EXPECT_TRUE(Markers().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, GameProgramSettings,
    ::testing::Values(SettingsCase{"missing", nullptr, "yes", true},
                      SettingsCase{"garbled", "\x01\x02[Vid\xff" "eo\nWidth=abc\nHeight\n==\n", "yes", true},
                      SettingsCase{"empty, and the player declines the window", "", "no", false}),
    [](const auto& info) { return std::string(info.index == 0 ? "Missing" : info.index == 1 ? "Garbled" : "Declined"); });

// The hand-over file may be any length; the game never crashes on it and always consumes
// it. The level it names does not exist, so the session ends at once without a result.
class GameProgramRequestLength : public GameProgram, public ::testing::WithParamInterface<int> {};

TEST_P(GameProgramRequestLength, AnyLengthIsConsumedWithoutCrash)
{
    std::string bytes(static_cast<size_t>(GetParam()), 'A');  // no NUL anywhere
    m_install.Write("Data/Profiles/temp.tmp", bytes);
    ChildProcess game;
    ASSERT_TRUE(StartGame(game));
    const auto status = game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(*status, 0) << Stderr();
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/temp.tmp"));
    EXPECT_TRUE(Markers().empty());
}

INSTANTIATE_TEST_SUITE_P(Lengths, GameProgramRequestLength, ::testing::Values(0, 1, 63, 64, 67, 68, 83, 84, 85, 200));

}  // namespace
