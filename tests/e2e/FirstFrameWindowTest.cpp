// What the game's window shows before the game has drawn anything: with no window
// manager, a window that has not yet been drawn into shows whatever lay on the screen
// where it opened, the launcher's page for one. The input probe opens the game's window
// and context the way the shell does and draws nothing of its own.
#include "BuildPaths.h"
#include "e2e/ProbeLog.h"
#include "e2e/X11Probe.h"
#include "support/ChildProcess.h"
#include "support/PrivateDisplay.h"
#include "support/TempFolder.h"
#include "support/HangBound.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

namespace {

// A red window over the whole screen, standing for the launcher's page.
class RedScreen {
public:
    explicit RedScreen(const std::string& displayName) : m_display(XOpenDisplay(displayName.c_str()))
    {
        if (!m_display)
            return;
        const int screen = DefaultScreen(m_display);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = 0xFF0000;  // the test display is 24-bit TrueColor
        m_window = XCreateWindow(m_display, RootWindow(m_display, screen), 0, 0, DisplayWidth(m_display, screen),
                                 DisplayHeight(m_display, screen), 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &attributes);
        XMapWindow(m_display, m_window);
        XClearWindow(m_display, m_window);
        XSync(m_display, False);
    }
    ~RedScreen()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    RedScreen(const RedScreen&) = delete;
    RedScreen& operator=(const RedScreen&) = delete;
    bool Shown() const { return m_display != nullptr; }

private:
    Display* m_display = nullptr;
    Window m_window = 0;
};

TEST(FirstFrameWindow, TheNewWindowShowsBlackNotWhatLayBeneathIt)
{
    const PrivateDisplay display;
    const X11Probe x11(display.Name().c_str());
    if (display.Name().empty() || !x11.Connected())
        GTEST_SKIP() << "Xvfb could not be started";
    const RedScreen red(display.Name());
    ASSERT_TRUE(red.Shown());

    const TempFolder install;
    ChildProcess probe;
    ProbeLog log(install / "input_probe.txt");
    ASSERT_TRUE(probe.Start(INPUT_PROBE, install.Path().string(),
                            {{"DISPLAY", display.Name()}, {"SDL_VIDEODRIVER", "x11"}},
                            (install / "stderr.txt").string()));
    const auto window = x11.WaitForWindow(probe.Pid(), HangBound::OneWaitMs());
    ASSERT_TRUE(window);
    ASSERT_TRUE(log.WaitForLine("ready")) << log.Text();
    const X11Probe::Geometry size = x11.GeometryOf(*window);
    ASSERT_GT(size.width * size.height, 0);
    EXPECT_EQ(x11.PixelsNear(*window, 255, 0, 0, 60), 0) << "the red beneath shows through";
    EXPECT_EQ(x11.PixelsNear(*window, 0, 0, 0, 8), size.width * size.height);
}

}  // namespace
