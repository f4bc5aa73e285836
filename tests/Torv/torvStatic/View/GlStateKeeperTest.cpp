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

// Everything a keeper can hold, read from OpenGL, so one comparison checks it
// all.
struct State {
  bool blend = false, alphaTest = false, fog = false;
  GLint depthFunc = 0, depthMask = 0, texEnv = 0, texture = 0, matrixMode = 0;
  std::array<GLint, 4> colourMask{}, viewport{};
  std::array<GLfloat, 4> colour{};
  bool operator==(const State &) const = default;

  static State Read() {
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

// One setting of every piece, and another that differs from it in every piece.
void SetFirst() {
  glEnable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glEnable(GL_FOG);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBindTexture(GL_TEXTURE_2D, 5);
  glColor4f(0.25f, 0.5f, 0.75f, 0.125f);
  glViewport(3, 4, 50, 60);
  glMatrixMode(GL_TEXTURE);
}

void SetSecond() {
  glDisable(GL_BLEND);
  glEnable(GL_ALPHA_TEST);
  glDisable(GL_FOG);
  glDepthFunc(GL_GREATER);
  glDepthMask(GL_TRUE);
  glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glBindTexture(GL_TEXTURE_2D, 9);
  glColor4f(1.0f, 0.0f, 1.0f, 1.0f);
  glViewport(0, 0, 20, 30);
  glMatrixMode(GL_PROJECTION);
}

class GlStateKeeperTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!GlTestWindow::Shared().Ready())
      GTEST_SKIP() << "no display for a GL context";
  }
  void TearDown() override {
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_FOG);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glViewport(0, 0, GlTestWindow::Shared().Width(),
               GlTestWindow::Shared().Height());
    glMatrixMode(GL_MODELVIEW);
  }
};

} // namespace

TEST_F(GlStateKeeperTest, GivesBackEveryPieceItKeepsWithoutAPush) {
  SetFirst();
  const State before = State::Read();
  GlCallCount::Reset();
  {
    const GlStateKeeper kept{{GL_BLEND, GL_ALPHA_TEST, GL_FOG},
                             {Value::kDepthFunc, Value::kDepthMask,
                              Value::kColourMask, Value::kTexEnvMode,
                              Value::kBoundTexture2D, Value::kCurrentColour,
                              Value::kViewport, Value::kMatrixMode}};
    SetSecond();
    EXPECT_NE(State::Read(), before) << "the test changes every piece";
  }
  EXPECT_EQ(State::Read(), before);
  EXPECT_EQ(GlCallCount::DeepestAttribStack(), 0);
}

TEST_F(GlStateKeeperTest, LeavesWhatItWasNotAskedToKeep) {
  SetFirst();
  State expected;
  {
    const GlStateKeeper kept{{GL_BLEND}, {Value::kDepthFunc}};
    SetSecond();
    expected = State::Read();
  }
  expected.blend = true;
  expected.depthFunc = GL_LEQUAL;
  EXPECT_EQ(State::Read(), expected);
}
