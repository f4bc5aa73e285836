// The breaking plank's models of the model maker, read back as the game reads them: the
// scenery, and the plank whose twenty frames lie it across the gap, crack it open in
// the middle and drop both halves away below the path.
#include "tools/mkc3d/PlankShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "support/InstallationFolder.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Models/StaticModel.h"
#include "torvStatic/Textures/Texman.h"

namespace {

// Where a plank's model reaches in the pose it shows at one frame.
struct PlankPose {
    float minX = std::numeric_limits<float>::max(), maxX = -std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max(), maxY = -std::numeric_limits<float>::max();
    float minZ = std::numeric_limits<float>::max(), maxZ = -std::numeric_limits<float>::max();

    // The pose the model shows at `frame`, held there.
    static PlankPose At(KeyFrameModel& plank, int frame)
    {
        plank.SetStartFrame(static_cast<uint32_t>(frame));
        plank.SetEndFrame(static_cast<uint32_t>(frame));
        plank.SetAnimMode(10);
        plank.Animate(60.0f);
        PlankPose b;
        const MeshData* pose = plank.GetFrameMesh();
        if (!pose)
            return b;
        for (size_t i = 0; i + 2 < pose->trianglePositions.size(); i += 3) {
            const float* p = &pose->trianglePositions[i];
            const float x = p[0], y = p[1], z = p[2];
            b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
            b.minZ = std::min(b.minZ, z), b.maxZ = std::max(b.maxZ, z);
        }
        return b;
    }
};

}  // namespace

TEST(PlankShapes, ThePlankLiesAcrossTheGapThenCracksAndFallsAway)
{
    InstallationFolder folder;
    Texman textures;
    folder.Write("Plank.c3d", WriteC3d(PlankShapes::Plank()));
    KeyFrameModel plank;
    ASSERT_TRUE(LoadKeyFrameModelFile(plank, "Plank.c3d", "CavPathPlankBreak", textures));
    ASSERT_EQ(plank.GetFrameCount(), static_cast<uint32_t>(PlankShapes::kFrames));
    ASSERT_GE(PlankShapes::kFrames, 21) << "frame 0 and the twenty frames of the break";

    const PlankPose whole = PlankPose::At(plank, 1);
    EXPECT_GE(whole.minX, -1.7f);
    EXPECT_LE(whole.maxX, 1.7f);
    EXPECT_GE(whole.minY, -0.3f) << "flat across the gap";
    EXPECT_LE(whole.maxY, 0.2f);
    EXPECT_NEAR(whole.maxZ, 4.5f, 0.1f) << "resting on the near half";
    EXPECT_NEAR(whole.minZ, -17.0f, 0.1f) << "and on the far half";

    const PlankPose cracking = PlankPose::At(plank, 4);
    EXPECT_LT(cracking.minY, -0.6f) << "the middle sags as it cracks";
    EXPECT_GT(cracking.minY, -3.0f);

    float lowest = whole.minY;
    for (int frame = 5; frame <= 20; ++frame) {
        const PlankPose b = PlankPose::At(plank, frame);
        EXPECT_LE(b.minY, lowest + 1e-3f) << "still falling at frame " << frame;
        lowest = b.minY;
    }
    EXPECT_LT(PlankPose::At(plank, 20).maxY, -5.0f) << "gone down the chasm by the last frame";
    plank.Unload(textures);

    folder.Write("Scenery.c3d", WriteC3d(PlankShapes::Scenery()));
    StaticModel scenery;
    ASSERT_TRUE(LoadStaticModelFile(scenery, "Scenery.c3d", "CavPathPlankScenery", textures));
    ASSERT_NE(scenery.GetMesh(), nullptr);
    EXPECT_GT(scenery.GetMesh()->faceCount, 100);
    scenery.Unload(textures);

    EXPECT_TRUE(PlankShapes::Named("PathPlank_S_Base").has_value());
    EXPECT_TRUE(PlankShapes::Named("PathPlank_A_Plankbreak").has_value());
    EXPECT_FALSE(PlankShapes::Named("PathPlank").has_value());
}
