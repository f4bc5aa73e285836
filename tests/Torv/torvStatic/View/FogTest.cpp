/*
 * Sets fog values through the fog object and checks each one twice, in the object's getters and in
 * the state read back from OpenGL, so the two cannot drift apart unnoticed. The tests need the
 * shared window's GL context and are skipped without one. The fog object is new for each test, but
 * the OpenGL state belongs to the shared context, so a test sets what it checks.
 */
#include "torvStatic/View/Fog.h"

#include "GlTestWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

// The test program's GL context, so what reaches OpenGL can be read back.
class FogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GlTestWindow::Shared().Ready())
            GTEST_SKIP() << "no display or GL context";
    }

    static float GlFloat(GLenum name)
    {
        // A start value that no check here expects, so a query that writes nothing shows up as a
        // failure.
        GLfloat value = -123.0f;
        glGetFloatv(name, &value);
        return value;
    }
    static GLint GlInt(GLenum name)
    {
        GLint value = -123;
        glGetIntegerv(name, &value);
        return value;
    }

    Fog m_fog;
};

TEST_F(FogTest, DensityIsClampedToZeroToOne)
{
    const std::pair<float, float> cases[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.0225f, 0.0225f}};
    for (const auto& [given, sent] : cases) {
        SCOPED_TRACE(given);
        m_fog.SetDensity(given);
        EXPECT_FLOAT_EQ(m_fog.GetDensity(), sent);
        EXPECT_FLOAT_EQ(GlFloat(GL_FOG_DENSITY), sent);
    }
}

// A start beyond the end swaps the two; OpenGL gets both, so its fog matches what
// the object holds.
TEST_F(FogTest, StartAndEndSwapWhenCrossedAndOpenGLFollows)
{
    m_fog.SetEnd(70.0f);
    m_fog.SetStart(100.0f);
    EXPECT_EQ(m_fog.GetStart(), 70.0f);
    EXPECT_EQ(m_fog.GetEnd(), 100.0f);
    EXPECT_EQ(GlFloat(GL_FOG_START), 70.0f);
    EXPECT_EQ(GlFloat(GL_FOG_END), 100.0f);

    // The new end of 20 lies before the start of 70, so the crossing is settled from this side too
    // and gives 20 to 70.
    m_fog.SetEnd(20.0f);
    EXPECT_EQ(m_fog.GetStart(), 20.0f);
    EXPECT_EQ(m_fog.GetEnd(), 70.0f);
    EXPECT_EQ(GlFloat(GL_FOG_START), 20.0f);
    EXPECT_EQ(GlFloat(GL_FOG_END), 70.0f);

    m_fog.SetStart(-5.0f);
    EXPECT_EQ(m_fog.GetStart(), 0.0f);
    EXPECT_EQ(GlFloat(GL_FOG_START), 0.0f);

    // The level frame's sequence from the session's 65..70.
    m_fog.SetStart(65.0f);
    m_fog.SetEnd(70.0f);
    // 1000 lies beyond the end of 70, so the pair becomes 70 to 1000. The next call then moves
    // only the end, which leaves 70 to 1750.
    m_fog.SetStart(1000.0f);
    m_fog.SetEnd(1750.0f);
    EXPECT_EQ(GlFloat(GL_FOG_START), m_fog.GetStart());
    EXPECT_EQ(GlFloat(GL_FOG_END), m_fog.GetEnd());
    EXPECT_EQ(m_fog.GetEnd(), 1750.0f);
}

TEST_F(FogTest, ModeHintColourAndSwitch)
{
    m_fog.SetMode(Fog::kSquaredExponential);
    m_fog.SetHint(Fog::kNicest);
    EXPECT_EQ(GlInt(GL_FOG_MODE), GL_EXP2);
    EXPECT_EQ(GlInt(GL_FOG_HINT), GL_NICEST);
    // Values outside the known choices are ignored and not clamped: both the object and OpenGL
    // keep the squared exponential mode and the nicest hint set above.
    for (int bad : {0, 4, -1}) {
        SCOPED_TRACE(bad);
        m_fog.SetMode(bad);
        m_fog.SetHint(bad);
        EXPECT_EQ(m_fog.GetMode(), Fog::kSquaredExponential);
        EXPECT_EQ(m_fog.GetHint(), Fog::kNicest);
        EXPECT_EQ(GlInt(GL_FOG_MODE), GL_EXP2);
        EXPECT_EQ(GlInt(GL_FOG_HINT), GL_NICEST);
    }
    m_fog.SetMode(Fog::kLinear);
    m_fog.SetHint(Fog::kFastest);
    EXPECT_EQ(GlInt(GL_FOG_MODE), GL_LINEAR);
    EXPECT_EQ(GlInt(GL_FOG_HINT), GL_FASTEST);

    m_fog.SetColour(0.25f, 0.5f, 0.75f, 1.0f);
    GLfloat colour[4] = {};
    glGetFloatv(GL_FOG_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[2], 0.75f);

    m_fog.Enable();
    EXPECT_TRUE(m_fog.IsEnabled());
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    m_fog.Disable();
    EXPECT_FALSE(m_fog.IsEnabled());
    EXPECT_FALSE(glIsEnabled(GL_FOG));
}

}  // namespace
