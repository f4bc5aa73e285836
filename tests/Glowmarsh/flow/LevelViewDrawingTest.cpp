// The level view's picture in a real GL context: the lava floor far below the level
// costs the rasteriser only the pixels that nothing opaque covers, and the driver one
// draw.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/flow/LevelView.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Torv/torvStatic/View/GlCallCount.h"
#include "Torv/torvStatic/View/GlQueries.h"
#include "Torv/torvStatic/View/GlTestWindow.h"

namespace {

class LevelViewDrawing : public ::testing::Test {
protected:
    static constexpr int32_t kAnyListedType = 1015;  // the manager lists objects of known types only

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

    // An object that leaves state of its own behind in the opaque pass and reads it back in
    // the blended pass, as objects that set their state once for both passes do.
    class StateReader final : public GameObject {
    public:
        struct Seen {
            GLint depthFunc = 0;
            GLboolean alphaTest = GL_FALSE;
            GLint texture = 0;
            GLfloat red = 0.0f;
            GLint matrixMode = 0;
        };
        void Update(const EngineServices&) override {}
        void Render(const EngineServices&, const Frustum&) override
        {
            if (!glIsEnabled(GL_BLEND)) {
                glDepthFunc(GL_LEQUAL);
                glEnable(GL_ALPHA_TEST);
                glBindTexture(GL_TEXTURE_2D, kTexture);
                glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
                return;
            }
            glGetIntegerv(GL_DEPTH_FUNC, &seen.depthFunc);
            seen.alphaTest = glIsEnabled(GL_ALPHA_TEST);
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &seen.texture);
            GLfloat colour[4] = {};
            glGetFloatv(GL_CURRENT_COLOR, colour);
            seen.red = colour[0];
            glGetIntegerv(GL_MATRIX_MODE, &seen.matrixMode);
        }
        static constexpr GLuint kTexture = 7;
        Seen seen;
    };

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

// The floor is drawn between the two passes inside the passes' own push of the attribute
// stack; it keeps what it changes by hand, since Mesa keeps 2.6 MB for each depth of the
// stack ever reached.
TEST_F(LevelViewDrawing, TheFloorGivesTheBlendedPassTheOpaquePassStateWithOnePush)
{
    std::unique_ptr<StateReader> reader = std::make_unique<StateReader>();
    reader->SetName("Reader");
    StateReader* seen = reader.get();
    ASSERT_NE(harness.Add(std::move(reader), kAnyListedType), nullptr);
    glDepthFunc(GL_LESS);
    GlCallCount::Reset();
    EXPECT_GT(FrameFragments(), 0u) << "the floor was drawn";

    EXPECT_EQ(seen->seen.depthFunc, GL_LEQUAL);
    EXPECT_EQ(seen->seen.alphaTest, GL_TRUE);
    EXPECT_EQ(seen->seen.texture, static_cast<GLint>(StateReader::kTexture));
    EXPECT_FLOAT_EQ(seen->seen.red, 0.25f);
    EXPECT_EQ(seen->seen.matrixMode, GL_MODELVIEW);
    EXPECT_EQ(GlCallCount::DeepestAttribStack(), 1);
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS) << "the passes' push gives back what the objects changed";
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

TEST_F(LevelViewDrawing, TheFloorIsOneDrawFromArrays)
{
    GlCallCount::Reset();
    const GLuint open = FrameFragments();
    EXPECT_GT(open, 0u);
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kImmediateBegin), 0u) << "no call per corner of its 225 quads";
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kDrawArrays), 1u);
}
