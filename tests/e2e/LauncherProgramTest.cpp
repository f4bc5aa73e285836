// The real Launcher program in a temporary installation folder, on the test's own X
// display: one launcher at a time.
#include "e2e/LauncherProgram.h"
#include "e2e/X11Probe.h"
#include "Platform/FileLock.h"
#include "support/PrivateDisplay.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string TextOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LauncherProgram : public testing::Test {
protected:
    void SetUp() override
    {
        if (m_display.Name().empty() || !m_x11.Connected())
            GTEST_FAIL() << "Xvfb did not start within the hang bound";
        // A private lock folder: tests run side by side, each with its own launcher.
        fs::create_directories(m_install / "run");
        fs::create_directories(m_install / "Data/Profiles");
        fs::create_directories(m_install / "Data/Levels");
        setenv("XDG_RUNTIME_DIR", (m_install / "run").c_str(), 1);
    }

    bool Start(ChildProcess& launcher, const std::string& log)
    {
        return StartLauncherProgram(launcher, m_install.Path(), m_display.Name(), m_install / "run", m_install / log);
    }

    PrivateDisplay m_display;
    X11Probe m_x11{m_display.Name().empty() ? nullptr : m_display.Name().c_str()};
    TempFolder m_install;
};

TEST_F(LauncherProgram, ASecondLauncherEndsAtOnceAndLeavesTheFirstAndTheFilesAlone)
{
    ChildProcess first;
    ASSERT_TRUE(Start(first, "first.txt"));
    const std::optional<unsigned long> window = m_x11.WaitForWindow(first.Pid(), HangBound::OneWaitMs());
    ASSERT_TRUE(window) << TextOf(m_install / "first.txt");
    const X11Probe::Geometry geometry = m_x11.GeometryOf(*window);
    EXPECT_EQ(geometry.width, 500);
    EXPECT_EQ(geometry.height, 385);
    // Centred on the screen as it appears.
    int screenWidth = 0, screenHeight = 0;
    m_x11.ScreenSize(screenWidth, screenHeight);
    EXPECT_NEAR(geometry.x, (screenWidth - 500) / 2, 2);
    EXPECT_NEAR(geometry.y, (screenHeight - 385) / 2, 2);
    EXPECT_TRUE(FileLock::IsHeldElsewhere(FileLock::RuntimeLockPath("ZEP Launcher")));

    // What the first one and the game may be working with.
    m_install.Write("Data/Profiles/temp.tmp", "request");
    m_install.Write("Data/Profiles/U.dbf", "players");

    ChildProcess second;
    ASSERT_TRUE(Start(second, "second.txt"));
    const std::optional<int> status = second.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the second launcher is still running";
    EXPECT_EQ(*status, 0);
    EXPECT_NE(TextOf(m_install / "second.txt").find("another launcher is running; its window is brought forward"),
              std::string::npos)
        << TextOf(m_install / "second.txt");
    // The first one has heard the knock.
    EXPECT_TRUE(WaitUntil([&] {
        return TextOf(m_install / "first.txt").find("a second launcher was started; this window comes forward") !=
               std::string::npos;
    }, HangBound::OneWait())) << TextOf(m_install / "first.txt");
    EXPECT_EQ(TextOf(m_install / "Data/Profiles/temp.tmp"), "request");
    EXPECT_EQ(TextOf(m_install / "Data/Profiles/U.dbf"), "players");
    EXPECT_FALSE(first.HasExited());
    EXPECT_TRUE(m_x11.FindWindow(first.Pid()));

    // Closed from the desktop, the first one ends cleanly and lets the lock go.
    m_x11.RequestClose(*window);
    const std::optional<int> firstStatus = first.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(firstStatus) << "the program never ended";
    EXPECT_EQ(*firstStatus, 0);
    EXPECT_FALSE(FileLock::IsHeldElsewhere(FileLock::RuntimeLockPath("ZEP Launcher")));
}

}  // namespace
