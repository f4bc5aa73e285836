// Drawn through the wide viewport, a perspective scene leaves the pixels the window's own
// viewport leaves, and the viewport and projection come back as they were.
#include "torvStatic/View/WideViewport.h"
#include "Torv/torvStatic/View/GlTestWindow.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Viewport = std::array<GLint, 4>;
using Matrix = std::array<GLfloat, 16>;

Viewport CurrentViewport()
{
    Viewport viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

Matrix CurrentProjection()
{
    Matrix matrix{};
    glGetFloatv(GL_PROJECTION_MATRIX, matrix.data());
    return matrix;
}

void LoadPerspective(const Viewport& viewport, const WideViewport* narrowedBy = nullptr)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (narrowedBy)
        narrowedBy->Narrow();
    gluPerspective(65.0, static_cast<double>(viewport[2]) / viewport[3], 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Triangles past every edge of the window, one of them through the near plane, and a
// small one inside, with the depth test on as in a level's passes.
void DrawScene()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glBegin(GL_TRIANGLES);
    glColor3ub(200, 40, 40);  // past the left, right and bottom edges
    glVertex3f(-9.0f, -6.0f, -5.0f);
    glVertex3f(9.0f, -6.0f, -6.0f);
    glVertex3f(0.3f, 1.2f, -5.5f);
    glColor3ub(40, 200, 60);  // from behind the eye to far away, past the top edge
    glVertex3f(-0.7f, 0.2f, 1.0f);
    glVertex3f(0.9f, 0.4f, -20.0f);
    glVertex3f(-1.5f, 9.0f, -12.0f);
    glColor3ub(50, 60, 220);  // wholly inside
    glVertex3f(-0.4f, -0.3f, -3.0f);
    glVertex3f(0.3f, -0.2f, -3.2f);
    glVertex3f(0.0f, 0.4f, -3.1f);
    glEnd();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glColor3ub(255, 255, 255);
}

// The wide viewport maps every corner to the same point of the window, in other float
// steps: a pixel whose centre lies on a triangle's edge may fall to the other side. A
// viewport one pixel too wide, which shifts the picture by half a pixel, moves some 45
// pixels of this scene.
constexpr size_t kEdgePixelsRoundedApart = 4;

// The viewport's pixels (rows from the bottom: both pictures compared are read alike).
RgbImage ReadViewport(const Viewport& viewport)
{
    RgbImage image{viewport[2], viewport[3], {}};
    image.rgb.resize(static_cast<size_t>(viewport[2]) * static_cast<size_t>(viewport[3]) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    return image;
}

bool Shows(const RgbImage& image, std::array<uint8_t, 3> colour)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y) == colour)
                return true;
    return false;
}

class WideViewportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GlTestWindow::Shared().Ready())
            GTEST_SKIP() << "no display or GL context";
        GlTestWindow::Shared().Reset();
    }
    void TearDown() override { GlTestWindow::Shared().Reset(); }

    // The whole window, and a viewport of odd width and height off its corner: an odd
    // span must still keep its centre where it was.
    static std::vector<Viewport> Viewports()
    {
        return {{0, 0, GlTestWindow::kWidth, GlTestWindow::kHeight},
                {3, 2, GlTestWindow::kWidth - 7, GlTestWindow::kHeight - 5}};
    }
};

TEST_F(WideViewportTest, ASceneDrawsThePixelsOfTheWindowsOwnViewport)
{
    for (const Viewport& viewport : Viewports()) {
        SCOPED_TRACE(testing::Message() << viewport[2] << " x " << viewport[3]);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        LoadPerspective(viewport);
        DrawScene();
        const RgbImage own = ReadViewport(viewport);

        WideViewport wide;
        wide.Open();
        DrawScene();
        wide.Close();
        const RgbImage widened = ReadViewport(viewport);

        EXPECT_LE(PixelsApart(own, widened, 0), kEdgePixelsRoundedApart);
        // The scene's three colours show, so the comparison is of a picture.
        for (const std::array<uint8_t, 3> colour : {std::array<uint8_t, 3>{200, 40, 40}, {40, 200, 60}, {50, 60, 220}})
            EXPECT_TRUE(Shows(own, colour)) << int{colour[0]} << ", " << int{colour[1]} << ", " << int{colour[2]};
    }
}

// The floor loads a projection of its own during the passes: narrowed while the wide
// viewport is open, it draws as it does through the window's viewport.
TEST_F(WideViewportTest, AProjectionLoadedWhileOpenIsNarrowedToo)
{
    const Viewport viewport = Viewports().back();
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    LoadPerspective(viewport);
    DrawScene();
    const RgbImage own = ReadViewport(viewport);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    WideViewport wide;
    wide.Open();
    LoadPerspective(viewport, &wide);
    DrawScene();
    wide.Close();
    EXPECT_LE(PixelsApart(ReadViewport(viewport), own, 0), kEdgePixelsRoundedApart);
}

TEST_F(WideViewportTest, OpenCentresAWiderViewportAndCloseGivesEverythingBack)
{
    const Viewport viewport = Viewports().back();
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    LoadPerspective(viewport);
    const Matrix projection = CurrentProjection();

    WideViewport wide;
    wide.Open();
    wide.Open();  // a second Open changes nothing
    const Viewport open = CurrentViewport();
    EXPECT_GE(open[2], viewport[2] * (WideViewport::kWidening - 1));
    EXPECT_GE(open[3], viewport[3] * (WideViewport::kWidening - 1));
    EXPECT_EQ(2 * open[0] + open[2], 2 * viewport[0] + viewport[2]) << "centre across";
    EXPECT_EQ(2 * open[1] + open[3], 2 * viewport[1] + viewport[3]) << "centre up";
    EXPECT_NE(CurrentProjection(), projection);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    wide.Close();
    EXPECT_FALSE(wide.IsOpen());
    EXPECT_EQ(CurrentViewport(), viewport);
    EXPECT_EQ(CurrentProjection(), projection);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    // Closed, it narrows nothing and gives nothing back.
    wide.Close();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    wide.Narrow();
    EXPECT_EQ(CurrentProjection(), (Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    glMatrixMode(GL_MODELVIEW);
    EXPECT_EQ(CurrentViewport(), viewport);
}

}  // namespace
