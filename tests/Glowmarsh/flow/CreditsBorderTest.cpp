// The credits' border as the demo ships it, drawn in a real GL context over a lit
// background standing in for the lava floor.
#include "BuildPaths.h"
#include "Glowmarsh/FakeServices.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "torvStatic/View/ScreenMode2D.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

// It frames the picture without hiding it: the lava shows down to the window's bottom
// edge, not only down to a black bar 60 virtual pixels high.
TEST(CreditsBorder, LeavesTheLavaVisibleDownToTheWindowBottom)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no display for a GL context";
    FakeServices fake;
    const std::string file = std::string(GLOWMARSH_INSTALL_DIR) + "/Data/UI/Credits/ZEP_Credits_Border.tfm";
    fake.movies.LoadMovie("ZEP_CREDITS_BORDER", file, fake.textures, fake.sounds, fake.input);
    ASSERT_NE(fake.movies.FindElement("ZEP_CREDITS_BORDER", "CREDITS_BOTTOM"), nullptr) << "not loaded: " << file;
    fake.movies.ShowMovie("ZEP_CREDITS_BORDER");

    gl.Reset();
    glClearColor(0.8f, 0.4f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    SetScreenMode2D(gl.Width(), gl.Height(), -10.0, 10.0);
    fake.movies.Render(gl.Width(), gl.Height(), fake.frameRate, fake.textures, fake.sounds);

    const std::array<uint8_t, 3> lava{204, 102, 26};
    const int bandTop = gl.Height() - 60 * gl.Height() / 600;
    int covered = 0;
    for (int y = bandTop; y < gl.Height() - 1; ++y)
        for (int x = 1; x < gl.Width() - 1; ++x) {
            const std::array<uint8_t, 3> pixel = gl.Pixel(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(pixel[c] - lava[c]) > 2) {
                    ++covered;
                    break;
                }
        }
    EXPECT_EQ(covered, 0) << "pixels of the bottom 60 virtual pixels hidden, inside the frame's edge";
    fake.movies.UnloadAll(fake.textures, fake.sounds);
}

}  // namespace
