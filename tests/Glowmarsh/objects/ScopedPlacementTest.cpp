// A scoped placement leaves the matrix its push, move and turn would, and the stack as
// it found it once the scope ends; a piece's one-model drawing leaves the piece's colour.
#include "Glowmarsh/objects/piece/ScopedPlacement.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Torv/torvStatic/View/GlTestWindow.h"

namespace {

using Matrix = std::array<float, 16>;

Matrix Modelview()
{
    Matrix m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

GLint StackDepth()
{
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

// The matrix the calls written out by hand give from the current one.
Matrix ByHand(const Vector3& at, std::optional<float> heading)
{
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);
    if (heading)
        glRotatef(*heading, 0.0f, 1.0f, 0.0f);
    const Matrix m = Modelview();
    glPopMatrix();
    return m;
}

// A camera's matrix to start from, so that a lost turn or move shows.
void LookFromAside()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(25.0f, 1.0f, 0.0f, 0.0f);
    glTranslatef(-3.0f, -2.0f, -9.5f);
}

}  // namespace

TEST(ScopedPlacement, GivesTheMatrixOfItsCallsAndRestoresTheOneBefore)
{
    if (!GlTestWindow::Shared().Ready())
        GTEST_SKIP() << "no GL window";
    GlTestWindow::Shared().Reset();
    const struct {
        const char* what;
        Vector3 at;
        std::optional<float> heading;
    } cases[] = {
        {"at the origin, unturned", Vector3(), 0.0f},
        {"moved and turned a quarter", Vector3(12.5f, -0.75f, 40.0f), 90.0f},
        {"turned backwards past a whole turn", Vector3(-7.0f, 3.25f, -0.125f), -540.0f},
        {"moved only", Vector3(1.0f, 2.0f, 3.0f), std::nullopt},
    };
    for (const auto& c : cases) {
        LookFromAside();
        const Matrix before = Modelview();
        const GLint depth = StackDepth();
        const Matrix expected = ByHand(c.at, c.heading);
        {
            std::optional<ScopedPlacement> placed;
            if (c.heading)
                placed.emplace(c.at, *c.heading);
            else
                placed.emplace(c.at);
            EXPECT_EQ(Modelview(), expected) << c.what;
            EXPECT_EQ(StackDepth(), depth + 1) << c.what;
        }
        EXPECT_EQ(Modelview(), before) << c.what;
        EXPECT_EQ(StackDepth(), depth) << c.what;
    }
}

TEST(ScopedPlacement, DrawsAPieceModelInThePiecesColourAndLeavesTheMatrix)
{
    if (!GlTestWindow::Shared().Ready())
        GTEST_SKIP() << "no GL window";
    GlTestWindow::Shared().Reset();
    LookFromAside();
    const Matrix before = Modelview();
    const GLint depth = StackDepth();
    const FakeServices fake;
    const PieceModel missing;  // a missing model draws nothing, but the colour is set
    ScopedPlacement::DrawModel(fake.Services(), missing, {Vector3(4.0f, 0.5f, -2.0f), 30.0f, {0.25f, 0.5f, 0.75f, 0.5f}});
    std::array<float, 4> colour{};
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    EXPECT_EQ(colour, (std::array<float, 4>{0.25f, 0.5f, 0.75f, 0.5f}));
    EXPECT_EQ(Modelview(), before);
    EXPECT_EQ(StackDepth(), depth);
}
