#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "e2e/Capture.h"
#include "e2e/PlayedWindow.h"
#include "e2e/X11Probe.h"
#include "support/ChildProcess.h"
#include "support/HangBound.h"
#include "support/PrivateDisplay.h"
#include "support/TempFolder.h"

struct SessionRequest;

// The real game in a temporary installation folder of its own, on an X server of the
// test's own: the folder laid out as a player's (windowed 640 x 480 settings, the demo
// content the test asks for, a hand-over request, a level compiled by the installation's
// level compiler), the game started there with its lock folder, display and box answers,
// its window shown and played through PlayedWindow. A game still running when the test
// ends is asked to quit, then killed: nothing is left running.
class GameRun : public ::testing::Test {
protected:
    static constexpr int kWidth = PlayedWindow::kWidth;
    static constexpr int kHeight = PlayedWindow::kHeight;
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // The folder gets Data/<folder> of the build's installation for each of
    // `demoFolders` (with Data.ccf when there are any) and `moreSettings` after the
    // window's.
    explicit GameRun(std::initializer_list<const char*> demoFolders = {}, std::string moreSettings = "")
        : m_demoFolders(demoFolders), m_moreSettings(std::move(moreSettings))
    {
    }

    void SetUp() override;     // skips the test when Xvfb cannot be started
    void TearDown() override;

    // Data/config/Settings.ini: a 640 x 480 window, followed by `more` lines.
    void WriteSettings(const std::string& more = "") const;
    // Data/<folder> for each folder the build's installation has; Data.ccf.
    void CopyDemo(std::initializer_list<const char*> folders) const;
    void CopyArchive() const;
    // The level text compiled into Data/Levels/<name>.map.
    bool CompileLevel(const std::string& name, const std::string& text) const;
    // Data/Profiles/temp.tmp as the launcher writes it; false when it cannot be encoded.
    bool WriteRequest(const SessionRequest& request) const;
    bool WriteRequest(const std::string& file) const;

    // Starts the game in the folder with the test's display, a lock folder of its own,
    // boxes answered "no" and, with m_checkLeaks, the GL driver loaded at its start
    // (support/SanitizerOptions.h), without it no leak report; then `more`, which
    // overrides any of them. Its stderr goes to `stderrFile` in the folder.
    bool StartGame(ChildProcess& game, const Environment& more = {},
                   const std::string& stderrFile = "stderr.txt") const;
    // m_game started on `request`, its window shown and given the keyboard.
    bool Play(const std::string& file, const Environment& more = {});
    bool Play(const SessionRequest& request, const Environment& more = {});
    // Waits for m_game's window and gives it the keyboard.
    bool FocusWindow(int timeoutMs = HangBound::OneWaitMs());

    // Presses `key`, or clicks at a point of the virtual screen, until the game has ended.
    ::testing::AssertionResult PressUntilEnded(const std::string& key, int timeoutMs);
    ::testing::AssertionResult ClickUntilEnded(int virtualX, int virtualY, int timeoutMs);

    // What the window shows and the keys it gets: see PlayedWindow.
    int Xdotool(const std::string& arguments) const { return m_view.Xdotool(arguments); }
    void Hold(const std::string& key, int ms) const { m_view.Hold(key, ms); }
    void Tap(const std::string& key, int ms = 0) const { m_view.Tap(key, ms); }
    void Press(const std::string& key) const { m_view.Press(key); }
    bool Shows(int r, int g, int b, int atLeast) const { return m_view.Shows(r, g, b, atLeast); }
    ::testing::AssertionResult WaitForPixels(int r, int g, int b, int atLeast, int timeoutMs) const
    {
        return m_view.WaitForPixels(r, g, b, atLeast, timeoutMs);
    }
    Capture Grab() const { return m_view.Grab(); }

    // The end-of-session markers present in Data/Profiles.
    std::set<std::string> Markers() const;
    bool Exists(const std::string& relative) const;
    std::string Text(const std::string& relative) const;
    std::string Stderr() const { return Text("stderr.txt"); }
    // The four int32 fields of score.tmp (score, time limit, time left, Wumpets saved),
    // read by the launcher's own reader; empty unless the file is there whole.
    std::vector<int32_t> ScoreFields() const;

    TempFolder m_install;
    PrivateDisplay m_display;
    X11Probe m_x11{m_display.Name().c_str()};
    ChildProcess m_game;
    PlayedWindow m_view{m_display.Name(), m_x11};
    unsigned long m_window = 0;  // m_game's window once focused
    // Mesa's software driver leaks a few bytes per context that has drawn, in code it
    // unloads before the leak report can name it: a game that draws screens runs without
    // the report, and its own code is leak-checked by the unit tests.
    bool m_checkLeaks = false;

private:
    ::testing::AssertionResult Ended(bool ended) const;

    std::vector<const char*> m_demoFolders;
    std::string m_moreSettings;
};
