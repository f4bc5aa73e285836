// The breaking plank drawn in a real GL context, seen from straight above: the plank
// drawn by its blended pass only once broken, fading from frame 13 and then not at all;
// and its outline on the in-level map, which loses the plank once it has broken.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/PathPlankBreak.h"
#include "PathFiles.h"
#include "TopView.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "tools/mkc3d/PlankShapes.h"

namespace {

using TopView::ColumnOf;
using TopView::LookDown;
using TopView::RowOf;

class PlankDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!gl.Ready())
            GTEST_SKIP() << "no display for a GL context";
        WritePlankModels(folder);
        ASSERT_TRUE(WriteShadowPicture(folder));
        // The plank's near lip at z = 0.2, the hero far away.
        const std::string records =
            "record PathPlankBreak {\n    name = \"Plank\"\n    z = -1.8\n}\n"
            "record Hero {\n    name = \"SuperWumpet\"\n    x = 200\n    z = 200\n}\n";
        ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText("    level_time = 300", records)));
        plank = harness.Find<PathPlankBreak>("Plank");
        hero = harness.Find<LevelHero>("SuperWumpet");
        ASSERT_NE(plank, nullptr);
        ASSERT_NE(hero, nullptr);
        harness.Frames(2);
        ASSERT_EQ(plank->GetHero(), hero);
    }

    // Both passes, the plain one drawn over and cleared away: whether the plank's
    // blended drawing covers the point just inside its near lip with an alpha above
    // `alpha` (the alpha test lets only those fragments through, however many faces
    // lie over the point). Paused, the plank keeps its frame from one look to the next.
    bool DrawnAbove(float alpha)
    {
        gl.Reset();
        glDisable(GL_TEXTURE_2D);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        const float w = 2.0f, h = 1.5f;
        LookDown(w, h);
        EXPECT_TRUE(plank->ParitySet());
        plank->SetPaused(true);
        plank->Render(harness.Services(), FakeServices::UnusedFrustum());
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, alpha);
        plank->Render(harness.Services(), FakeServices::UnusedFrustum());
        glDisable(GL_ALPHA_TEST);
        plank->SetPaused(false);
        glEnable(GL_TEXTURE_2D);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        return gl.Pixel(ColumnOf(0.0f, w, gl.Width()), RowOf(0.0f, h, gl.Height()))[0] > 128;
    }

    const GlTestWindow& gl = GlTestWindow::Shared();
    InstallationFolder folder;
    ObjectHarness harness;
    PathPlankBreak* plank = nullptr;
    LevelHero* hero = nullptr;
};

}  // namespace

TEST_F(PlankDrawing, TheBrokenPlankFadesFromFrameThirteenAndIsThenGone)
{
    EXPECT_FALSE(DrawnAbove(0.0f)) << "whole, the plank is one of the opaque models";
    ASSERT_TRUE(harness.Post(MessageIds::kBroadcast, "Bomb 0 0 -8.05 10 40"));
    ASSERT_TRUE(harness.RunUntil([&] { return plank->IsBroken(); }, 500));

    std::set<int32_t> frames;
    ASSERT_TRUE(harness.RunUntil(
        [&] {
            if (!plank->PlankShown())
                return true;
            const int32_t frame = plank->PlankFrame();
            const float alpha = PathPlankBreak::PlankAlpha(frame, PlankShapes::kFrames);
            SCOPED_TRACE("frame " + std::to_string(frame));
            EXPECT_EQ(alpha, frame <= PathPlankBreak::kLastOpaqueFrame ? 1.0f : 1.0f - (frame - 12) / 8.0f);
            EXPECT_TRUE(DrawnAbove(alpha - 0.05f)) << "drawn at its alpha";
            EXPECT_FALSE(DrawnAbove(alpha + 0.01f)) << "and no more";
            frames.insert(frame);
            return false;
        },
        4000));
    EXPECT_GE(frames.size(), 15u) << "the break was seen frame by frame";
    EXPECT_TRUE(frames.count(1) && frames.count(PathPlankBreak::kLastOpaqueFrame + 1)) << "from whole to fading";
    EXPECT_FALSE(DrawnAbove(0.0f)) << "gone";
}

TEST_F(PlankDrawing, TheMapShowsThePlankOnlyWhileItLies)
{
    harness.manager.Map().offset = Vector3(0.0f, 0.0f, 0.0f);
    plank->SetPosition(0.0f, 0.0f, 0.0f);
    plank->SetMapScale(15.0f);
    plank->SetMapColour(GameObjectManager::kMapColour);
    const float w = 0.6f, h = 0.5f;
    const auto drawMap = [&] {
        hero->SetPosition(0.0f, 0.0f, 0.0f);
        gl.Reset();
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_TEXTURE_2D);
        LookDown(w, h);
        plank->DrawOnMap(harness.fake.textures, harness.fake.input, harness.fake.cameras);
        glEnable(GL_TEXTURE_2D);
    };
    const auto litNear = [&](float x, float z) {
        const int column = ColumnOf(x, w, gl.Width()), row = RowOf(z, h, gl.Height());
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (gl.Pixel(column + dc, row + dr)[0] > 50)
                    return true;
        return false;
    };
    // The near half's broken edge runs from (-6.25, 4) to (-3.125, 3.5): at x = -5 it is at 3.8.
    const float plankSide = 1.5625f / 15.0f, nearEdge = 3.8f / 15.0f, middle = -6.25f / 15.0f;
    drawMap();
    EXPECT_TRUE(litNear(plankSide, middle)) << "the plank's side";
    EXPECT_TRUE(litNear(-plankSide, middle));
    EXPECT_TRUE(litNear(-5.0f / 15.0f, nearEdge)) << "the near half's broken edge";
    EXPECT_FALSE(litNear(0.0f, middle)) << "nothing across the plank";

    ASSERT_TRUE(plank->Blast(Vector3(0.0f, 0.0f, -6.25f), 10.0f, 40.0f));
    drawMap();
    EXPECT_FALSE(litNear(plankSide, middle)) << "no plank once broken";
    EXPECT_FALSE(litNear(-plankSide, middle));
    EXPECT_TRUE(litNear(-5.0f / 15.0f, nearEdge)) << "the halves stay";
}
