// The real game on the demo level's road, played with keys sent by xdotool to the
// test's own X server: the hero walks along the straight tiles, stays on them, and the
// gems on its line are gone once it has walked through them.
#include "Handover/SessionRequest.h"
#include "e2e/X11Probe.h"
#include "support/ChildProcess.h"
#include "support/PrivateDisplay.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <utility>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Capture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows from the top
    const uint8_t* At(int x, int y) const { return &rgb[static_cast<size_t>((y * width + x) * 3)]; }
};

// The walkway's sand, lit, shaded or under a shadow: blue well below red, green
// between. The stone edging and the rock beside the walkway are greyer.
bool IsSand(const uint8_t* p)
{
    return p[0] > 40 && p[2] * 100 < p[0] * 62 && p[1] > p[2] && p[0] > p[1];
}

// A gem seen over the walkway: one of the six saturated colours at two thirds cover.
bool IsGem(const uint8_t* p)
{
    const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
    return high > 150 && high - low > 130;
}

class RoadWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (m_display.Name().empty() || !m_x11.Connected())
            GTEST_SKIP() << "Xvfb could not be started";
        if (std::system("command -v xdotool >/dev/null") != 0)
            GTEST_SKIP() << "xdotool is not installed";
        fs::create_directories(m_install / "run");
        fs::create_directories(m_install / "Data/Profiles");
        m_install.Write("Data/config/Settings.ini",
                        "[Video]\r\nWidth=640\r\nHeight=480\r\nWindowType=Window\r\n[Sound]\r\nVolume=0\r\n");
        const fs::path demo(GLOWMARSH_INSTALL_DIR);
        for (const char* folder : {"UI", "Levels", "Models", "Images", "Sound"})
            if (fs::exists(demo / "Data" / folder))
                fs::copy(demo / "Data" / folder, m_install / "Data" / folder, fs::copy_options::recursive);
        fs::copy_file(demo / "Data.ccf", m_install / "Data.ccf");
        // Without its camera file the demo level opens on the road at once, not with its
        // fly-over (which has a test of its own).
        fs::remove(m_install / "Data/Levels/Level01_FlyOver.cam");
    }
    void TearDown() override
    {
        if (m_game.Pid() > 0)
            Xdotool("keydown alt keydown F4 keyup F4 keyup alt");
        m_game.WaitExit(10000);
    }

    bool Play(const std::string& level)
    {
        SessionRequest request;
        request.sessionFile = level;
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

    // Holds a key for `ms`: how long the player keeps it down is the action itself.
    void Hold(const std::string& key, int ms) const
    {
        Xdotool("keydown " + key);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        Xdotool("keyup " + key);
    }

    Capture Grab() const
    {
        Capture capture;
        Display* display = XOpenDisplay(m_display.Name().c_str());
        if (!display)
            return capture;
        if (XImage* image = XGetImage(display, m_window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap)) {
            capture.width = kWidth;
            capture.height = kHeight;
            capture.rgb.resize(static_cast<size_t>(kWidth * kHeight * 3));
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const unsigned long pixel = XGetPixel(image, x, y);
                    uint8_t* out = &capture.rgb[static_cast<size_t>((y * kWidth + x) * 3)];
                    out[0] = static_cast<uint8_t>(pixel >> 16);
                    out[1] = static_cast<uint8_t>(pixel >> 8);
                    out[2] = static_cast<uint8_t>(pixel);
                }
            XDestroyImage(image);
        }
        XCloseDisplay(display);
        return capture;
    }

    // Leaves the capture in the build's screenshots folder, to look at after a run.
    static void Keep(const Capture& capture, const std::string& name)
    {
        const fs::path folder(GLOWMARSH_SCREENSHOT_DIR);
        std::error_code error;
        fs::create_directories(folder, error);
        std::ofstream out(folder / ("road_walk_" + name + ".ppm"), std::ios::binary);
        out << "P6\n" << capture.width << " " << capture.height << "\n255\n";
        out.write(reinterpret_cast<const char*>(capture.rgb.data()), static_cast<std::streamsize>(capture.rgb.size()));
    }

    // Waits until the road in the lower middle of the view holds still: the hero and
    // the camera at rest (the gems spin and bob there, the creatures beside the road
    // wave, but they are small or elsewhere).
    bool AtRest() const
    {
        return WaitUntil([&] {
            const Capture a = Grab();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return PixelsApart(a, Grab(), kWidth / 5, kHeight / 2, kWidth * 4 / 5, kHeight) < 2500;
        }, std::chrono::seconds(15), std::chrono::milliseconds(50));
    }

    static int Count(const Capture& c, int x0, int y0, int x1, int y1, bool (*test)(const uint8_t*))
    {
        int count = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, c.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, c.width); ++x)
                count += test(c.At(x, y)) ? 1 : 0;
        return count;
    }
    // The walkway under and ahead of the camera: the lower half of the view.
    static int SandBelow(const Capture& c) { return Count(c, 0, c.height / 2, c.width, c.height, IsSand); }
    // Gems on the walkway's centre line a few units ahead of the hero, with the camera
    // behind it looking along the road: a narrow strip up the middle of the view, over
    // the rows between the far walkway and the hero's shadow. Gems off the centre line
    // stand beside the strip.
    static int GemsOnTheLineAhead(const Capture& c)
    {
        int count = 0;
        for (int row = c.height * 5 / 16; row < c.height * 19 / 32; ++row) {
            const auto [left, right] = WalkwayEdges(c, row);
            const int middle = (left + right) / 2;
            count += Count(c, middle - 12, row, middle + 12, row + 1, IsGem);
        }
        return count;
    }
    // Where the walkway's two edges cross a row, scanning out from the middle of the
    // view over gems (and over runs of up to 6 other pixels: a gem's edge).
    static std::pair<int, int> WalkwayEdges(const Capture& c, int row)
    {
        const auto edge = [&](int step) {
            int x = c.width / 2, gap = 0, last = x;
            for (; x > 0 && x < c.width - 1 && gap <= 6; x += step) {
                const bool inside = IsSand(c.At(x, row)) || IsGem(c.At(x, row));
                gap = inside ? 0 : gap + 1;
                if (inside)
                    last = x;
            }
            return last;
        };
        return {edge(-1), edge(1)};
    }
    // The camera looks along the road: the walkway runs straight up the middle of the
    // view (its middle at two heights in line, near the view's middle).
    static bool LooksAlongTheRoad(const Capture& c)
    {
        int middles[2] = {};
        int k = 0;
        for (const int row : {c.height * 11 / 32, c.height * 14 / 32}) {
            const auto [left, right] = WalkwayEdges(c, row);
            if (left <= 4 || right >= c.width - 5 || right - left < c.width / 8)
                return false;
            middles[k++] = left + right;
        }
        return std::abs(middles[0] - middles[1]) <= 16 && std::abs(middles[0] - c.width) <= c.width / 6;
    }
    // Pixels of the rectangle (the whole view by default) that differ by more than a
    // little on some channel.
    static size_t PixelsApart(const Capture& a, const Capture& b, int x0 = 0, int y0 = 0, int x1 = kWidth,
                              int y1 = kHeight)
    {
        if (a.width != b.width || a.height != b.height)
            return static_cast<size_t>(kWidth) * kHeight;
        size_t apart = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, a.width); ++x) {
                const uint8_t* p = a.At(x, y);
                const uint8_t* q = b.At(x, y);
                apart += (std::abs(p[0] - q[0]) > 24 || std::abs(p[1] - q[1]) > 24 || std::abs(p[2] - q[2]) > 24)
                             ? 1 : 0;
            }
        return apart;
    }

    std::string Stderr() const
    {
        std::ifstream in(m_install / "stderr.txt");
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

}  // namespace

