// Path tiles drawn in a real GL context, seen from straight above: the hero's blob
// shadow is clipped to the tile by the stencil buffer, and the in-level map shows the
// tile's outline and its end caps' zigzags.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/PathStraight.h"
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"
#include "PathFiles.h"
#include "TopView.h"
#include "Torv/torvStatic/View/GlCallCount.h"
#include "Torv/torvStatic/View/GlTestWindow.h"

namespace {

using TopView::ColumnOf;
using TopView::LookDown;
using TopView::RowOf;

using Rgb = std::array<uint8_t, 3>;

class PathDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!gl.Ready())
            GTEST_SKIP() << "no display for a GL context";
        WritePathModels(folder);
        ASSERT_TRUE(WriteShadowPicture(folder));
        const std::string records =
            "record PathStraight {\n    name = \"Road\"\n    b2 = 23\n    b3 = 1\n}\n"
            "record Hero {\n    name = \"SuperWumpet\"\n    x = 5.8\n    y = 0.5\n}\n";
        ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText("", records)));
        tile = harness.Find<PathStraight>("Road");
        hero = harness.Find<LevelHero>("SuperWumpet");
        ASSERT_NE(tile, nullptr);
        ASSERT_NE(hero, nullptr);
        harness.Frames(2);
        ASSERT_EQ(tile->GetHero(), hero);
    }

    const GlTestWindow& gl = GlTestWindow::Shared();
    InstallationFolder folder;
    ObjectHarness harness;
    PathStraight* tile = nullptr;
    LevelHero* hero = nullptr;
};

}  // namespace

TEST_F(PathDrawing, TheBlobShadowDarkensTheTileButNotTheGroundBesideIt)
{
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (stencilBits < 1)
        GTEST_SKIP() << "the context has no stencil buffer";
    // At the walkway's open end: the quad's half size 0.85 reaches 0.4 past the edge at 6.25.
    Vector3 at(0.0f, 0.0f, 5.8f);
    tile->Collide(at, harness.fake.sounds);
    ASSERT_TRUE(tile->Shadow().IsOn());

    gl.Reset();
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    const float w = 8.0f, h = 8.0f;
    LookDown(w, h);
    ASSERT_TRUE(tile->ParitySet());
    tile->Render(harness.Services(), FakeServices::UnusedFrustum());  // plain: no base under a shadow
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    tile->Render(harness.Services(), FakeServices::UnusedFrustum());  // blended: mask, then shadow
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

    const int column = ColumnOf(0.0f, w, gl.Width());
    const Rgb onTile = gl.Pixel(column, RowOf(3.0f, h, gl.Height()));
    const Rgb shaded = gl.Pixel(column, RowOf(5.8f, h, gl.Height()));
    const Rgb beside = gl.Pixel(column, RowOf(6.6f, h, gl.Height()));
    EXPECT_GT(onTile[0], 150) << "the tile, drawn white as the shadow's mask";
    EXPECT_LT(shaded[0], 40) << "the shadow on the tile";
    EXPECT_LT(shaded[2], 40);
    EXPECT_EQ(beside[0], 0) << "beyond the edge the shadow is cut off: the background shows";
    EXPECT_GT(beside[2], 200);
}

// The mask is the piece itself: opaque pictures drawn in a colour of alpha one go without
// blending, which would change no pixel, and the pass's blending comes back after;
// see-through pictures, a faded colour or another blending keep it.
TEST_F(PathDrawing, AnOpaqueMaskIsDrawnWithoutBlendingAndTheBlendingComesBack)
{
    EXPECT_TRUE(tile->Shadow().IsMaskOpaque()) << "the tile's pictures are opaque";
    struct Case {
        const char* what;
        bool opaque;
        float alpha;
        GLenum destination;
        bool blendedMask;
    };
    const Case cases[] = {
        {"opaque, alpha one", true, 1.0f, GL_ONE_MINUS_SRC_ALPHA, false},
        {"see-through pictures", false, 1.0f, GL_ONE_MINUS_SRC_ALPHA, true},
        {"a faded colour", true, 0.5f, GL_ONE_MINUS_SRC_ALPHA, true},
        {"adding blend", true, 1.0f, GL_ONE, true},
    };
    gl.Reset();
    for (const Case& c : cases) {
        HeroBlobShadow shadow;
        shadow.SetMaskOpaque(c.opaque);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, c.destination);
        const float colour[4] = {1.0f, 1.0f, 1.0f, c.alpha};
        bool blended = false;
        shadow.Draw(Vector3(0.0f, 0.0f, 0.0f), 0.0f, colour, 0.0f,
                    [&blended] { blended = glIsEnabled(GL_BLEND) == GL_TRUE; }, false);
        EXPECT_EQ(blended, c.blendedMask) << c.what;
        EXPECT_TRUE(glIsEnabled(GL_BLEND)) << c.what << ": the pass's blending is back";
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
}

