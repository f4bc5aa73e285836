// The state a keeper holds comes back as it was, whatever the drawing in its
// scope changed, and nothing it was not asked to keep is touched.
#include "torvStatic/View/GlStateKeeper.h"
#include "Torv/torvStatic/View/GlCallCount.h"
#include "Torv/torvStatic/View/GlTestWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

namespace {

using Value = GlStateKeeper::Value;

// Everything a keeper can hold, read from OpenGL, so one comparison checks it all.
struct State {
    // The defaults stand for switched off or zero, so the settings below name only the pieces that
    // differ from that.
    bool blend = false, alphaTest = false, fog = false;
    GLint depthFunc = 0, depthMask = 0, texEnv = 0, texture = 0, matrixMode = 0;
    std::array<GLint, 4> colourMask{}, viewport{};
    std::array<GLfloat, 4> colour{};
    // The default comparison covers every member, so a piece added here is compared at once, but
    // it must also be filled in Read and sent in Apply.
    bool operator==(const State&) const = default;

    // Asks OpenGL for each piece and keeps no copy of what was sent, so a comparison shows the
    // state really in force.
    static State Read()
    {
        State s;
        s.blend = glIsEnabled(GL_BLEND);
        s.alphaTest = glIsEnabled(GL_ALPHA_TEST);
        s.fog = glIsEnabled(GL_FOG);
        glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
        glGetIntegerv(GL_DEPTH_WRITEMASK, &s.depthMask);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.texEnv);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetIntegerv(GL_COLOR_WRITEMASK, s.colourMask.data());
        glGetIntegerv(GL_VIEWPORT, s.viewport.data());
        glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
        return s;
    }
};

// Sends every piece of a state to OpenGL.
void Apply(const State& s)
{
    const auto toggle = [](GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); };
    toggle(GL_BLEND, s.blend);
    toggle(GL_ALPHA_TEST, s.alphaTest);
    toggle(GL_FOG, s.fog);
    glDepthFunc(static_cast<GLenum>(s.depthFunc));
    glDepthMask(s.depthMask ? GL_TRUE : GL_FALSE);
    glColorMask(s.colourMask[0] ? GL_TRUE : GL_FALSE, s.colourMask[1] ? GL_TRUE : GL_FALSE,
                s.colourMask[2] ? GL_TRUE : GL_FALSE, s.colourMask[3] ? GL_TRUE : GL_FALSE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, s.texEnv);
    // In this OpenGL, binding a name not used before creates the texture, so the 5 and 9 below
    // need no glGenTextures.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(s.texture));
    glColor4fv(s.colour.data());
    glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    glMatrixMode(static_cast<GLenum>(s.matrixMode));
}

// One setting of every piece, another that differs from it in every piece, and the
// one the other tests expect to find.
const State kFirst{.blend = true,
                   .fog = true,
                   .depthFunc = GL_LEQUAL,
                   .depthMask = GL_FALSE,
                   .texEnv = GL_REPLACE,
                   .texture = 5,
                   .matrixMode = GL_TEXTURE,
                   .colourMask = {GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE},
                   .viewport = {3, 4, 50, 60},
                   .colour = {0.25f, 0.5f, 0.75f, 0.125f}};
// Blending and fog are left out and so are off, the opposite of the first setting, while the alpha
// test is on. The colour mask is flipped in all four channels.
const State kSecond{.alphaTest = true,
                    .depthFunc = GL_GREATER,
                    .depthMask = GL_TRUE,
                    .texEnv = GL_MODULATE,
                    .texture = 9,
                    .matrixMode = GL_PROJECTION,
                    .colourMask = {GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE},
                    .viewport = {0, 0, 20, 30},
                    .colour = {1.0f, 0.0f, 1.0f, 1.0f}};

// A function and not a constant, because the viewport takes its size from the window at run time.
// Blending, alpha test, fog and the bound texture are left at off and zero.
State Usual()
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    return {.depthFunc = GL_LESS,
            .depthMask = GL_TRUE,
            .texEnv = GL_MODULATE,
            .matrixMode = GL_MODELVIEW,
            .colourMask = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE},
            .viewport = {0, 0, gl.Width(), gl.Height()},
            .colour = {1.0f, 1.0f, 1.0f, 1.0f}};
}

class GlStateKeeperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GlTestWindow::Shared().Ready())
            GTEST_SKIP() << "no display for a GL context";
    }
    // Runs after failed checks too, so the odd masks, viewport and matrix mode of these tests do
    // not reach the tests that follow in the same context.
    void TearDown() override { Apply(Usual()); }
};

}  // namespace

TEST_F(GlStateKeeperTest, GivesBackEveryPieceItKeepsWithoutAPush)
{
    Apply(kFirst);
    // The baseline is what OpenGL reports after the first setting, so both sides of the later
    // comparison come from the same queries.
    const State before = State::Read();
    // Clears the depth recorded by earlier tests, so the check at the end speaks only of the
    // pushes made in this one.
    GlCallCount::Reset();
    {
        // Takes its copy of the listed pieces here and gives them back when the inner block ends,
        // so the second setting has to be applied inside that block.
        const GlStateKeeper kept{{GL_BLEND, GL_ALPHA_TEST, GL_FOG},
                                 {Value::kDepthFunc, Value::kDepthMask, Value::kColourMask, Value::kTexEnvMode,
                                  Value::kBoundTexture2D, Value::kCurrentColour, Value::kViewport, Value::kMatrixMode}};
        Apply(kSecond);
        EXPECT_NE(State::Read(), before) << "the test changes every piece";
    }
    EXPECT_EQ(State::Read(), before);
    // A depth of zero shows that glPushAttrib was not called at all since the reset.
    EXPECT_EQ(GlCallCount::DeepestAttribStack(), 0);
}

TEST_F(GlStateKeeperTest, LeavesWhatItWasNotAskedToKeep)
{
    Apply(kFirst);
    State expected;
    {
        const GlStateKeeper kept{{GL_BLEND}, {Value::kDepthFunc}};
        Apply(kSecond);
        // Read while the keeper is still alive, so it holds the second setting in full, before
        // anything is given back.
        expected = State::Read();
    }
    // Only the two kept pieces return to the first setting. The rest must stay at the second, for
    // example texture 9 and the alpha test on, so a keeper that restores too much fails as well.
    expected.blend = true;
    expected.depthFunc = GL_LEQUAL;
    EXPECT_EQ(State::Read(), expected);
}
