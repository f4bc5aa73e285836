// A movie with a button, a check box and an edit box on the movie stage of a real
// window, driven with xdotool on the test's own display: the hover and pressed looks
// show in the window's pixels, and the stage reports the button's hit text.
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

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

// A solid, hit-testable rectangle; x, y is its lower-left corner (y upwards).
std::string Box(const std::string& name, int x, int y, int w, int h, const char* rgb)
{
    std::istringstream colour(rgb);
    std::string r, g, b;
    colour >> r >> g >> b;
    return "<RECTANGLE2D>\n<NAME>" + name + "</NAME>\n<HITTEST>TRUE</HITTEST>\n<POSX>" + std::to_string(x) +
           "</POSX>\n<POSY>" + std::to_string(y) + "</POSY>\n<WIDTH>" + std::to_string(w) + "</WIDTH>\n<HEIGHT>" +
           std::to_string(h) + "</HEIGHT>\n<FILLSTYLE>FILL_SOLID</FILLSTYLE>\n<FILLCOLOURRED>" + r +
           "</FILLCOLOURRED>\n<FILLCOLOURGREEN>" + g + "</FILLCOLOURGREEN>\n<FILLCOLOURBLUE>" + b +
           "</FILLCOLOURBLUE>\n<EOO>\n</EOO>\n</RECTANGLE2D>\n";
}

std::string Controls()
{
    return "<BUTTON>\n<NAME>OK_BUTTON</NAME>\n<HITTEST>TRUE</HITTEST>\n"
           "<STATEUP>\n" + Box("OK_UP", 100, 400, 200, 80, "0.5 0.5 0.5") + "</STATEUP>\n"
           "<STATEHOVER>\n" + Box("OK_HOVER", 100, 400, 200, 80, "1 1 0") + "</STATEHOVER>\n"
           "<STATEDOWN>\n" + Box("OK_DOWN", 100, 400, 200, 80, "1 0 0") + "</STATEDOWN>\n"
           "<EOO>\n</EOO>\n</BUTTON>\n"
           "<CHECKBOX>\n<NAME>MUSIC_CHECK</NAME>\n<HITTEST>TRUE</HITTEST>\n"
           "<STATEUP>\n" + Box("MUSIC_OFF", 100, 250, 60, 60, "0 0 1") + "</STATEUP>\n"
           "<STATEDOWN>\n" + Box("MUSIC_ON", 100, 250, 60, 60, "0 1 0") + "</STATEDOWN>\n"
           "<EOO>\n</EOO>\n</CHECKBOX>\n"
           "<EDITBOX>\n<NAME>NAME_EDIT</NAME>\n<HITTEST>TRUE</HITTEST>\n<TYPE>ALPHA</TYPE>\n"
           "<TEXT2D>\n<NAME>NAME_TEXT</NAME>\n<HITTEST>TRUE</HITTEST>\n<FONT>Data/UI/Fonts/ZEP_TitleFont</FONT>\n"
           "<TEXT>[Enter Text]</TEXT>\n<POSX>100</POSX>\n<POSY>100</POSY>\n<EOO>\n</EOO>\n</TEXT2D>\n"
           "<EOO>\n</EOO>\n</EDITBOX>\n";
}

// The markup with every line indented by its nesting, as the tag reader needs.
std::string Indented(const std::string& flat)
{
    std::istringstream in(flat);
    std::string out, line;
    int depth = 0;
    while (std::getline(in, line)) {
        const bool closing = line.rfind("</", 0) == 0;
        const bool opening = !closing && line.find("</") == std::string::npos;
        if (closing)
            --depth;
        out += std::string(static_cast<size_t>(std::max(depth, 0)), '\t') + line + "\n";
        if (opening)
            ++depth;
    }
    return out;
}

std::string ProbeMovie()
{
    std::string keyFrames;
    for (int frame : {1, 40})
        keyFrames += "<ANIMKEYFRAME>\n<FRAME>" + std::to_string(frame) + "</FRAME>\n" + Controls() +
                     "<EOO>\n</EOO>\n</ANIMKEYFRAME>\n";
    return Indented("<TORVFLASH>\n<MOVIE>\n<NAME>ZEP_PROBE</NAME>\n<HITTEST>TRUE</HITTEST>\n<ANIMATION>\n"
                    "<HITTEST>TRUE</HITTEST>\n<FRAMECOUNT>40</FRAMECOUNT>\n" +
                    keyFrames + "<EOO>\n</EOO>\n</ANIMATION>\n</MOVIE>\n</TORVFLASH>\n");
}

class MovieControlsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (m_display.Name().empty() || !m_x11.Connected())
            GTEST_FAIL() << "Xvfb did not start within the hang bound";
        if (std::system("command -v xdotool >/dev/null") != 0)
            GTEST_SKIP() << "xdotool is not installed";
        std::filesystem::create_directories(m_install / "Data");
        std::filesystem::copy(std::filesystem::path(GLOWMARSH_INSTALL_DIR) / "Data/UI", m_install / "Data/UI",
                              std::filesystem::copy_options::recursive);
        m_install.Write("Data/UI/Probe.tfm", ProbeMovie());
        ASSERT_TRUE(m_probe.Start(MOVIE_PROBE, m_install.Path().string(),
                                  {{"DISPLAY", m_display.Name()}, {"SDL_VIDEODRIVER", "x11"},
                                   {"ASAN_OPTIONS", AsanOptionsWithoutLeakReport()}},
                                  (m_install / "stderr.txt").string()));
        const auto window = m_x11.WaitForWindow(m_probe.Pid(), HangBound::OneWaitMs());
        ASSERT_TRUE(window) << Log();
        m_window = *window;
        ASSERT_TRUE(WaitFor("ready"));
        ASSERT_EQ(Xdotool("windowfocus --sync " + std::to_string(m_window)), 0);
    }

    void TearDown() override
    {
        if (m_window != 0) {
            Xdotool("keydown Escape");
            m_probe.WaitExit(HangBound::OneWaitMs());
            Xdotool("keyup Escape");
        }
    }

    int Xdotool(const std::string& arguments) const
    {
        return std::system(("DISPLAY=" + m_display.Name() + " xdotool " + arguments).c_str());
    }
    // To a point of the window (x right, y down), placed from the window's position on
    // the screen, which is what the pointer's moves are measured against.
    int MoveTo(int x, int y) const
    {
        const X11Probe::Geometry at = m_x11.GeometryOf(m_window);
        return Xdotool("mousemove --sync " + std::to_string(at.x + x) + " " + std::to_string(at.y + y));
    }

    std::string Log() const { return m_log.Text(); }
    bool WaitFor(const std::string& line) { return m_log.WaitForLine(line); }

    // Waits for a line past those seen that is `prefix` and then each of `letters` one
    // or more times, in their order ("edit: " and "gloW" for "edit: gglooWW").
    bool WaitForRuns(std::string_view prefix, std::string_view letters)
    {
        const auto runs = [&](std::string_view line) {
            if (!line.starts_with(prefix))
                return false;
            line.remove_prefix(prefix.size());
            for (const char letter : letters) {
                if (line.empty() || line.front() != letter)
                    return false;
                line.remove_prefix(std::min(line.size(), line.find_first_not_of(letter)));
            }
            return line.empty();
        };
        const auto matched = [&] {
            std::istringstream lines(Log().substr(m_log.Seen()));
            for (std::string line; std::getline(lines, line);)
                if (runs(line))
                    return true;
            return false;
        };
        if (WaitUntil(matched, HangBound::OneWait()))
            return true;
        ADD_FAILURE() << "no matching line in:\n" << Log();
        return false;
    }

    // The colour of a window pixel (x right, y down), as the screen shows it.
    std::array<int, 3> Pixel(int x, int y) const
    {
        const X11Probe::Geometry at = m_x11.GeometryOf(m_window);
        std::array<int, 3> rgb{-1, -1, -1};
        Display* display = XOpenDisplay(m_display.Name().c_str());
        if (!display)
            return rgb;
        if (XImage* image =
                XGetImage(display, DefaultRootWindow(display), at.x + x, at.y + y, 1, 1, AllPlanes, ZPixmap)) {
            const unsigned long pixel = XGetPixel(image, 0, 0);
            rgb = {int((pixel & image->red_mask) >> 16), int((pixel & image->green_mask) >> 8),
                   int(pixel & image->blue_mask)};
            XDestroyImage(image);
        }
        XCloseDisplay(display);
        return rgb;
    }

    // Whether the pixel comes to look like `expected` (within 2 on each channel); the
    // frame after a change may still be on its way.
    ::testing::AssertionResult Shows(int x, int y, const std::array<int, 3>& expected) const
    {
        std::array<int, 3> seen{};
        const auto looks = [&] {
            seen = Pixel(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(seen[c] - expected[c]) > 2)
                    return false;
            return true;
        };
        if (WaitUntil(looks, HangBound::OneWait()))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << seen[0] << "," << seen[1] << "," << seen[2];
    }

    // The edit box's last reported line ("edit: ..."), empty before the first.
    std::string LastEditLine() const
    {
        const std::string log = Log();
        const size_t at = log.rfind("edit: ");
        return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
    }

    // Keys are read as held, once a frame: a key stays down until the edit box has
    // answered it (a slow frame of a loaded machine could miss a short press), and the
    // next comes after the box's repeat time. A key held past that time may repeat.
    void Key(const std::string& key)
    {
        const std::string before = LastEditLine();
        Xdotool("keydown " + key);
        EXPECT_TRUE(WaitUntil([&] { return LastEditLine() != before; }, HangBound::OneWait()))
            << key << " not taken: " << Log();
        Xdotool("keyup " + key);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }

    PrivateDisplay m_display;
    X11Probe m_x11{m_display.Name().c_str()};
    TempFolder m_install;
    ChildProcess m_probe;
    unsigned long m_window = 0;
    ProbeLog m_log{m_install / "movie_probe.txt"};
};

}  // namespace

