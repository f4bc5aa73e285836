// Corners placed on the CPU land where OpenGL's matrix, moved and turned by the same
// calls, puts them.
#include "torvStatic/View/CornerPlacement.h"

#include "Torv/torvStatic/View/GlTestWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// One call of a placing: a move (axis -1) or a turn about axis 0, 1 or 2.
struct PlacingStep {
    // Decides how the other fields are read: below zero all three are a move, otherwise only x
    // counts, as the angle.
    int axis;
    float x, y, z;  // the move, or the turn's degrees in x
};

// Gives the reference answer by replaying the steps on OpenGL's own modelview matrix, starting
// from identity. The push and pop leave the caller's modelview matrix as it was, though the matrix
// mode stays on modelview.
std::array<float, 3> ThroughTheMatrix(const std::vector<PlacingStep>& steps, const std::array<float, 3>& corner)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (const PlacingStep& step : steps) {
        if (step.axis < 0)
            glTranslatef(step.x, step.y, step.z);
        else
            glRotatef(step.x, step.axis == 0 ? 1.0f : 0.0f, step.axis == 1 ? 1.0f : 0.0f, step.axis == 2 ? 1.0f : 0.0f);
    }
    float m[16];
    // Has to be read before the pop, which discards the matrix just built.
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
    std::array<float, 3> placed{};
    // OpenGL stores matrices by column, so a row's entries lie four apart. The corner counts as
    // having w = 1, which adds the translation in m[12] to m[14] whole.
    for (int row = 0; row < 3; ++row)
        placed[row] = m[row] * corner[0] + m[4 + row] * corner[1] + m[8 + row] * corner[2] + m[12 + row];
    return placed;
}

}  // namespace

TEST(CornerPlacement, PutsACornerWhereTheMatrixMovedAndTurnedAlikeWould)
{
    if (!GlTestWindow::Shared().Ready())
        GTEST_SKIP() << "no GL window";
    GlTestWindow::Shared().Reset();
    const struct {
        const char* what;
        std::vector<PlacingStep> steps;
    } cases[] = {
        {"nothing", {}},
        {"a HUD box: to its position, then to its corner", {{-1, 312.0f, 540.5f, 0.25f}, {-1, -40.0f, -12.0f, 0.0f}}},
        {"a clock hand turned about z", {{-1, 400.0f, 560.0f, 0.0f}, {2, 137.0f, 0, 0}, {-1, -2.0f, 0.0f, 0.0f}}},
        {"pitch, yaw and roll, moves between",
         {{-1, 10.0f, 20.0f, 3.0f}, {0, 30.0f, 0, 0}, {1, -75.0f, 0, 0}, {2, 200.0f, 0, 0}, {-1, 5.0f, -7.0f, 1.0f}}},
    };
    const std::array<float, 3> corners[] = {{0, 0, 0}, {37.0f, 0, 0}, {37.0f, 18.5f, 0}, {-3.0f, 11.0f, 2.0f}};
    for (const auto& c : cases) {
        CornerPlacement place;
        // Replayed in the same order as for the matrix, since each step acts within the placing
        // built so far: a move after a turn goes along the turned axes.
        for (const PlacingStep& step : c.steps) {
            if (step.axis < 0)
                place.Move(step.x, step.y, step.z);
            else
                place.Turn(step.axis, step.x);
        }
        for (const auto& corner : corners) {
            const std::array<float, 3> expected = ThroughTheMatrix(c.steps, corner);
            const std::array<float, 3> placed = place.Place(corner[0], corner[1], corner[2]);
            // The tolerance grows with the coordinate, because float rounding does: near 540 it is
            // about 0.054, at zero 0.0001.
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(placed[axis], expected[axis], 1e-4f * (1.0f + std::abs(expected[axis])))
                    << c.what << ", corner " << corner[0] << " " << corner[1] << ", axis " << axis;
            // Picks out the first two cases by their step count, so a case with a turn needs at
            // least three steps to stay out of the exact comparison. For the HUD box, corner 37,
            // 18.5 lands at x = 312 - 40 + 37 = 309 and y = 540.5 - 12 + 18.5 = 547.
            if (c.steps.size() <= 2)  // moves alone: the very same sums
                EXPECT_EQ(placed, expected) << c.what;
        }
    }
}
