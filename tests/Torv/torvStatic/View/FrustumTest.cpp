#include "torvStatic/View/Frustum.h"

#include "GlTestWindow.h"
#include "torvStatic/View/Camera.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr Frustum::Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// With identity matrices the view is the cube -1..1 on each axis.
TEST(Frustum, IdentityViewIsTheUnitCube)
{
    Frustum frustum;
    frustum.UpdateFromMatrices(kIdentity, kIdentity);
    const std::array<float, 4> expected[] = {
        {-1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}, {0, 0, -1, 1}, {0, 0, 1, 1},
    };
    for (int p = 0; p < Frustum::kPlaneCount; ++p) {
        SCOPED_TRACE(p);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(frustum.GetPlane(static_cast<Frustum::Plane>(p))[i], expected[p][i]);
    }
}

TEST(Frustum, SpheresInsideOutsideAndTouchingEachPlane)
{
    struct Case {
        const char* what;
        float x, y, z, radius;
        bool visible;
    };
    const Case cases[] = {
        {"centre", 0, 0, 0, 0.1f, true},
        {"far right", 3, 0, 0, 1, false},
        {"overlapping the right plane", 1.5f, 0, 0, 0.6f, true},
        {"touching right from outside", 2, 0, 0, 1, false},
        {"touching left from outside", -2, 0, 0, 1, false},
        {"touching bottom from outside", 0, -1.5f, 0, 0.5f, false},
        {"touching top from outside", 0, 1.25f, 0, 0.25f, false},
        {"touching far from outside", 0, 0, 3, 2, false},
        {"touching near from outside", 0, 0, -3, 2, false},
        {"just inside the touch", 2, 0, 0, 1.001f, true},
        {"zero radius on the plane", 1, 0, 0, 0, false},
        {"big sphere far away", 50, 50, 50, 100, true},
    };
    Frustum frustum;
    frustum.UpdateFromMatrices(kIdentity, kIdentity);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frustum.IsSphereVisible(c.x, c.y, c.z, c.radius), c.visible);
    }
}

// A camera at the origin looking down -z with a 90 degree perspective (near 1, far
// 100), moved 10 units back: planes come out normalised in world space.
TEST(Frustum, PerspectiveViewPlanesAreNormalisedInWorldSpace)
{
    const float n = 1, f = 100;
    const Frustum::Matrix projection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -(f + n) / (f - n), -1,
                                        0, 0, -2 * f * n / (f - n), 0};
    Frustum::Matrix modelview = kIdentity;
    modelview[14] = -10;  // world z = 10 is in front of the camera by 0
    Frustum frustum;
    frustum.UpdateFromMatrices(projection, modelview);
    for (int p = 0; p < Frustum::kPlaneCount; ++p) {
        const auto& plane = frustum.GetPlane(static_cast<Frustum::Plane>(p));
        EXPECT_NEAR(std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(frustum.IsSphereVisible(0, 0, 0, 0.5f));    // 10 in front
    EXPECT_FALSE(frustum.IsSphereVisible(0, 0, 20, 0.5f));  // behind the camera
    EXPECT_FALSE(frustum.IsSphereVisible(0, 0, -95, 1));    // beyond far (at -90)
    EXPECT_TRUE(frustum.IsSphereVisible(0, 0, -89, 1));
    EXPECT_FALSE(frustum.IsSphereVisible(12, 0, 0, 1));     // outside the 45 degree side
    EXPECT_TRUE(frustum.IsSphereVisible(9, 0, 0, 1));
    EXPECT_NEAR(frustum.GetPlane(Frustum::kNear)[3], 9.0f, 1e-4f);  // -z + 9 >= 0: 1 unit in front of the eye
}

TEST(Frustum, CopiesCarryThePlanesAndTheCameraVectors)
{
    Frustum frustum;
    frustum.SetEye(Vector3(1, 2, 3));
    frustum.SetTarget(Vector3(4, 5, 6));
    frustum.SetStep(Vector3(0, 0, -1));
    frustum.UpdateFromMatrices(kIdentity, kIdentity);
    const Frustum copy = frustum;
    EXPECT_FALSE(copy.IsSphereVisible(3, 0, 0, 1));
    EXPECT_EQ(copy.GetEye().y, 2.0f);
    EXPECT_EQ(copy.GetTarget().z, 6.0f);
    EXPECT_EQ(copy.GetStep().z, -1.0f);
}

// The level frame's order: apply the camera, then take the planes from OpenGL.
TEST(Frustum, UpdateReadsTheViewTheCameraApplied)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no display or GL context";
    gl.Reset();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1.5, 1.5, -1.5, 1.5, 1.5, 95.0);
    glMatrixMode(GL_MODELVIEW);
    Camera camera;
    camera.SetEyeXYZ(0.0f, 2.0f, 15.0f);
    camera.SetTargetXYZ(0.0f, 2.0f, 0.0f);
    camera.SetUpXYZ(0.0f, 1.0f, 0.0f);
    camera.Apply();

    Frustum frustum;
    frustum.Update();
    EXPECT_TRUE(frustum.IsSphereVisible(0.0f, 2.0f, 0.0f, 1.0f));     // straight ahead
    EXPECT_FALSE(frustum.IsSphereVisible(0.0f, 2.0f, 20.0f, 1.0f));   // behind the eye
    EXPECT_FALSE(frustum.IsSphereVisible(0.0f, 2.0f, -85.0f, 1.0f));  // past the far plane
    EXPECT_FALSE(frustum.IsSphereVisible(40.0f, 2.0f, 0.0f, 1.0f));   // off to the right
    EXPECT_NEAR(frustum.GetPlane(Frustum::kNear)[2], -1.0f, 1e-5f);  // facing down -z
}

}  // namespace
