// Texman::SaveScreenshot: the frame on screen as the next free numbered PNG.
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "support/TempFolder.h"
#include "torvStatic/Textures/Texman.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Draws a frame of three flat colour regions with OpenGL, has Texman save it, and compares the
// picture read back with one computed in memory. The fixture works inside a temporary folder,
// because the screenshots land relative to the current directory. The tests cover numbering, the
// case where all 256 names are taken, and a folder that cannot be created.
constexpr std::array<uint8_t, 3> kRed = {255, 0, 0};
constexpr std::array<uint8_t, 3> kGreen = {0, 255, 0};
constexpr std::array<uint8_t, 3> kBlue = {0, 0, 255};
constexpr int kBandRows = 12;  // blue across the top

// The precision pads with zeros to four digits, so 7 gives ScreenShot0007.png and 255 gives
// ScreenShot0255.png.
std::string ShotName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "ScreenShot%.4d.png", number);
    return name;
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_window.Ready())
            GTEST_SKIP() << "no X server or GL context for the test";
        m_previous = fs::current_path();
        fs::current_path(m_folder.Path());
        m_window.Reset();
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp; m_previous is then still empty and the
        // directory was never changed.
        if (!m_previous.empty())
            fs::current_path(m_previous);
    }

    // Red on the right, green on the left, a blue band across the top.
    void DrawRegions(bool swapSides = false)
    {
        const int w = GlTestWindow::kWidth, h = GlTestWindow::kHeight;
        glDisable(GL_SCISSOR_TEST);
        glClearColor(swapSides ? 0.0f : 1.0f, swapSides ? 1.0f : 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // glClear obeys the scissor box, so each later clear paints just its own rectangle over
        // the full-window one, and the blue band must come last to cover both sides.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, w / 2, h);
        glClearColor(swapSides ? 1.0f : 0.0f, swapSides ? 0.0f : 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // GL counts rows from the bottom, so the top band starts at h - kBandRows.
        glScissor(0, h - kBandRows, w, kBandRows);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }

    // The same picture as DrawRegions, but with the top row first, so the band is y < kBandRows
    // here. Unswapped, a left pixel gives true != false and is green; swapped, true != true makes
    // it red.
    static RgbImage ExpectedRegions(bool swapSides = false)
    {
        RgbImage image{GlTestWindow::kWidth, GlTestWindow::kHeight, {}};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const bool left = x < image.width / 2;
                const auto& colour = y < kBandRows ? kBlue : ((left != swapSides) ? kGreen : kRed);
                image.rgb.insert(image.rgb.end(), colour.begin(), colour.end());
            }
        return image;
    }

    RgbImage Saved(int number) const
    {
        RgbImage image;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value;
        // after a failed read the caller still gets an image to compare.
        EXPECT_TRUE(ReadImage((m_folder / "ScreenShots" / ShotName(number)).string(), image)) << ShotName(number);
        return image;
    }

    const GlTestWindow& m_window = GlTestWindow::Shared();
    TempFolder m_folder;
    fs::path m_previous;
    Texman m_textures;
};

TEST_F(Screenshot, SavesTheFrameAndNumbersTheNextOneOn)
{
    DrawRegions();
    ASSERT_TRUE(m_textures.SaveScreenshot());
    EXPECT_EQ(PixelsApart(Saved(0), ExpectedRegions(), 2), 0u);

    DrawRegions(true);
    ASSERT_TRUE(m_textures.SaveScreenshot());
    EXPECT_EQ(PixelsApart(Saved(1), ExpectedRegions(true), 2), 0u);
    EXPECT_EQ(PixelsApart(Saved(0), ExpectedRegions(), 2), 0u) << "the first picture is kept";
}

TEST_F(Screenshot, WithEveryNumberTakenTheLastIsWrittenAgain)
{
    fs::create_directories(m_folder / "screenshots");  // the folder in another letter case
    // Fills 0000 to 0255 with text that is no image, so reading the last one back as a picture
    // shows that it was overwritten.
    for (int number = 0; number < 256; ++number)
        std::ofstream(m_folder / "screenshots" / ShotName(number)) << "taken";
    DrawRegions();
    ASSERT_TRUE(m_textures.SaveScreenshot());
    RgbImage last;
    ASSERT_TRUE(ReadImage((m_folder / "screenshots" / ShotName(255)).string(), last));
    EXPECT_EQ(PixelsApart(last, ExpectedRegions(), 2), 0u);
    EXPECT_FALSE(fs::exists(m_folder / "ScreenShots")) << "no second folder";
}

TEST_F(Screenshot, AFolderThatCannotBeMadeIsReportedAndNothingIsSaved)
{
    // A plain file holding the name keeps a directory from being created there.
    std::ofstream(m_folder / "ScreenShots") << "a file where the folder should be";
    DrawRegions();
    testing::internal::CaptureStderr();
    // A failed EXPECT carries on, so the capture begun above is still ended by GetCapturedStderr.
    EXPECT_FALSE(m_textures.SaveScreenshot());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[ERROR] Could not create error ScreenShots directory"), std::string::npos) << log;
}

}  // namespace
