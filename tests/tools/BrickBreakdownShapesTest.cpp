// The brick breakdown's models of the model maker: a brick's top face is its faces 8 and
// 9 (the texture-table entries the game points at a kind's picture), laid out as the
// game's rotation table expects for rotation 0 and textured apart from the body; the
// held brick is the same brick in the holder, a quarter turned by key frame 12; the
// trolleys and the holder arrive one step on at the key frames the game waits for.
#include "tools/mkc3d/BrickBreakdownShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/Content/MiniGameContent.h"
#include "tools/mkc3d/ShapeBuilder.h"

namespace {

namespace Bb = MiniGameContent::Brick;

// The (u, v) of the top face's six corners at rotation 0, as the game's table lays them.
constexpr float kRotationZero[12] = {0, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0};

Vec Middle(const std::vector<C3dVertex>& vertices)
{
    Vec sum;
    for (const C3dVertex& v : vertices)
        sum = {sum.x + v.x, sum.y + v.y, sum.z + v.z};
    const float n = static_cast<float>(vertices.size());
    return {sum.x / n, sum.y / n, sum.z / n};
}

}  // namespace

TEST(BrickBreakdownShapes, ABricksTopFaceIsFacesEightAndNineLaidForRotationZero)
{
    for (const MiniGameContent::Model& listed : {Bb::kBrick, Bb::kHeld}) {
        SCOPED_TRACE(listed.file);
        const auto brick = BrickBreakdownShapes::Named(listed.file);
        ASSERT_TRUE(brick.has_value());
        ASSERT_GE(brick->faces.size(), 10u);
        const std::vector<C3dVertex>& pose = brick->frames.empty() ? brick->vertices : brick->frames[1];
        float top = -1e9f;
        for (const C3dVertex& v : pose)
            top = std::max(top, v.y);
        for (size_t f = 0; f < brick->faces.size(); ++f) {
            const bool face = f == 8 || f == 9;
            EXPECT_EQ(brick->layers[0][f].texture, face ? 1 : 0) << f;
            if (!face)
                continue;
            const C3dFace& corners = brick->faces[f];
            for (const uint16_t corner : {corners.a, corners.b, corners.c})
                EXPECT_FLOAT_EQ(pose[corner].y, top);
            for (int k = 0; k < 6; ++k)
                EXPECT_FLOAT_EQ(brick->layers[0][f].uv[static_cast<size_t>(k)], kRotationZero[(f - 8) * 6 + static_cast<size_t>(k)]);
        }
        EXPECT_EQ(brick->textureNames.at(1), "Images\\BrickPiece_Black-Blue.png");
    }
}

TEST(BrickBreakdownShapes, TheMovingPartsArriveOneStepOnAtTheFramesTheGameWaitsFor)
{
    struct Move {
        const MiniGameContent::Model& model;
        size_t from, to;
        float dx, dz;
    };
    const Move kMoves[] = {
        {Bb::kBigTrolley, 2, 12, 0.0f, -1.25f},  {Bb::kSmallTrolley, 2, 12, -1.25f, 0.0f},
        {Bb::kSmallTrolley, 16, 26, 0.0f, -1.25f}, {Bb::kHolder, 46, 56, -1.25f, 0.0f},
        {Bb::kHolder, 60, 70, 0.0f, -1.25f},     {Bb::kHeld, 26, 36, -1.25f, 0.0f},
        {Bb::kHeld, 40, 50, 0.0f, -1.25f},
    };
    for (const Move& move : kMoves) {
        SCOPED_TRACE(std::string(move.model.file) + " " + std::to_string(move.from));
        const auto model = BrickBreakdownShapes::Named(move.model.file);
        ASSERT_TRUE(model.has_value());
        ASSERT_EQ(model->frames.size(), move.model.frames);
        const Vec rest = Middle(model->frames[1]), start = Middle(model->frames[move.from]);
        const Vec end = Middle(model->frames[move.to]);
        EXPECT_NEAR(start.x, rest.x, 1e-4f);
        EXPECT_NEAR(start.z, rest.z, 1e-4f);
        EXPECT_NEAR(end.x - rest.x, move.dx, 1e-4f);
        EXPECT_NEAR(end.z - rest.z, move.dz, 1e-4f);
    }
    // The bridge lies flat at frame 1 and stands up to shut the entry by frame 40.
    const auto bridge = BrickBreakdownShapes::Named(Bb::kBridge.file);
    ASSERT_TRUE(bridge.has_value());
    EXPECT_LT(Middle(bridge->frames[1]).y, 0.5f);
    EXPECT_GT(Middle(bridge->frames[40]).y, 2.0f);
}
