// The viewer's axes a billboard is spanned by: read from the modelview matrix, scale
// taken out, and the square's corners in the order its texture coordinates follow.
#include "torvStatic/View/ViewAxes.h"

#include "GlTestWindow.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

namespace {

void ExpectNear(const Vector3& got, float x, float y, float z)
{
    EXPECT_NEAR(got.x, x, 1e-5f);
    EXPECT_NEAR(got.y, y, 1e-5f);
    EXPECT_NEAR(got.z, z, 1e-5f);
}

}  // namespace

TEST(ViewAxes, CornersRunAnticlockwiseFromTheLowerLeft)
{
    const ViewAxes axes{Vector3(1, 0, 0), Vector3(0, 1, 0)};
    const auto corners = axes.Corners(0.5f);
    ExpectNear(corners[0], -0.5f, -0.5f, 0);
    ExpectNear(corners[1], 0.5f, -0.5f, 0);
    ExpectNear(corners[2], 0.5f, 0.5f, 0);
    ExpectNear(corners[3], -0.5f, 0.5f, 0);
}

// Scale is taken out; a row the matrix flattens to nothing stays zero, not NaN.
TEST(ViewAxes, TheModelviewsRowsNormalised)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no display or GL context";
    struct Case {
        const char* what;
        void (*place)();
        Vector3 right, up;
    };
    const Case cases[] = {
        {"turned to look along +x, scaled",
         [] {
             glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
             glScalef(3.0f, 3.0f, 3.0f);
         },
         Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {"flattened upright", [] { glScalef(2.0f, 0.0f, 1.0f); }, Vector3(1, 0, 0), Vector3(0, 0, 0)},
    };
    gl.Reset();
    glMatrixMode(GL_MODELVIEW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glPushMatrix();
        glLoadIdentity();
        c.place();
        const ViewAxes axes = ViewAxes::FromModelview();
        glPopMatrix();
        ExpectNear(axes.right, c.right.x, c.right.y, c.right.z);
        ExpectNear(axes.up, c.up.x, c.up.y, c.up.z);
    }
}
