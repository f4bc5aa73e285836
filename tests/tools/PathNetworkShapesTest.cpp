// The path network's models of the model maker: the bases' extents and walkways the
// game reads, every model the curve, T, crossroads, stubs, broken entry and level end
// name, read back by the engine, and the key-framed balloon with its basket triangle.
#include "tools/mkc3d/PathNetworkShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "FaceArea.h"
#include "NamedModelsLoad.h"
#include "support/InstallationFolder.h"
#include "tools/mkc3d/BalloonShape.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Textures/Texman.h"

namespace {

struct Extent {
    const char* name;
    float minX, maxX, minZ, maxZ;
};

// What the pieces' boxes are made from: a 12.5 tile, the level end's platform reaching
// on to -12.5 round its balloon.
constexpr Extent kBases[] = {
    {"PathCurveBase", -6.25f, 6.25f, -6.25f, 6.25f},       {"PathTIntersect_Base", -6.25f, 6.25f, -6.25f, 6.25f},
    {"PathFourIntersect_Base", -6.25f, 6.25f, -6.25f, 6.25f}, {"PathEndBase", -6.25f, 6.25f, -6.25f, 6.25f},
    {"PathBrokenEntry_ST", -6.25f, 6.25f, -6.25f, 6.25f},  {"Path_LevelEnd_01_ST", -6.25f, 6.25f, -12.5f, 6.25f},
};

Vector3 Centre(const MeshData& pose, size_t triangle)
{
    const float* p = &pose.trianglePositions[triangle * 9];
    return Vector3((p[0] + p[3] + p[6]) / 3, (p[1] + p[4] + p[7]) / 3, (p[2] + p[5] + p[8]) / 3);
}

}  // namespace

TEST(PathNetworkShapes, EachBaseIsATileWithItsWalkwayTopAtZero)
{
    for (const Extent& e : kBases) {
        SCOPED_TRACE(e.name);
        const auto model = PathNetworkShapes::Named(e.name);
        ASSERT_TRUE(model.has_value());
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        bool walkway = false;
        for (const C3dVertex& v : model->vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minZ = std::min(minZ, v.z);
            maxZ = std::max(maxZ, v.z);
            walkway = walkway || (v.y == 0.0f && v.x > -3.76f && v.x < 3.76f);
        }
        EXPECT_FLOAT_EQ(minX, e.minX);
        EXPECT_FLOAT_EQ(maxX, e.maxX);
        EXPECT_FLOAT_EQ(minZ, e.minZ);
        EXPECT_FLOAT_EQ(maxZ, e.maxZ);
        EXPECT_TRUE(walkway);
    }
}

TEST(PathNetworkShapes, EveryModelThePiecesNameExistsAndTheEngineReadsIt)
{
    std::vector<std::string> names = {"PathCurveBase", "PathTIntersect_Base", "PathFourIntersect_Base", "PathEndBase",
                                      "PathBrokenEntry_ST", "Path_LevelStart_01_ST", "Path_LevelEnd_01_ST"};
    for (const char* kind : {"Rock", "Spikes", "Stalagmite"})
        for (const char* side : {"L", "R"})
            names.push_back(std::string("PathCurve") + kind + side);
    for (int n = 1; n <= 6; ++n) {
        names.push_back("PathTIntersect_0" + std::to_string(n));
        names.push_back("PathFourIntersect_0" + std::to_string(n));
    }
    for (const char* kind : {"Mixed", "Rock", "Spikes", "Stalagmite"})
        for (int n = 1; n <= 4; ++n)
            names.push_back(std::string("PathStraight") + kind + "End_0" + std::to_string(n));
    ASSERT_EQ(names.size(), 41u);
    ExpectEachNamedModelLoads(names, [](const std::string& name) { return PathNetworkShapes::Named(name); });
    for (const char* stranger : {"PathTIntersect_07", "PathCurveRockX", "PathStraightRockEnd_05", "PathCurve"})
        EXPECT_FALSE(PathNetworkShapes::Named(stranger).has_value()) << stranger;
}

// Read back as the game reads it: more than 963 triangles, standing on frame 1 with the
// basket's floor triangle at (0, 0.36, -3.9), and 16 higher at the last frame. The game
// keeps key-framed positions in 16-bit steps of each axis's span: the balloon's height
// reads back within a thousandth.
TEST(PathNetworkShapes, TheBalloonStandsThenRisesWithItsBasketTriangle)
{
    InstallationFolder folder;
    Texman textures;
    folder.Write("Balloon.c3d", WriteC3d(BalloonShape::Model()));
    KeyFrameModel balloon;
    ASSERT_TRUE(LoadKeyFrameModelFile(balloon, "Balloon.c3d", "CavPathLevelEndBalloon", textures));
    ASSERT_EQ(balloon.GetFrameCount(), static_cast<uint32_t>(BalloonShape::kFrames));
    balloon.SetStartFrame(1);
    balloon.SetEndFrame(1);
    balloon.SetAnimMode(10);
    balloon.Animate(60.0f);
    const MeshData* pose = balloon.GetFrameMesh();
    ASSERT_NE(pose, nullptr);
    ASSERT_GT(pose->faceCount, 963);
    // The places before the basket's floor that the balloon does not fill are empty faces,
    // left out of the draws; every other face covers some area.
    EXPECT_FALSE(std::as_const(balloon).GetMesh()->emptyFaces.empty());
    const C3dFile made = BalloonShape::Model();
    for (size_t f = 0; f < made.faces.size(); ++f) {
        const C3dFace& face = made.faces[f];
        if (face.a != face.b || face.b != face.c)
            EXPECT_GT(SquaredDoubleArea(made.frames[1], face), 1e-8f) << f;
    }
    const Vector3 standing = Centre(*pose, BalloonShape::kBasketTriangle);
    EXPECT_NEAR(standing.x, 0.0f, 1e-4f);
    EXPECT_NEAR(standing.y, 0.36f, 1e-3f);
    EXPECT_NEAR(standing.z, -3.9f, 1e-4f);
    balloon.SetAnimSpeed(1000.0f);
    balloon.SetAnimMode(5);
    for (int i = 0; i < 10; ++i)
        balloon.Animate(60.0f);
    const Vector3 risen = Centre(*balloon.GetFrameMesh(), BalloonShape::kBasketTriangle);
    EXPECT_NEAR(risen.y, 0.36f + BalloonShape::kRise, 1e-3f);
    EXPECT_NEAR(risen.z, -3.9f, 1e-4f);
    balloon.Unload(textures);
}
