// The level view's picture in a real GL context: the lava floor far below the level
// costs the rasteriser only the pixels that nothing opaque covers, and the driver one
// draw.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <memory>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/flow/LevelView.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Torv/torvStatic/View/GlCallCount.h"
#include "Torv/torvStatic/View/GlTestWindow.h"

namespace {

constexpr int32_t kAnyListedType = 1015;  // the manager lists objects of known types only

// A wall right in front of the eye that fills the window in the opaque pass, the way
// the cavern's rock fills most of a level's picture.
class NearWall final : public GameObject {
public:
    void Update(const EngineServices&) override {}
    void Render(const EngineServices&, const Frustum&) override
    {
        if (glIsEnabled(GL_BLEND))
            return;  // drawn once a frame, in the opaque pass
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glBegin(GL_QUADS);
        glVertex3f(-1.0f, -1.0f, 0.5f);
        glVertex3f(1.0f, -1.0f, 0.5f);
        glVertex3f(1.0f, 1.0f, 0.5f);
        glVertex3f(-1.0f, 1.0f, 0.5f);
        glEnd();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
};

class LevelViewDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!gl.Ready())
            GTEST_SKIP() << "no display for a GL context";
        view.AddSessionCamera(harness.Services());
        view.SetUpFog(true);
        view.LoadFloor(harness.Services());  // no picture in the test: an untextured floor
    }
    void TearDown() override
    {
        view.ReleaseFloor(harness.Services());
        view.RemoveSessionCamera(harness.fake.cameras);
    }

    // Samples that pass the depth test in one level frame: floor, projection, objects.
    GLuint FrameFragments()
    {
        gl.Reset();
        glEnable(GL_DEPTH_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_SAMPLES_PASSED, query);
        view.UpdateCamera(harness.Services());
        view.FloorPass(harness.Services(), gl.Width(), gl.Height());
        view.LevelProjection(gl.Width(), gl.Height(), true);
        view.UpdateFrustum(harness.fake.cameras);
        view.ObjectPasses(harness.Services(), harness.manager);
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint fragments = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &fragments);
        glDeleteQueries(1, &query);
        view.DisableFog();
        glDisable(GL_DEPTH_TEST);
        return fragments;
    }

    const GlTestWindow& gl = GlTestWindow::Shared();
    ObjectHarness harness;
    LevelView view;
};

}  // namespace

TEST_F(LevelViewDrawing, TheFloorFillsOnlyWhatNothingOpaqueCovers)
{
    const GLuint window = static_cast<GLuint>(gl.Width() * gl.Height());
    const GLuint open = FrameFragments();
    EXPECT_GT(open, window / 4) << "with nothing in front, the floor shows below the horizon";
    EXPECT_LT(open, window);

    std::unique_ptr<NearWall> wall = std::make_unique<NearWall>();
    wall->SetName("Wall");
    ASSERT_NE(harness.Add(std::move(wall), kAnyListedType), nullptr);
    EXPECT_EQ(FrameFragments(), window) << "the wall's pixels alone: no floor pixel behind it is shaded";
}

TEST_F(LevelViewDrawing, TheFloorIsOneDrawFromArrays)
{
    GlCallCount::Reset();
    const GLuint open = FrameFragments();
    EXPECT_GT(open, 0u);
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kImmediateBegin), 0u) << "no call per corner of its 225 quads";
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kDrawArrays), 1u);
}
