// Sloping tiles drawn in a real GL context, seen from straight above with the depth
// test on: the hero's blob shadow leans with the floor, so it shows on the uphill side
// too (a flat quad there would sink under the rising floor); the decline draws itself
// half see-through while the hero is a unit below its low half; the slope tiles draw
// their gems at any distance, the decline only near the camera.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/SlopeTile.h"
#include "PathFiles.h"
#include "TopView.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

using TopView::LookDown;

using Rgb = std::array<uint8_t, 3>;

class SlopeDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!gl.Ready())
            GTEST_SKIP() << "no display for a GL context";
        WriteSlopeModels(folder);
        ASSERT_TRUE(WriteShadowPicture(folder));
    }

    SlopeTile* Load(const std::string& type, float heading)
    {
        harness = std::make_unique<ObjectHarness>();
        const std::string records = "record " + type + " {\n    name = \"Tile\"\n    heading = " +
                                    std::to_string(heading) +
                                    "\n}\nrecord Hero {\n    name = \"SuperWumpet\"\n    x = 300\n}\n";
        if (!harness->LoadLevel(ObjectHarness::LevelText("", records)))
            return nullptr;
        harness->Frames(2);
        return harness->Find<SlopeTile>("Tile");
    }

    // Both passes over a blue background, seen from above over -w..w.
    void Draw(SlopeTile& tile, float w)
    {
        gl.Reset();
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        LookDown(w, w);
        ASSERT_TRUE(tile.ParitySet());
        tile.Render(harness->Services(), FakeServices::UnusedFrustum());
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        tile.Render(harness->Services(), FakeServices::UnusedFrustum());
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }

    // The pixel over world (x, z) with the view -w..w square.
    Rgb At(float x, float z, float w) const
    {
        const int column = static_cast<int>((x + w) / (2.0f * w) * static_cast<float>(gl.Width()));
        const int row = static_cast<int>((z + w) / (2.0f * w) * static_cast<float>(gl.Height()));
        return gl.Pixel(column, row);
    }

    const GlTestWindow& gl = GlTestWindow::Shared();
    InstallationFolder folder;
    std::unique_ptr<ObjectHarness> harness;
};

}  // namespace

TEST_F(SlopeDrawing, TheHeroShadowLeansWithTheFloorAndShowsOnItsUphillSide)
{
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (stencilBits < 1)
        GTEST_SKIP() << "the context has no stencil buffer";
    // Towards the high end from the shadow's centre: far enough that the floor there
    // rises above a flat quad, within the leaning quad's reach (0.85 x cos tilt).
    struct Case {
        const char* type;
        float heading;
        float dx, dz;
    };
    const Case cases[] = {{"PathDecline", 0, 0, 0.6f},  {"PathDecline", 90, 0.6f, 0},  {"PathDecline", 180, 0, -0.6f},
                          {"PathSlope", 0, 0, -0.75f},  {"PathSlope", 270, 0.75f, 0},  {"PathSlopeEnd", 90, -0.75f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.heading));
        SlopeTile* tile = Load(c.type, c.heading);
        ASSERT_NE(tile, nullptr);
        // Walked in over the high end's strip (which switches the decline's shadow on),
        // then standing in the middle of the slope.
        const float toEdge = 6.6f / (std::abs(c.dx) + std::abs(c.dz));
        Vector3 strip(c.dx * toEdge, 3.0f, c.dz * toEdge);
        tile->Collide(strip, harness->fake.sounds);
        Vector3 middle(0.0f, -1.9f, 0.0f);
        tile->Collide(middle, harness->fake.sounds);
        ASSERT_TRUE(tile->Shadow().IsOn());
        ASSERT_NE(tile->ShadowTiltAngle(), 0.0f);

        const float w = 2.0f;
        Draw(*tile, w);
        const Rgb uphill = At(c.dx, c.dz, w);
        const Rgb downhill = At(-c.dx, -c.dz, w);
        const Rgb beyond = At(c.dx * 1.6f, c.dz * 1.6f, w);
        EXPECT_LT(uphill[0], 40) << "the shadow above the rising floor";
        EXPECT_LT(downhill[0], 40) << "and above the falling floor";
        EXPECT_GT(beyond[0], 150) << "the tile around the shadow";
    }
}

