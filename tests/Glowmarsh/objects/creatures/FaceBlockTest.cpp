// The eyes' texture coordinates: saved, restored and slid by angles.

#include <gtest/gtest.h>

#include "Glowmarsh/objects/face/FaceBlock.h"
#include "torvStatic/Models/KeyFrameModel.h"

namespace {

// One past the last corner of the block.
constexpr size_t kEnd = FaceBlock::kFirstCorner + FaceBlock::kCorners;

// Frame 0 with u = 0.5 and v = 0.25 at every corner of the block, 9 elsewhere.
void MakeModel(KeyFrameModel& model, size_t corners = kEnd + 4)
{
    // Texture coordinates are stored as u, v pairs, two floats per corner. The 9 marks corners a
    // move must not touch, and the four extra corners by default give ExpectBlock one to look at
    // behind the block. With a smaller count the block is cut off at the model's end.
    std::vector<MeshData>& frames = model.ResetFrames(2);
    frames[0].texCoords[0].assign(corners * 2, 9.0f);
    for (size_t i = FaceBlock::kFirstCorner; i < std::min(kEnd, corners); ++i) {
        frames[0].texCoords[0][i * 2] = 0.5f;
        frames[0].texCoords[0][i * 2 + 1] = 0.25f;
    }
}

// Every corner of the block holds (u, v); the corners around it are untouched.
void ExpectBlock(KeyFrameModel& model, float u, float v)
{
    const std::vector<float>& uv = model.GetMesh()->texCoords[0];
    for (size_t i = FaceBlock::kFirstCorner; i < kEnd; ++i) {
        ASSERT_FLOAT_EQ(uv[i * 2], u) << i;
        ASSERT_FLOAT_EQ(uv[i * 2 + 1], v) << i;
    }
    // Looks at the corner just before the block and the one just after it, so the model must reach
    // past kEnd.
    EXPECT_EQ(uv[(FaceBlock::kFirstCorner - 1) * 2], 9.0f);
    EXPECT_EQ(uv[kEnd * 2], 9.0f);
}

}  // namespace

TEST(FaceBlock, MovesAreClampedToAQuarterOfTheAtlas)
{
    struct Case {
        const char* what;
        void (*move)(KeyFrameModel*, float);
        float angle;
        float du, dv;
    };
    // A move is angle / 180, held to 0.25, which is reached at 45 degrees: 9 gives 0.05, while 60
    // would give 0.333 and becomes 0.25. OffsetU moves u down and takes a negative angle as 0;
    // ShiftU follows the sign of the angle; ShiftV goes against it.
    const Case cases[] = {
        {"offset u 20", &FaceBlock::OffsetU, 20.0f, -20.0f / 180.0f, 0.0f},
        {"offset u 60", &FaceBlock::OffsetU, 60.0f, -0.25f, 0.0f},
        {"offset u -10", &FaceBlock::OffsetU, -10.0f, 0.0f, 0.0f},
        {"offset v 60", &FaceBlock::OffsetV, 60.0f, 0.0f, 0.25f},
        {"shift u -60", &FaceBlock::ShiftU, -60.0f, -0.25f, 0.0f},
        {"shift u 9", &FaceBlock::ShiftU, 9.0f, 0.05f, 0.0f},
        {"shift v 60", &FaceBlock::ShiftV, 60.0f, 0.0f, -0.25f},
        {"shift v -45", &FaceBlock::ShiftV, -45.0f, 0.0f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyFrameModel model;
        MakeModel(model);
        c.move(&model, c.angle);
        ExpectBlock(model, 0.5f + c.du, 0.25f + c.dv);
    }
}

TEST(FaceBlock, RestoreTakesEveryMoveBack)
{
    KeyFrameModel base;
    MakeModel(base);
    FaceBlock face;
    // Saved before the moves; Restore writes these coordinates back, whatever was done since.
    face.Save(&base);
    FaceBlock::OffsetU(&base, 20.0f);
    FaceBlock::ShiftV(&base, -30.0f);
    face.Restore(&base);
    ExpectBlock(base, 0.5f, 0.25f);
    // Into another model of the rig as well (a gesture model).
    KeyFrameModel gesture;
    MakeModel(gesture);
    FaceBlock::ShiftU(&gesture, 45.0f);
    face.Restore(&gesture);
    ExpectBlock(gesture, 0.5f, 0.25f);
}

TEST(FaceBlock, MissingOrShortModelsAreLeftAlone)
{
    FaceBlock face;
    face.Save(nullptr);
    face.Restore(nullptr);
    FaceBlock::ShiftU(nullptr, 10.0f);
    KeyFrameModel shortModel;
    // One corner too few for the whole block. A shift of 10 degrees would make u about 0.556, so
    // 0.5 at the end shows that not even the corners present were moved.
    MakeModel(shortModel, kEnd - 1);
    FaceBlock::ShiftU(&shortModel, 10.0f);
    face.Restore(&shortModel);
    EXPECT_FLOAT_EQ(shortModel.GetMesh()->texCoords[0][FaceBlock::kFirstCorner * 2], 0.5f);
}
