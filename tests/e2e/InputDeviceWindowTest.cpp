// Keys and clicks sent with xdotool to a real window on the test's own display reach
// the input device's actions the way the game's shell polls them: through the
// test-only input probe (the game's window, input device and settings in the shell's
// loop, writing each change of what is down), and through the real game, whose
// screenshot key leaves a picture.
#include "BuildPaths.h"
#include "e2e/ProbeLog.h"
#include "e2e/X11Probe.h"
#include "support/ChildProcess.h"
#include "support/SanitizerOptions.h"
#include "support/PrivateDisplay.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

class InputDeviceWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (m_display.Name().empty() || !m_x11.Connected())
            GTEST_FAIL() << "Xvfb did not start within the hang bound";
        if (std::system("command -v xdotool >/dev/null") != 0)
            GTEST_SKIP() << "xdotool is not installed";
        m_install.Write("Data/config/Settings.ini", "[Controls_Keyboard]\r\nForward=NUMP8\r\nJump=Space\r\n");
        // SDL drops a click that it handles within 10 ms of the window taking the focus,
        // as the click that gave the focus. The window has it from the start, so the
        // windowfocus below tells the probe nothing, yet restarts those 10 ms; on a busy
        // machine the probe handles it together with the click that follows. The tests
        // here are about what the input device makes of clicks, so none is dropped.
        ASSERT_TRUE(m_probe.Start(INPUT_PROBE, m_install.Path().string(),
                                  {{"DISPLAY", m_display.Name()},
                                   {"SDL_VIDEODRIVER", "x11"},
                                   {"SDL_MOUSE_FOCUS_CLICKTHROUGH", "1"},
                                   SoftwareGlDriverLoadedAtStart()},
                                  (m_install / "stderr.txt").string()));
        const auto window = m_x11.WaitForWindow(m_probe.Pid(), HangBound::OneWaitMs());
        ASSERT_TRUE(window) << Log();
        m_window = *window;
        ASSERT_TRUE(WaitForLine("ready"));
        ASSERT_EQ(Xdotool("windowfocus --sync " + std::to_string(m_window)), 0);
    }

    int Xdotool(const std::string& arguments) const
    {
        const std::string command = "DISPLAY=" + m_display.Name() + " xdotool " + arguments;
        return std::system(command.c_str());
    }

    std::string Log() const { return m_log.Text(); }
    bool WaitForLine(const std::string& line) { return m_log.WaitForLine(line); }

    PrivateDisplay m_display;
    X11Probe m_x11{m_display.Name().c_str()};
    TempFolder m_install;
    ChildProcess m_probe;
    unsigned long m_window = 0;
    ProbeLog m_log{m_install / "input_probe.txt"};
};

TEST_F(InputDeviceWindow, HeldKeysSetTheirActionsUntilReleased)
{
    ASSERT_EQ(Xdotool("keydown F12"), 0);
    EXPECT_TRUE(WaitForLine("actions: 308 383"));  // screenshot, and F12 itself
    ASSERT_EQ(Xdotool("keyup F12"), 0);
    EXPECT_TRUE(WaitForLine("actions:"));

    ASSERT_EQ(Xdotool("keydown Pause"), 0);
    EXPECT_TRUE(WaitForLine("actions: 304"));
    ASSERT_EQ(Xdotool("keyup Pause"), 0);
    EXPECT_TRUE(WaitForLine("actions:"));

    // Bound from the settings file: the keypad 8 moves forward, Space jumps.
    ASSERT_EQ(Xdotool("keydown KP_8 keydown space"), 0);
    EXPECT_TRUE(WaitForLine("actions: 32 257 263 369"));
    ASSERT_EQ(Xdotool("keyup KP_8 keyup space"), 0);
    EXPECT_TRUE(WaitForLine("actions:"));

    // Keys are read as held, like the game's keyboard: hold Escape until it is seen.
    ASSERT_EQ(Xdotool("keydown Escape"), 0);
    const auto status = m_probe.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << Log();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(WaitForLine("actions: 306"));
}

// A click, down and up at once, is seen by one Poll and gone at the next.
TEST_F(InputDeviceWindow, QuickClickIsSeenOnce)
{
    ASSERT_EQ(Xdotool("mousemove --window " + std::to_string(m_window) + " 100 100 click 1"), 0);
    EXPECT_TRUE(WaitForLine("buttons: 1"));
    EXPECT_TRUE(WaitForLine("buttons:"));
    ASSERT_EQ(Xdotool("keydown Escape"), 0);
    EXPECT_TRUE(m_probe.WaitExit(HangBound::OneWaitMs())) << Log();
}

