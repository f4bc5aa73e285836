// The launcher's options page and the game meeting in Settings.ini: the page's own rules
// (the launcher's core, as its window runs them) store the keys, and the real game,
// started on that file, plays with them.
#include "BuildPaths.h"
#include "Handover/SessionRequest.h"
#include "Launcher/LauncherSettings.h"
#include "Launcher/OptionsPageModel.h"
#include "e2e/X11Probe.h"
#include "support/ChildProcess.h"
#include "support/PrivateDisplay.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The hero high above an empty level, facing an exit box 3 units ahead that reaches
// from above it to below where a fall ends: the hero falls, and reaches the box only
// when it moves forward on its way down.
const char* const kLevel =
    "level {\n    name = \"Keys\"\n    level_time = 60\n    lives = 3\n}\n"
    "record Hero {\n    name = \"SuperWumpet\"\n    y = 60\n}\n"
    "record LevelExitTrigger {\n    name = \"Exit\"\n    y = 20\n    z = -5\n    state = 15112\n    width = 6\n"
    "    height = 100\n    depth = 4\n}\n";

class BoundKeysProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (m_display.Name().empty() || !m_x11.Connected())
            GTEST_SKIP() << "Xvfb could not be started";
        fs::create_directories(m_install / "run");
        fs::create_directories(m_install / "Data/Profiles");
        m_install.Write("Data/config/Settings.ini",
                        "[Video]\r\nWidth=640\r\nHeight=480\r\nWindowType=Window\r\n[Sound]\r\nVolume=50\r\n");
        const fs::path demo(GLOWMARSH_INSTALL_DIR);
        fs::copy(demo / "Data/UI", m_install / "Data/UI", fs::copy_options::recursive);
        fs::copy(demo / "Data/Levels", m_install / "Data/Levels", fs::copy_options::recursive);
        fs::copy_file(demo / "Data.ccf", m_install / "Data.ccf");
    }

    bool CompileLevel() const
    {
        m_install.Write("Keys.txt", kLevel);
        const std::string command = std::string(GLOWMARSH_INSTALL_DIR) + "/levelmap compile '" +
                                    (m_install / "Keys.txt").string() + "' '" +
                                    (m_install / "Data/Levels/Keys.map").string() + "' >/dev/null";
        return std::system(command.c_str()) == 0;
    }

    bool Play(const std::string& file)
    {
        SessionRequest request;
        request.sessionFile = file;
        const auto bytes = request.Encode();
        if (!bytes)
            return false;
        m_install.Write("Data/Profiles/temp.tmp", std::string(bytes->begin(), bytes->end()));
        if (!m_game.Start(std::string(GLOWMARSH_INSTALL_DIR) + "/Glowmarsh", m_install.Path().string(),
                          {{"XDG_RUNTIME_DIR", (m_install / "run").string()},
                           {"DISPLAY", m_display.Name()},
                           {"TORV_BOX_ANSWER", "no"},
                           {"ASAN_OPTIONS", "detect_leaks=0"}},
                          (m_install / "stderr.txt").string()))
            return false;
        const auto window = m_x11.WaitForWindow(m_game.Pid(), 30000);
        if (!window)
            return false;
        m_window = *window;
        return Xdotool("windowfocus --sync " + std::to_string(m_window)) == 0;
    }

    int Xdotool(const std::string& arguments) const
    {
        return std::system(("DISPLAY=" + m_display.Name() + " xdotool " + arguments).c_str());
    }
    // Held long enough for a frame to see it.
    void Press(const std::string& key) const
    {
        Xdotool("keydown " + key);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        Xdotool("keyup " + key);
    }
    bool Shows(int r, int g, int b, int atLeast) const { return m_x11.PixelsNear(m_window, r, g, b, 12) >= atLeast; }
    bool WaitForShown(int r, int g, int b, int atLeast, int timeoutMs) const
    {
        return WaitUntil([&] { return Shows(r, g, b, atLeast); }, std::chrono::milliseconds(timeoutMs),
                         std::chrono::milliseconds(100));
    }
    // Presses `key` until the screen of that colour has gone.
    bool PressUntilGone(const std::string& key, int r, int g, int b, int atLeast, int timeoutMs) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Shows(r, g, b, atLeast) && std::chrono::steady_clock::now() < deadline) {
            Press(key);
            WaitUntil([&] { return !Shows(r, g, b, atLeast); }, std::chrono::milliseconds(1750));
        }
        return !Shows(r, g, b, atLeast);
    }
    std::string Text(const std::string& relative) const
    {
        std::ifstream in(m_install / relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder m_install;
    PrivateDisplay m_display;
    X11Probe m_x11{m_display.Name().c_str()};
    ChildProcess m_game;
    unsigned long m_window = 0;
};

// The options page shown (it stores the nine keys it shows: Jump on "Space") and "k"
// typed into Forward. The game then leaves its objectives screen on the space bar, not
// on its own "J", and the hero walks into the exit box while K is held.
TEST_F(BoundKeysProgramTest, TheGameMovesTheHeroOnTheKeyTheOptionsPageStored)
{
    const LauncherSettings settings((m_install / "Data/config/Settings.ini").string());
    OptionsPageModel page(settings, nullptr);
    ASSERT_TRUE(page.Show());
    ASSERT_EQ(page.TypeKey(OptionsPageModel::kForward, "k"), OptionsPageModel::KeyOutcome::Stored);
    const std::string file = Text("Data/config/Settings.ini");
    EXPECT_NE(file.find("Forward=K\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Jump=Space\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("WindowType=Window\r\n"), std::string::npos) << file;

    ASSERT_TRUE(CompileLevel());
    ASSERT_TRUE(Play("Keys.map")) << Text("stderr.txt");
    ASSERT_TRUE(WaitForShown(89, 25, 115, 40000, 30000)) << "objectives screen" << Text("stderr.txt");
    ASSERT_TRUE(PressUntilGone("space", 89, 25, 115, 40000, 30000)) << "the objectives screen left on Space";
    Xdotool("keydown k");
    const bool won = WaitForShown(51, 76, 153, 40000, 30000);  // the win screen's plate
    Xdotool("keyup k");
    ASSERT_TRUE(won) << "the hero never reached the exit box" << Text("stderr.txt");
    std::this_thread::sleep_for(std::chrono::seconds(10));  // the win screen's cursor comes 10 s in
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::optional<int> status;
    while (!status && std::chrono::steady_clock::now() < deadline) {
        Press("space");
        status = m_game.WaitExit(750);
    }
    ASSERT_TRUE(status) << Text("stderr.txt");
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(fs::exists(m_install / "Data/Profiles/vict.tmp"));
}

}  // namespace
