// The real game shows the title movie while it waits for the launcher's request: its
// window is captured from the test's own X server and compared with the expected
// picture within a tolerance.
#include "BuildPaths.h"
#include "e2e/X11Probe.h"
#include "support/ChildProcess.h"
#include "support/PrivateDisplay.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
const std::string kGame = std::string(GLOWMARSH_INSTALL_DIR) + "/Glowmarsh";
const std::string kExpected = std::string(GLOWMARSH_SOURCE_DIR) + "/tests/e2e/ZEP_Title_expected.png";

using Rgb = std::vector<uint8_t>;  // kWidth x kHeight x 3, rows from the top

// The window's pixels as the X server holds them; empty when it cannot be read.
Rgb Capture(const char* displayName, unsigned long window)
{
    Display* display = XOpenDisplay(displayName);
    if (!display)
        return {};
    Rgb pixels;
    XImage* image = XGetImage(display, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (image) {
        pixels.reserve(kWidth * kHeight * 3);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                pixels.push_back(static_cast<uint8_t>((pixel & image->red_mask) >> 16));
                pixels.push_back(static_cast<uint8_t>((pixel & image->green_mask) >> 8));
                pixels.push_back(static_cast<uint8_t>(pixel & image->blue_mask));
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

// The expected picture, decoded by ImageMagick into raw RGB.
Rgb ReadExpected()
{
    const std::string command = "convert '" + kExpected + "' -depth 8 rgb:-";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {};
    Rgb pixels(kWidth * kHeight * 3);
    const size_t read = std::fread(pixels.data(), 1, pixels.size(), pipe);
    pclose(pipe);
    if (read != pixels.size())
        pixels.clear();
    return pixels;
}

double Brightness(const Rgb& pixels)
{
    double sum = 0;
    for (uint8_t value : pixels)
        sum += value;
    return pixels.empty() ? 0 : sum / static_cast<double>(pixels.size());
}

// Share of pixels whose largest channel difference is above `tolerance`.
double DifferingShare(const Rgb& a, const Rgb& b, int tolerance)
{
    size_t differing = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
        differing += worst > tolerance ? 1 : 0;
    }
    return static_cast<double>(differing) / static_cast<double>(a.size() / 3);
}

// Bright yellow pixels, the title's letters, inside a box of the window.
int YellowPixels(const Rgb& pixels, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 3];
            count += (p[0] > 200 && p[1] > 180 && p[2] < 150) ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

class TitleScreen : public ::testing::TestWithParam<bool> {};  // true: the movie is only in Data.ccf

TEST_P(TitleScreen, GameShowsTheTitleMovieWhileItWaitsForItsRequest)
{
    PrivateDisplay display;
    X11Probe x11(display.Name().c_str());
    if (display.Name().empty() || !x11.Connected())
        GTEST_SKIP() << "Xvfb could not be started";
    const Rgb expected = ReadExpected();
    ASSERT_EQ(expected.size(), static_cast<size_t>(kWidth * kHeight * 3)) << "cannot read " << kExpected;

    TempFolder install;
    fs::create_directories(install / "run");
    fs::create_directories(install / "Data/Profiles");
    install.Write("Data/config/Settings.ini", "[Video]\r\nWidth=640\r\nHeight=480\r\nWindowType=Window\r\n");
    fs::copy(fs::path(GLOWMARSH_INSTALL_DIR) / "Data/UI", install / "Data/UI", fs::copy_options::recursive);
    if (GetParam()) {
        fs::remove(install / "Data/UI/Common/ZEP_Title.tfm");
        fs::copy_file(fs::path(GLOWMARSH_INSTALL_DIR) / "Data.ccf", install / "Data.ccf");
    }

    ChildProcess game;
    // Mesa's software driver leaks a few bytes per context that has drawn, in code it
    // unloads before the leak report can name it; our own code is leak-checked by the
    // unit tests of the movie system.
    ASSERT_TRUE(game.Start(kGame, install.Path().string(),
                           {{"XDG_RUNTIME_DIR", (install / "run").string()},
                            {"DISPLAY", display.Name()},
                            {"TORV_BOX_ANSWER", "no"},
                            {"ASAN_OPTIONS", "detect_leaks=0"}},
                           (install / "stderr.txt").string()));
    const auto window = x11.WaitForWindow(game.Pid(), 30000);
    ASSERT_TRUE(window);

    // The title is drawn once at start-up and stays until the request wait ends.
    Rgb shot;
    for (int i = 0; i < 100; ++i) {
        shot = Capture(display.Name().c_str(), *window);
        if (shot.size() == expected.size() && DifferingShare(shot, expected, 48) < 0.01)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(shot.size(), expected.size()) << "the window could not be captured";
    EXPECT_LT(DifferingShare(shot, expected, 48), 0.01);
    EXPECT_NEAR(Brightness(shot), Brightness(expected), 3.0);
    EXPECT_GT(YellowPixels(shot, 170, 180, 500, 250), 3000) << "the title's letters are drawn";

    const auto status = game.WaitExit(30000);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(LooseAndArchived, TitleScreen, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "FromTheArchive" : "FromTheLooseFile";
                         });
