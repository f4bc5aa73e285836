// The real game shows the title movie while it waits for the launcher's request: its
// window is captured from the test's own X server and compared with the expected
// picture within a tolerance.
#include "e2e/GameRun.h"
#include "BuildPaths.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = PlayedWindow::kWidth;
constexpr int kHeight = PlayedWindow::kHeight;
const std::string kExpected = std::string(GLOWMARSH_SOURCE_DIR) + "/tests/e2e/ZEP_Title_expected.png";

using Rgb = std::vector<uint8_t>;  // kWidth x kHeight x 3, rows from the top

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

class TitleScreen : public GameRun, public ::testing::WithParamInterface<bool> {};  // true: the movie is only in Data.ccf

TEST_P(TitleScreen, GameShowsTheTitleMovieWhileItWaitsForItsRequest)
{
    const Rgb expected = ReadExpected();
    ASSERT_EQ(expected.size(), static_cast<size_t>(kWidth * kHeight * 3)) << "cannot read " << kExpected;

    CopyDemo({"UI"});
    if (GetParam()) {
        fs::remove(m_install / "Data/UI/Common/ZEP_Title.tfm");
        CopyArchive();
    }

    // Mesa's software driver leaks in code it unloads before the leak report can name
    // it; our own code is leak-checked by the unit tests of the movie system.
    ASSERT_TRUE(StartGame(m_game));
    ASSERT_TRUE(m_view.Find(m_game.Pid(), HangBound::OneWaitMs()));  // the sanitizer build's start-up, on a loaded machine

    // The title is drawn once at start-up and stays until the request wait ends: the
    // window may be shown before the movie is loaded, which on a loaded machine (the
    // sanitizers, software GL) takes seconds, so the look goes on until the title shows
    // or the game has ended, with a deadline only a hung game reaches.
    Rgb shot;
    m_view.WaitFor([&] {
        shot = Grab().rgb;
        return (shot.size() == expected.size() && DifferingShare(shot, expected, 48) < 0.01) ||
               m_game.HasExited();
    }, HangBound::OneWaitMs());
    ASSERT_EQ(shot.size(), expected.size()) << "the window could not be captured";
    EXPECT_LT(DifferingShare(shot, expected, 48), 0.01);
    EXPECT_NEAR(Brightness(shot), Brightness(expected), 3.0);
    EXPECT_GT(YellowPixels(shot, 170, 180, 500, 250), 3000) << "the title's letters are drawn";

    const auto status = m_game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(LooseAndArchived, TitleScreen, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "FromTheArchive" : "FromTheLooseFile";
                         });
