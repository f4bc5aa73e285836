// The move puzzle's models of the model maker: each piece's picture face is its faces 8
// and 9 with its own part of the picture (column by u, row by v, the top row at v = 1),
// standing at its home cell of the grid by key frame 60, lying above the path at 29 and
// inside the container at 1.
#include "tools/mkc3d/MovePuzzleShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Base/Content/MiniGameContent.h"

namespace {

namespace Mp = MiniGameContent::Move;

// The grid as the game lays it: its origin in the puzzle's frame, and the cells' places.
constexpr int kColumns = 6;
constexpr float kGridX = -3.1125f, kGridY = 1.1875f, kGridZ = -1.8f;
constexpr float kColumnX[6] = {0.0f, 1.2375f, 2.4875f, 3.7375f, 4.9875f, 6.225f};
constexpr float kRowY[5] = {0.0f, 1.175f, 2.35f, 3.525f, 4.7f};

}  // namespace

TEST(MovePuzzleShapes, EachPieceShowsItsPartOfThePictureAndFliesHome)
{
    for (int p = 0; p < static_cast<int>(Mp::kPieces.size()); ++p) {
        SCOPED_TRACE(p);
        const auto piece = MovePuzzleShapes::Named(Mp::kPieces[static_cast<size_t>(p)].file);
        ASSERT_TRUE(piece.has_value());
        ASSERT_EQ(piece->frames.size(), Mp::kPieceFrames);
        float lowU = 1.0f, highU = 0.0f, lowV = 1.0f, highV = 0.0f;
        for (size_t f = 0; f < piece->faces.size(); ++f) {
            EXPECT_EQ(piece->layers[0][f].texture, f == 8 || f == 9 ? 1 : 0) << f;
            if (f != 8 && f != 9)
                continue;
            for (int k = 0; k < 3; ++k) {
                lowU = std::min(lowU, piece->layers[0][f].uv[2 * k]);
                highU = std::max(highU, piece->layers[0][f].uv[2 * k]);
                lowV = std::min(lowV, piece->layers[0][f].uv[2 * k + 1]);
                highV = std::max(highV, piece->layers[0][f].uv[2 * k + 1]);
            }
        }
        const int column = p % kColumns, row = p / kColumns;
        EXPECT_NEAR(lowU, column / 6.0f, 1e-5f);
        EXPECT_NEAR(highU, (column + 1) / 6.0f, 1e-5f);
        EXPECT_NEAR(lowV, row / 5.0f, 1e-5f);
        EXPECT_NEAR(highV, (row + 1) / 5.0f, 1e-5f);
        // The face's middle by frame: at home in the grid, facing +z, by frame 60.
        const auto faceMiddle = [&piece](size_t frame) {
            float x = 0.0f, y = 0.0f, z = 0.0f;
            for (size_t f : {8u, 9u})
                for (const uint16_t c : {piece->faces[f].a, piece->faces[f].b, piece->faces[f].c}) {
                    x += piece->frames[frame][c].x / 6.0f;
                    y += piece->frames[frame][c].y / 6.0f;
                    z += piece->frames[frame][c].z / 6.0f;
                }
            return std::array<float, 3>{x, y, z};
        };
        const auto home = faceMiddle(60);
        EXPECT_NEAR(home[0], kGridX + kColumnX[column], 1e-3f);
        EXPECT_NEAR(home[1], kGridY + kRowY[row], 1e-3f);
        EXPECT_NEAR(home[2], kGridZ, 1e-3f);
        EXPECT_NEAR(faceMiddle(29)[1], 5.25f, 1e-3f);
        EXPECT_LT(faceMiddle(1)[1], 0.5f);
    }
}
