// Mouth shapes written into the texture coordinates of a key-framed model's frame 0.

#include <gtest/gtest.h>

#include <algorithm>

#include "Glowmarsh/objects/face/MouthPatch.h"
#include "torvStatic/Models/KeyFrameModel.h"

namespace {

// The key-framed model the patch writes into, and where the patch's corners lie in it.
struct MouthModel {
    // A model of two frames whose frame 0 holds `corners` texture coordinates, all -1.
    static void Make(KeyFrameModel& model, size_t corners)
    {
        std::vector<MeshData>& frames = model.ResetFrames(2);
        frames[0].faceCount = static_cast<int32_t>(corners / 3);
        frames[0].texCoords[0].assign(corners * 2, -1.0f);
    }

    struct Bounds {
        float uMin, uMax, vMin, vMax;
    };

    static Bounds PatchBounds(KeyFrameModel& model, size_t first)
    {
        const std::vector<float>& uv = model.GetMesh()->texCoords[0];
        Bounds b{9, -9, 9, -9};
        for (size_t i = first; i < first + MouthPatch::kCorners; ++i) {
            b.uMin = std::min(b.uMin, uv[i * 2]);
            b.uMax = std::max(b.uMax, uv[i * 2]);
            b.vMin = std::min(b.vMin, uv[i * 2 + 1]);
            b.vMax = std::max(b.vMax, uv[i * 2 + 1]);
        }
        return b;
    }
};

}  // namespace

// The cells at the atlas's corners and one inside, at each class's first corner.
TEST(MouthPatch, ShapesSelectTheirAtlasCell)
{
    struct Case {
        int shape;
        MouthModel::Bounds cell;
    };
    const Case cases[] = {
        {1, {0.0f, 0.25f, 0.875f, 1.0f}},   {4, {0.75f, 1.0f, 0.875f, 1.0f}},
        {6, {0.25f, 0.5f, 0.75f, 0.875f}},  {29, {0.0f, 0.25f, 0.0f, 0.125f}},
        {32, {0.75f, 1.0f, 0.0f, 0.125f}},
    };
    for (size_t first : {MouthPatch::kGeneralFirstCorner, MouthPatch::kGreenFirstCorner,
                         MouthPatch::kYaamanFirstCorner, MouthPatch::kHeroFirstCorner}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "corner " << first << " shape " << c.shape);
            KeyFrameModel model;
            MouthModel::Make(model, 6000);
            ASSERT_TRUE(MouthPatch::Show(model, first, c.shape));
            const MouthModel::Bounds b = MouthModel::PatchBounds(model, first);
            EXPECT_FLOAT_EQ(b.uMin, c.cell.uMin);
            EXPECT_FLOAT_EQ(b.uMax, c.cell.uMax);
            EXPECT_FLOAT_EQ(b.vMin, c.cell.vMin);
            EXPECT_FLOAT_EQ(b.vMax, c.cell.vMax);
            // The corners on either side of the patch keep their values.
            EXPECT_EQ(model.GetMesh()->texCoords[0][(first - 1) * 2], -1.0f);
            EXPECT_EQ(model.GetMesh()->texCoords[0][(first + MouthPatch::kCorners) * 2], -1.0f);
        }
    }
}

TEST(MouthPatch, TheBasePatchIsWrittenCornerByCorner)
{
    KeyFrameModel model;
    MouthModel::Make(model, 48);
    ASSERT_TRUE(MouthPatch::Show(model, 24, 6));
    const std::vector<float>& uv = model.GetMesh()->texCoords[0];
    for (size_t i = 0; i < MouthPatch::kCorners; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(uv[(24 + i) * 2], MouthPatch::kBasePatch[i][0] + 0.25f);
        EXPECT_FLOAT_EQ(uv[(24 + i) * 2 + 1], MouthPatch::kBasePatch[i][1] + 0.75f);
    }
}

TEST(MouthPatch, ShapesOutsideTheAtlasChangeNothing)
{
    for (int shape : {0, 33, -1, 200}) {
        SCOPED_TRACE(shape);
        KeyFrameModel model;
        MouthModel::Make(model, 48);
        EXPECT_FALSE(MouthPatch::Show(model, 0, shape));
        const std::vector<float>& uv = model.GetMesh()->texCoords[0];
        EXPECT_TRUE(std::all_of(uv.begin(), uv.end(), [](float f) { return f == -1.0f; }));
    }
}

// A model of another rig, or one that did not load, is never written past its end.
TEST(MouthPatch, ModelsTooSmallForThePatchAreLeftAlone)
{
    KeyFrameModel empty;
    EXPECT_FALSE(MouthPatch::Show(empty, 0, 1));
    KeyFrameModel small;
    MouthModel::Make(small, MouthPatch::kGreenFirstCorner + MouthPatch::kCorners - 1);
    EXPECT_FALSE(MouthPatch::Show(small, MouthPatch::kGreenFirstCorner, 1));
    KeyFrameModel exact;
    MouthModel::Make(exact, MouthPatch::kGreenFirstCorner + MouthPatch::kCorners);
    EXPECT_TRUE(MouthPatch::Show(exact, MouthPatch::kGreenFirstCorner, 1));
}
