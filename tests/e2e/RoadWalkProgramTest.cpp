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
#include <initializer_list>
#include <iterator>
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

// The road's route from the first tile, at the hero's top speed of about 8.1 a second
// reached within a second. A loaded machine's long, uneven frames can make the hero
// slower than that, so each leg ends where a wall stops it or is long enough either
// way: along +z into the curve at z 100, whose far wall stops the hero (held well past
// the 13.5 s the walk takes); a turn left until the road towards +x runs away ahead,
// a little short of its heading so the hero keeps to the walls on the +z side; then
// along +x through the
// straight, the T (its closed side), the straight and the crossroads, where the corner
// posts steer it past, into the level end's exit zone at x 59.4.
constexpr int kToTheBendMs = 24000;
constexpr int kQuarterLeftMs = 800;  // a timed quarter turn, some 10 degrees short
// Towards the crossroads at x 50, stopping short of it: the turn towards -z that
// follows, kept short of a quarter, slides the hero along the straight's -z wall into
// the crossroads' branch there.
constexpr int kTowardsTheCrossroadsMs = 5000;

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
        fs::remove(m_install / "Data/Levels/Level01_FlyOver.cam");  // both demo levels fly it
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
    // Walkway far ahead, over the hero: a box in the middle of the view's upper half.
    static int SandFarAhead(const Capture& c)
    {
        return Count(c, c.width * 2 / 5, c.height * 5 / 16, c.width * 3 / 5, c.height * 7 / 16, IsSand);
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

    // A demo level from the objectives screen to the hero under the player's control:
    // Jump until the road shows under the camera, then, once the camera has glided in
    // and the level has let go of the controls, taps of Forward until one moves the
    // view (a step shorter than the way to the first gem). `moved` is the view after it.
    void StartPlaying(Capture& moved, const std::string& level = "Level01.map")
    {
        ASSERT_TRUE(Play(level)) << Stderr();
        ASSERT_TRUE(WaitUntil([&] { return m_x11.PixelsNear(m_window, 89, 25, 115, 12) > 40000; },
                              std::chrono::seconds(30), std::chrono::milliseconds(100)))
            << "objectives screen" << Stderr();
        ASSERT_TRUE(WaitUntil([&] {
            Hold("j", 250);
            return SandBelow(Grab()) > 20000;
        }, std::chrono::seconds(30), std::chrono::milliseconds(500))) << "the road under the camera";
        ASSERT_TRUE(AtRest()) << "the camera never came to rest";
        ASSERT_TRUE(WaitUntil([&] {
            const Capture before = Grab();
            Hold("w", 120);
            moved = Grab();
            return PixelsApart(before, moved) > 4000;
        }, std::chrono::seconds(20), std::chrono::milliseconds(200))) << "the controls never came";
    }

    // One step of a scripted route: a key held for a time (none: only the wait).
    struct RouteStep {
        const char* key;
        int ms;
        const char* what;
    };
    void Walk(std::initializer_list<RouteStep> route) const
    {
        for (const RouteStep& step : route) {
            if (step.key)
                Hold(step.key, step.ms);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(step.ms));
        }
    }

    // At the curve's far wall, facing it: turns left in short taps until the road
    // towards +x runs away in the middle of the view. Closing on it from the wall's side,
    // the hero stops a little short of the road's heading, facing a little towards +z
    // where the walls it keeps to stand. A machine too loaded for a timed turn (long,
    // uneven frames turn the hero by other amounts) still gets there.
    bool TurnLeftOntoTheRoad()
    {
        return WaitUntil([&] {
            AtRest();
            if (SandFarAhead(Grab()) > kWidth / 5 * (kHeight / 8) / 4)
                return true;
            Hold("a", 80);
            return false;
        }, std::chrono::seconds(120), std::chrono::milliseconds(10));
    }

    bool Ended() { return m_game.WaitExit(0).has_value(); }
    bool Exists(const std::string& relative) const { return fs::exists(m_install / relative); }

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
    Capture start;
    ASSERT_NO_FATAL_FAILURE(StartPlaying(start));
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

namespace {

// The balloon's cloth under the win screen's dimming: its red or yellow stripes, red
// well above blue; the walkway's sand and the decorations' spikes are greyer or bluer.
bool IsCloth(const uint8_t* p)
{
    const int r = p[0], g = p[1], b = p[2];
    if (r < 45 || b * 100 > r * 45)
        return false;
    const bool red = g * 100 < r * 45;
    const bool yellow = g * 100 > r * 60 && b * 100 < g * 30;
    return red || yellow;
}

// The mean row of the cloth seen, and how much of it.
struct ClothSeen {
    int pixels = 0;
    double row = 0.0;
};

ClothSeen Cloth(const Capture& c)
{
    ClothSeen seen;
    double rows = 0.0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (IsCloth(c.At(x, y))) {
                ++seen.pixels;
                rows += y;
            }
    seen.row = seen.pixels > 0 ? rows / seen.pixels : 0.0;
    return seen;
}

// The win screen's plate, (0.2, 0.3, 0.6).
bool IsWinPlate(const uint8_t* p)
{
    return std::abs(p[0] - 51) < 14 && std::abs(p[1] - 76) < 14 && std::abs(p[2] - 153) < 14;
}


}  // namespace