// A pointer that jumps (a tablet, a touch screen, a remote desktop, a virtual machine,
// xdotool's absolute move) is followed at once: no relative move or click is needed
// before the cursor is where the pointer is.
TEST_F(InputDeviceWindow, CursorFollowsThePointerWhenItJumps)
{
    const X11Probe::Geometry window = m_x11.GeometryOf(m_window);
    for (const auto& [dx, dy] : {std::pair{40, 30}, {300, 200}, {7, 211}}) {
        const int x = window.x + dx, y = window.y + dy;
        SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y));
        ASSERT_EQ(Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y)), 0);
        EXPECT_TRUE(WaitForLine("cursor: " + std::to_string(x) + " " + std::to_string(y)));
    }
    ASSERT_EQ(Xdotool("keydown Escape"), 0);
    EXPECT_TRUE(m_probe.WaitExit(HangBound::OneWaitMs())) << Log();
}

}  // namespace

namespace {

std::string LevelRequest()
{
    std::string bytes(84, '\0');
    std::string("Level01.map").copy(bytes.data(), 11);
    return bytes;
}

// The real game: F12 held in play reaches the input device through the shell's poll,
// and every level frame it is held takes a screenshot. Alt+F4 then ends the session
// without a result.
TEST(GameInput, ScreenshotKeyHeldInPlaySavesPictures)
{
    PrivateDisplay display;
    X11Probe x11(display.Name().c_str());
    if (display.Name().empty() || !x11.Connected())
        GTEST_FAIL() << "Xvfb did not start within the hang bound";
    TempFolder install;
    std::filesystem::create_directories(install / "run");
    std::filesystem::create_directories(install / "Data/Profiles");
    install.Write("Data/config/Settings.ini", "[Video]\r\nWidth=640\r\nHeight=480\r\nWindowType=Window\r\n");
    const std::filesystem::path demo(GLOWMARSH_INSTALL_DIR);
    std::filesystem::copy(demo / "Data/UI", install / "Data/UI", std::filesystem::copy_options::recursive);
    std::filesystem::copy(demo / "Data/Levels", install / "Data/Levels", std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(demo / "Data.ccf", install / "Data.ccf");
    const auto xdotool = [&display](const std::string& arguments) {
        return std::system(("DISPLAY=" + display.Name() + " xdotool " + arguments).c_str());
    };

    ChildProcess game;
    install.Write("Data/Profiles/temp.tmp", LevelRequest());
    // Mesa's software driver leaks a few bytes per context that has drawn, in code it
    // unloads before the leak report can name it.
    ASSERT_TRUE(game.Start(std::string(GLOWMARSH_INSTALL_DIR) + "/Glowmarsh", install.Path().string(),
                           {{"XDG_RUNTIME_DIR", (install / "run").string()},
                            {"DISPLAY", display.Name()},
                            {"TORV_BOX_ANSWER", "no"},
                            {"ASAN_OPTIONS", AsanOptionsWithoutLeakReport()}},
                           (install / "stderr.txt").string()));
    const auto window = x11.WaitForWindow(game.Pid(), HangBound::OneWaitMs());
    ASSERT_TRUE(window);
    ASSERT_EQ(xdotool("windowfocus --sync " + std::to_string(*window)), 0);
    // The level has loaded once its objectives screen shows; Jump leaves it, and is
    // pressed again until it does (a key pressed while the level loads goes unseen).
    const auto shows = [&](int r, int g, int b, int atLeast) {
        return x11.PixelsNear(*window, r, g, b, 12) >= atLeast;
    };
    ASSERT_TRUE(WaitUntil([&] { return shows(89, 25, 115, 40000); }, HangBound::OneWait()))
        << "no objectives screen";  // (0.35, 0.1, 0.45)
    const auto deadline = std::chrono::steady_clock::now() + HangBound::OneWait();
    bool played = false;
    while (!played && std::chrono::steady_clock::now() < deadline) {
        ASSERT_EQ(xdotool("keydown j sleep 0.3 keyup j"), 0);
        played = WaitUntil([&] { return shows(0, 0, 0, 40000); }, std::chrono::milliseconds(1700));
    }
    ASSERT_TRUE(played) << "the objectives screen stays";
    // Every level frame with F12 held takes a picture: held until the first has come,
    // however slowly a loaded machine runs the frames. Alt+F4 likewise until the game
    // has ended.
    ASSERT_EQ(xdotool("keydown F12"), 0);
    const auto firstShot = install / "ScreenShots/ScreenShot0000.png";
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(firstShot); }, HangBound::OneWait()));
    ASSERT_EQ(xdotool("keyup F12"), 0);
    ASSERT_EQ(xdotool("keydown alt keydown F4"), 0);
    const auto status = game.WaitExit(HangBound::OneWaitMs());
    xdotool("keyup F4 keyup alt");
    ASSERT_TRUE(status) << "the program never ended";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(std::filesystem::exists(install / "ScreenShots/ScreenShot0000.png"));
    for (const char* marker : {"vict.tmp", "lose.tmp", "quit.tmp", "tut.tmp"})
        EXPECT_FALSE(std::filesystem::exists(install / "Data/Profiles" / marker)) << marker;
}

}  // namespace