TEST_F(MovieControlsWindow, ButtonShowsHoverAndPressedAndReportsItsHitText)
{
    ASSERT_EQ(MoveTo(600, 500), 0);
    EXPECT_TRUE(Shows(200, 160, {128, 128, 128})) << "up: grey";
    ASSERT_EQ(MoveTo(200, 160), 0);
    EXPECT_TRUE(WaitFor("hit: ZEP_PROBE | OK_BUTTON"));
    EXPECT_TRUE(WaitFor("button: 2"));
    EXPECT_TRUE(Shows(200, 160, {255, 255, 0})) << "hover: yellow";
    ASSERT_EQ(Xdotool("mousedown 1"), 0);
    EXPECT_TRUE(WaitFor("button: 3"));
    EXPECT_TRUE(Shows(200, 160, {255, 0, 0})) << "pressed: red";
    ASSERT_EQ(Xdotool("mouseup 1"), 0);
    EXPECT_TRUE(WaitFor("button: 2"));
    ASSERT_EQ(MoveTo(600, 500), 0);
    EXPECT_TRUE(WaitFor("hit: ##!!@@"));
    EXPECT_TRUE(WaitFor("button: 1"));
}

TEST_F(MovieControlsWindow, CheckBoxTogglesOnceAClickAndTheEditBoxTakesTypedLetters)
{
    ASSERT_EQ(MoveTo(130, 320), 0);
    EXPECT_TRUE(Shows(130, 320, {0, 0, 255})) << "unchecked: blue";
    ASSERT_EQ(Xdotool("mousedown 1"), 0);
    EXPECT_TRUE(WaitFor("check: 3"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // held: no second toggle
    ASSERT_EQ(Xdotool("mouseup 1"), 0);
    EXPECT_TRUE(Shows(130, 320, {0, 255, 0})) << "checked: green";
    EXPECT_EQ(Log().find("check: 1", m_log.Seen()), std::string::npos) << Log();

    // On the prompt's first letter, which the caret that replaces the prompt also
    // covers: a button held past the box's click spacing counts as a second click,
    // and the button is held here until the focus shows, which a loaded machine can
    // make longer than that. A second click on the caret keeps the focus; one beside
    // it, where the prompt's later letters were, took it away again.
    ASSERT_EQ(MoveTo(104, 480), 0);
    ASSERT_EQ(Xdotool("mousedown 1"), 0);
    EXPECT_TRUE(WaitFor("edit:  (focused)"));
    ASSERT_EQ(Xdotool("mouseup 1"), 0);
    ASSERT_EQ(MoveTo(600, 560), 0);  // typing goes on wherever the pointer is
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // keys count 165 ms after the click
    for (const char* key : {"g", "l", "o"})
        Key(key);
    Xdotool("keydown shift");
    Key("w");
    Xdotool("keyup shift");
    Key("Return");
    // A held key repeats after 165 ms, which a busy machine may let pass before the
    // key's release arrives; the letters come in order and in their case either way.
    EXPECT_TRUE(WaitForRuns("edit: ", "gloW"));
}