TEST_F(RoadWalk, HoldingForwardWalksTheHeroAlongTheTilesThroughItsGems)
{
    ASSERT_TRUE(Play("Level01.map")) << Stderr();
    // The objectives screen, then Jump: the level shows the road under the camera.
    ASSERT_TRUE(WaitUntil([&] { return m_x11.PixelsNear(m_window, 89, 25, 115, 12) > 40000; },
                          std::chrono::seconds(30), std::chrono::milliseconds(100)))
        << "objectives screen" << Stderr();
    ASSERT_TRUE(WaitUntil([&] {
        Hold("j", 250);
        return SandBelow(Grab()) > 20000;
    }, std::chrono::seconds(30), std::chrono::milliseconds(500))) << "the road under the camera";
    // The camera glides in behind the hero while the level holds the controls for its
    // first seconds: once the view is at rest, tap Forward until a tap moves it (the
    // walkway's grain slides), a step shorter than the way to the first gem.
    ASSERT_TRUE(AtRest()) << "the camera never came to rest";
    Capture start = Grab();
    ASSERT_TRUE(WaitUntil([&] {
        const Capture before = Grab();
        Hold("w", 120);
        start = Grab();
        return PixelsApart(before, start) > 4000;
    }, std::chrono::seconds(20), std::chrono::milliseconds(200))) << "the controls never came";
    // Then the camera settles behind the hero, looking along the road.
    ASSERT_TRUE(WaitUntil([&] {
        if (!AtRest())
            return false;
        start = Grab();
        Keep(start, "start");
        return LooksAlongTheRoad(start);
    }, std::chrono::seconds(30), std::chrono::milliseconds(100))) << "the camera never settled behind the hero";
    const int gemsBefore = GemsOnTheLineAhead(start);

    Hold("w", 2000);
    ASSERT_TRUE(AtRest());
    const Capture walked = Grab();
    Keep(walked, "walked");
    EXPECT_GT(PixelsApart(start, walked), 20000u) << "the view moved on along the road";
    EXPECT_GT(SandBelow(walked), 20000) << "still on the walkway, not fallen off it";
    EXPECT_FALSE(m_game.WaitExit(0)) << "the session goes on";

    // Turned about, the hero looks back along the line it walked: its gems are gone.
    // Turning runs at 100 degrees a second: most of a half turn at once, then turns
    // left until the walkway shows ahead, and small turns until it lies straight ahead.
    Hold("a", 1500);
    int turnedMs = 1500;  // at most about 230 degrees: never round to the road ahead again
    Capture back;
    ASSERT_TRUE(WaitUntil([&] {
        if (!AtRest())
            return false;
        back = Grab();
        // A turn not seen by the game leaves the walked view: turn again.
        if (PixelsApart(walked, back) < 20000) {
            Hold("a", 1500);
            return false;
        }
        if (LooksAlongTheRoad(back))
            return true;
        const auto [left, right] = WalkwayEdges(back, back.height * 11 / 32);
        const auto [nearLeft, nearRight] = WalkwayEdges(back, back.height * 14 / 32);
        const bool roadAhead = left > 4 && right < back.width - 5 && right - left >= back.width / 8;
        // The road runs off to the side its far middle lies on: turn that way.
        const bool leftwards = !roadAhead || left + right < nearLeft + nearRight;
        const int ms = roadAhead ? 50 : 150;
        if (leftwards && turnedMs + ms > 2300)
            return false;
        turnedMs += leftwards ? ms : -ms;
        Hold(leftwards ? "a" : "d", ms);
        return false;
    }, std::chrono::seconds(60), std::chrono::milliseconds(10))) << "the view never lined up with the road";
    Keep(back, "back");
    const int gemsBehind = GemsOnTheLineAhead(back);
    std::printf("gems on the line ahead: %d at the start, %d looking back\n", gemsBefore, gemsBehind);
    // The hero, once it has a body, stands in both views alike.
    EXPECT_GT(gemsBefore - gemsBehind, 40) << "gems on the line ahead at the start, none on the walked line";
    EXPECT_GT(SandBelow(back), 20000);
}
