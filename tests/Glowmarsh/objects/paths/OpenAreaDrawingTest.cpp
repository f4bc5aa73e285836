// Open-area pieces drawn in a real GL context, seen from straight above: a decoration
// is drawn only while the camera is nearer than 75 and the base always, and the map
// shows the corners' arcs about their own corners, turned with the piece.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/OapCurve.h"
#include "Glowmarsh/objects/paths/OapEdging.h"
#include "Glowmarsh/objects/paths/OapMain.h"
#include "Glowmarsh/objects/paths/OapWiden.h"
#include "OpenAreaFiles.h"
#include "TopView.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

using TopView::ColumnOf;
using TopView::LookDown;
using TopView::RowOf;

class OpenAreaDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!gl.Ready())
            GTEST_SKIP() << "no display for a GL context";
        WriteOpenAreaModels(folder);
        const std::string records =
            "record OapEdging {\n    name = \"Wall\"\n    b2 = 2\n}\n"
            "record OapCurve {\n    name = \"Inside\"\n}\n"
            "record OapCurve {\n    name = \"Turned\"\n    heading = 90\n}\n"
            "record OapWiden {\n    name = \"Outside\"\n}\n"
            "record OapMain {\n    name = \"Floor\"\n}\n"
            "record Hero {\n    name = \"SuperWumpet\"\n    y = 30\n}\n";
        ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText("", records)));
        hero = harness.Find<LevelHero>("SuperWumpet");
        ASSERT_NE(hero, nullptr);
        harness.Frames(2);
    }

    // Whether the world point (x, z) is lit, in a window showing -w..w.
    bool Lit(float x, float z, float w) const
    {
        const int column = ColumnOf(x, w, gl.Width()), row = RowOf(z, w, gl.Height());
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (gl.Pixel(column + dc, row + dr)[0] > 50)
                    return true;
        return false;
    }

    // Lit pixels with x from x0 to x1, any z, in a window showing -w..w.
    int LitInColumns(float x0, float x1, float w) const
    {
        int lit = 0;
        for (int column = ColumnOf(x0, w, gl.Width()); column <= ColumnOf(x1, w, gl.Width()); ++column)
            for (int row = 0; row < gl.Height(); ++row)
                lit += gl.Pixel(column, row)[0] > 50 ? 1 : 0;
        return lit;
    }

    const GlTestWindow& gl = GlTestWindow::Shared();
    InstallationFolder folder;
    ObjectHarness harness;
    LevelHero* hero = nullptr;
};

}  // namespace

// The edging's rocks stand in front of its wall: from 75 away the wall is drawn alone.
TEST_F(OpenAreaDrawing, TheDecorationGoesAt75AndTheBaseStays)
{
    auto* wall = harness.Find<OapEdging>("Wall");
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->HasDecoration());
    auto camera = std::make_unique<Camera>();
    Camera* eye = camera.get();
    harness.fake.cameras.SelectActive(harness.fake.cameras.AddCamera(std::move(camera)));
    const float w = 8.0f;
    for (const float distance : {74.9f, 75.0f, 120.0f}) {
        SCOPED_TRACE(distance);
        eye->SetEyeXYZ(0.0f, distance, 0.0f);
        gl.Reset();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        LookDown(w, w);
        ASSERT_TRUE(wall->ParitySet());
        wall->Render(harness.Services(), FakeServices::UnusedFrustum());
        wall->Render(harness.Services(), FakeServices::UnusedFrustum());
        const bool near = distance < 75.0f;
        EXPECT_EQ(wall->DecorationDrawn(), near);
        EXPECT_TRUE(Lit(-5.8f, 0.0f, w)) << "the wall";
        EXPECT_EQ(LitInColumns(-5.0f, -3.6f, w) > 0, near) << "the rocks in front of it";
    }
}

TEST_F(OpenAreaDrawing, TheMapShowsEachCornersArcAndNothingForTheFloor)
{
    harness.manager.Map().offset = Vector3(0.0f, 0.0f, 0.0f);
    hero->SetPosition(0.0f, 0.0f, 0.0f);
    const float s = 15.0f;
    const float w = 0.6f;
    struct Case {
        const char* name;
        float onX, onZ;    // a point of the arc, in piece units
        float offX, offZ;  // a corner it does not pass
    };
    const Case cases[] = {
        {"Inside", 2.588f, -2.588f, 6.25f, -6.25f},
        {"Turned", -2.588f, -2.588f, -6.25f, -6.25f},  // the same arc a quarter turned
        {"Outside", -2.588f, -2.588f, 2.588f, -2.588f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* piece = harness.Find<OapPiece>(c.name);
        ASSERT_NE(piece, nullptr);
        piece->SetMapScale(s);
        piece->SetMapColour(GameObjectManager::kMapColour);
        gl.Reset();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_TEXTURE_2D);
        LookDown(w, w);
        piece->DrawOnMap(harness.fake.textures, harness.fake.input, harness.fake.cameras);
        glEnable(GL_TEXTURE_2D);
        EXPECT_TRUE(Lit(c.onX / s, c.onZ / s, w)) << "on the arc";
        EXPECT_FALSE(Lit(c.offX / s, c.offZ / s, w)) << "away from it";
    }

    auto* floor = harness.Find<OapMain>("Floor");
    ASSERT_NE(floor, nullptr);
    floor->SetMapScale(s);
    floor->SetMapColour(GameObjectManager::kMapColour);
    gl.Reset();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    LookDown(w, w);
    floor->DrawOnMap(harness.fake.textures, harness.fake.input, harness.fake.cameras);
    glEnable(GL_TEXTURE_2D);
    EXPECT_EQ(LitInColumns(-w, w - 0.01f, w), 0) << "the open floor has no outline";
}