// Camera above the tile and nearer it than the hero; the hero a unit below the low
// half's floor sees the decline at alpha 0.5: blue showing through the white tile.
TEST_F(SlopeDrawing, TheDeclineIsHalfSeeThroughWhileTheHeroIsAUnitBelowItsLowHalf)
{
    SlopeTile* tile = Load("PathDecline", 0.0f);
    ASSERT_NE(tile, nullptr);
    // The hero's camera follows the hero; put back over the tile before every frame.
    auto camera = std::make_unique<Camera>();
    Camera* eye = camera.get();
    harness->fake.cameras.SelectActive(harness->fake.cameras.AddCamera(std::move(camera)));
    const auto frame = [&] {
        eye->SetEyeXYZ(0.0f, 8.0f, -2.0f);
        harness->Frame();
    };
    struct Case {
        Vector3 hero;
        float fade;
    };
    const Case cases[] = {{{0, -3.5f, -3}, 0.5f}, {{0, -4.5f, -3}, 0.0f}, {{0, -2.5f, -3}, 1.0f},
                          {{0, -1.0f, 3}, 0.5f},  {{0, -0.2f, 3}, 0.1f},  {{0, -3.5f, 12}, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hero.y) + " at z " + std::to_string(c.hero.z));
        Vector3 p = c.hero;
        tile->Collide(p, harness->fake.sounds);
        frame();
        EXPECT_NEAR(tile->Fade().Value(), c.fade, 1e-4f);
    }
    // Drawn with the hero above the floor, a unit below it and two below: opaque, the
    // blue behind showing through, gone.
    const float w = 8.0f;
    const auto seenWithHeroAt = [&](float y) {
        Vector3 p(0.0f, y, -3.0f);
        tile->Collide(p, harness->fake.sounds);
        frame();
        EXPECT_FALSE(tile->Shadow().IsOn());
        Draw(*tile, w);
        return At(-2.8f, -5.0f, w);  // on the walkway, clear of the gems
    };
    const Rgb opaque = seenWithHeroAt(-2.0f);
    const Rgb half = seenWithHeroAt(-3.5f);
    const Rgb gone = seenWithHeroAt(-4.5f);
    EXPECT_GT(opaque[0], 150) << "the tile";
    EXPECT_EQ(gone[0], 0) << "only the blue background";
    EXPECT_EQ(gone[2], 255);
    EXPECT_GT(half[0], 40);
    EXPECT_LT(half[0], opaque[0]) << "the tile half drawn";
    EXPECT_GT(half[2], 200) << "over the blue behind it";
}

// With the camera 100 away, the slope tiles still draw their gems; the decline does
// not. Only the gems are drawn in the blended pass of a tile without a shadow.
TEST_F(SlopeDrawing, SlopeGemsShowFromAfarAndTheDeclinesOnlyNear)
{
    for (const char* type : {"PathSlope", "PathDecline", "PathSlopeStart"}) {
        SCOPED_TRACE(type);
        SlopeTile* tile = Load(type, 0.0f);
        ASSERT_NE(tile, nullptr);
        tile->LayOutGems(1);
        auto camera = std::make_unique<Camera>();
        camera->SetEyeXYZ(0.0f, 100.0f, 0.0f);
        harness->fake.cameras.SelectActive(harness->fake.cameras.AddCamera(std::move(camera)));
        harness->Frames(2);
        ASSERT_GT(tile->CameraDistance(), 62.5f);
        ASSERT_FALSE(tile->Shadow().IsOn());

        gl.Reset();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_TEXTURE_2D);
        const float w = 1.0f;
        LookDown(w, w);
        glTranslatef(0.0f, 0.0f, -4.16f);  // the first gem, a cube, in the middle
        tile->Render(harness->Services(), FakeServices::UnusedFrustum());  // plain: the tile
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        tile->Render(harness->Services(), FakeServices::UnusedFrustum());  // blended: the gems
        glEnable(GL_TEXTURE_2D);
        const Rgb middle = At(0.0f, 0.0f, w);
        const bool drawn = middle[0] + middle[1] + middle[2] > 100;
        EXPECT_EQ(drawn, std::string(type) != "PathDecline");
    }
}

// On the map the sides run along the fall line; a capped end adds its zigzag where the
// class puts one: both ends of the decline, the foot of the slope start, the top of the
// slope end, none on a slope.
TEST_F(SlopeDrawing, TheMapShowsTheSidesAndEachClassCappedEnds)
{
    struct Case {
        const char* type;
        bool plusZ, minusZ;
    };
    const Case cases[] = {{"PathDecline", true, true},
                          {"PathSlopeStart", true, false},
                          {"PathSlopeEnd", false, true},
                          {"PathSlope", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        harness = std::make_unique<ObjectHarness>();
        const std::string records = std::string("record ") + c.type +
                                    " {\n    name = \"Tile\"\n    b3 = 1\n}\n"
                                    "record Hero {\n    name = \"SuperWumpet\"\n}\n";
        ASSERT_TRUE(harness->LoadLevel(ObjectHarness::LevelText("", records)));
        harness->Frames(2);
        auto* tile = harness->Find<SlopeTile>("Tile");
        LevelHero* hero = harness->Find<LevelHero>("SuperWumpet");
        ASSERT_NE(tile, nullptr);
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(tile->EndCaps());
        harness->manager.Map().offset = Vector3(0.0f, 0.0f, 0.0f);
        hero->SetPosition(0.0f, 0.0f, 0.0f);
        tile->SetMapScale(15.0f);
        tile->SetMapColour(GameObjectManager::kMapColour);

        gl.Reset();
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_TEXTURE_2D);
        const float w = 0.6f;
        LookDown(w, w);
        tile->DrawOnMap(harness->fake.textures, harness->fake.input, harness->fake.cameras);
        glEnable(GL_TEXTURE_2D);

        const float edge = 12.5f / 30.0f;
        const auto litNear = [&](float x, float z) {
            const Rgb middle = At(x, z, w);
            for (const float dx : {-0.02f, 0.0f, 0.02f})
                for (const float dz : {-0.02f, 0.0f, 0.02f})
                    if (At(x + dx, z + dz, w)[0] > 50)
                        return true;
            return middle[0] > 50;
        };
        EXPECT_TRUE(litNear(edge, 0.0f)) << "the +x side";
        EXPECT_TRUE(litNear(-edge, 0.0f)) << "the -x side";
        EXPECT_EQ(litNear(0.0f, edge), c.plusZ) << "the +z zigzag";
        EXPECT_EQ(litNear(0.0f, -edge), c.minusZ) << "the -z zigzag";
    }
}