TEST_F(RoadWalk, AScriptedRouteWalksTheRoadToTheBalloonAndWins)
{
    Capture start;
    ASSERT_NO_FATAL_FAILURE(StartPlaying(start, "Level02.map"));
    Walk({{"w", kToTheBendMs, "along the straights into the curve's far wall"}});
    ASSERT_TRUE(TurnLeftOntoTheRoad()) << "the road towards +x never lined up";
    // On along +x until the level end asks the hero to leave: the win screen.
    Xdotool("keydown w");
    const bool won = WaitUntil([&] { return Count(Grab(), 0, 0, kWidth, kHeight, IsWinPlate) > 20000; },
                               std::chrono::seconds(45), std::chrono::milliseconds(100));
    Xdotool("keyup w");
    Keep(Grab(), "route_end");
    ASSERT_TRUE(won) << "the win screen never came" << Stderr();

    // The ending: the hero walked into the basket, the camera swinging round, the
    // balloon rising from 1.25 s. The captures are kept to look at.
    std::vector<ClothSeen> seen;
    for (int shot = 0; shot < 10; ++shot) {
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        const Capture c = Grab();
        Keep(c, "balloon_" + std::to_string(shot));
        seen.push_back(Cloth(c));
    }
    const auto first = std::find_if(seen.begin(), seen.end(), [](const ClothSeen& s) { return s.pixels > 300; });
    ASSERT_NE(first, seen.end()) << "the balloon was never in view";
    const bool rose = std::any_of(first + 1, seen.end(), [&](const ClothSeen& s) {
        return (s.pixels > 300 && s.row < first->row - 20.0) || s.pixels < first->pixels / 10;
    });
    for (const ClothSeen& s : seen)
        std::printf("balloon cloth: %d pixels about row %.0f\n", s.pixels, s.row);
    EXPECT_TRUE(rose) << "the balloon went up the view (or out of it above)";

    // Jump on the win screen ends the session in victory with the level's score.
    ASSERT_TRUE(WaitUntil([&] {
        Hold("j", 100);
        return m_game.WaitExit(650).has_value();
    }, std::chrono::seconds(40), std::chrono::milliseconds(50))) << Stderr();
    EXPECT_TRUE(Exists("Data/Profiles/vict.tmp"));
    EXPECT_TRUE(Exists("Data/Profiles/score.tmp"));
    // Four little-endian int32: the level's score, its time limit, the time left and the
    // Wumpets saved (the demo level asks for none).
    std::ifstream in(m_install / "Data/Profiles/score.tmp", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 16u);
    int32_t fields[4] = {};
    for (size_t at = 0; at < 16; ++at)
        fields[at / 4] = static_cast<int32_t>(static_cast<uint32_t>(fields[at / 4]) |
                                              static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << (8 * (at % 4)));
    EXPECT_GT(fields[0], 0);
    EXPECT_EQ(fields[1], 300000);
    EXPECT_GT(fields[2], 0);
    EXPECT_LT(fields[2], 300000 + 4000) << "the run took some of the time";
    EXPECT_EQ(fields[3], 0);
}

// The heart of the head-up display, bright red, with the lives left on it.
bool IsHeartRed(const uint8_t* p)
{
    return p[0] > 180 && p[1] < 90 && p[2] < 100;
}

// The same road towards the crossroads, then nearly a quarter turn left: along the
// -z wall into the crossroads' branch towards -z, the broken entry. Past its break the hero falls, the death scene takes it and, with
// no points gathered there, the life is lost: the head-up display comes back with one
// life fewer on its heart.
TEST_F(RoadWalk, SteppingOffTheBrokenEntryLosesALife)
{
    Capture start;
    ASSERT_NO_FATAL_FAILURE(StartPlaying(start, "Level02.map"));
    ASSERT_GT(Count(start, 10, 10, 75, 70, IsHeartRed), 300) << "the heart with the lives";
    Walk({{"w", kToTheBendMs, "along the straights into the curve's far wall"}});
    ASSERT_TRUE(TurnLeftOntoTheRoad()) << "the road towards +x never lined up";
    Walk({{"w", kTowardsTheCrossroadsMs, "towards the crossroads"},
          {"a", kQuarterLeftMs, "towards -z and a little +x"},
          {"w", 12000, "along the straight's -z wall into the branch and over the break"}});
    Keep(Grab(), "fallen");
    // The lives' digit on the heart: the same heart, another number.
    Capture after;
    const bool lifeLost = WaitUntil([&] {
        after = Grab();
        return Count(after, 10, 10, 75, 70, IsHeartRed) > 300 && PixelsApart(start, after, 26, 20, 54, 50) > 20;
    }, std::chrono::seconds(70), std::chrono::milliseconds(250));
    Keep(after, "life_lost");
    EXPECT_TRUE(lifeLost) << "the heart never came back with a life fewer" << Stderr();
    EXPECT_FALSE(Ended()) << "a life lost, not the level";
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));
}