// Gems of different colours one after another: each shows its own colour, and each
// brings it with its corners, so that the software driver does not store its fragment
// state afresh from gem to gem; the tile's gems and shadows go in one draw.
TEST_F(PathDrawing, EachGemShowsItsOwnColourAndBringsItWithItsCorners)
{
    const GemSet& gems = tile->Gems();
    ASSERT_GT(gems.Remaining(), 1u);
    gl.Reset();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float w = 6.0f, h = 6.0f;
    LookDown(w, h);
    glEnable(GL_DEPTH_TEST);  // as in the level's passes: the shadows below stay under the gems
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GlCallCount::Reset();
    gems.Draw(Vector3(0.0f, 0.0f, 0.0f));
    const size_t uncoloured = GlCallCount::Of(GlCallCount::kUncolouredDraw);
    const size_t draws = GlCallCount::Of(GlCallCount::kDrawArrays) + GlCallCount::Of(GlCallCount::kImmediateBegin);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);

    EXPECT_EQ(uncoloured, 0u);
    EXPECT_EQ(draws, 1u) << "the gems and their shadows in one draw";
    // Near each gem's middle (its shadow shows where a thin gem leaves gaps), some pixel
    // has the gem's colour: lit where the colour is, dark where it is not.
    const auto showsColour = [&](const GemSlot& slot) {
        const float colour[3] = {slot.r, slot.g, slot.b};
        const int column = ColumnOf(slot.x, w, gl.Width()), row = RowOf(slot.z, h, gl.Height());
        for (int dc = -8; dc <= 8; ++dc)
            for (int dr = -8; dr <= 8; ++dr) {
                const Rgb seen = gl.Pixel(column + dc, row + dr);
                bool matches = true;
                for (int c = 0; c < 3; ++c)
                    matches = matches && (colour[c] > 0.5f ? seen[c] > 60 : seen[c] < 20);
                if (matches)
                    return true;
            }
        return false;
    };
    for (const GemSlot& slot : gems.Slots())
        if (slot.inUse)
            EXPECT_TRUE(showsColour(slot)) << "the gem at " << slot.x << ", " << slot.z << " in " << slot.r << " "
                                           << slot.g << " " << slot.b;
}

TEST_F(PathDrawing, TheMapShowsTheSideLinesAndTheEndCapZigzags)
{
    harness.manager.Map().offset = Vector3(0.0f, 0.0f, 0.0f);
    hero->SetPosition(0.0f, 0.0f, 0.0f);
    tile->SetMapScale(15.0f);
    tile->SetMapColour(GameObjectManager::kMapColour);

    gl.Reset();
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    const float w = 0.6f, h = 0.5f;
    LookDown(w, h);
    tile->DrawOnMap(harness.fake.textures, harness.fake.input, harness.fake.cameras);
    glEnable(GL_TEXTURE_2D);

    const float edge = 12.5f / 30.0f;  // outline units over twice the map scale
    const auto lit = [&](int column, int row) { return gl.Pixel(column, row)[0] > 50; };
    const auto litNear = [&](int column, int row) {
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (lit(column + dc, row + dr))
                    return true;
        return false;
    };
    const int middleRow = RowOf(0.0f, h, gl.Height());
    EXPECT_TRUE(litNear(ColumnOf(edge, w, gl.Width()), middleRow)) << "the +x side line";
    EXPECT_TRUE(litNear(ColumnOf(-edge, w, gl.Width()), middleRow)) << "the -x side line";
    EXPECT_FALSE(lit(ColumnOf(0.0f, w, gl.Width()), middleRow)) << "nothing across the open walkway";
    const int middleColumn = ColumnOf(0.0f, w, gl.Width());
    EXPECT_TRUE(litNear(middleColumn, RowOf(edge, h, gl.Height()))) << "the zigzag at +z";
    EXPECT_TRUE(litNear(middleColumn, RowOf(-edge, h, gl.Height()))) << "the zigzag at -z";

    // No hero: nothing to draw the map about.
    gl.Reset();
    glClear(GL_COLOR_BUFFER_BIT);
    PathStraight alone;
    alone.SetMapScale(15.0f);
    alone.SetMapColour(GameObjectManager::kMapColour);
    alone.DrawOnMap(harness.fake.textures, harness.fake.input, harness.fake.cameras);
    EXPECT_FALSE(lit(ColumnOf(edge, w, gl.Width()), middleRow));
}
