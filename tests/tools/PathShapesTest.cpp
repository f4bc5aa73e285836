// The cavern path models of the model maker: the extents and walkway the game reads,
// every decoration the straight tile names, outward faces, and models the engine's
// reader takes.
#include "tools/mkc3d/PathShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Base/Content/PathContent.h"
#include "NamedModelsLoad.h"

namespace {

struct Bounds {
    float minX = 1e9f, minY = 1e9f, minZ = 1e9f, maxX = -1e9f, maxY = -1e9f, maxZ = -1e9f;
};

Bounds BoundsOf(const C3dFile& model)
{
    Bounds b;
    for (const C3dVertex& v : model.vertices) {
        b.minX = std::min(b.minX, v.x);
        b.maxX = std::max(b.maxX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.maxY = std::max(b.maxY, v.y);
        b.minZ = std::min(b.minZ, v.z);
        b.maxZ = std::max(b.maxZ, v.z);
    }
    return b;
}

}  // namespace

TEST(PathShapes, TheBaseIsA12AndAHalfTileWithItsWalkwayTopAtZero)
{
    const C3dFile base = PathShapes::Base();
    const Bounds b = BoundsOf(base);
    EXPECT_EQ(b.minX, -6.25f);
    EXPECT_EQ(b.maxX, 6.25f);
    EXPECT_EQ(b.minZ, -6.25f);
    EXPECT_EQ(b.maxZ, 6.25f);
    // The walkway's top faces: every vertex at y = 0 lies within the 7.5-wide walkway.
    for (const C3dVertex& v : base.vertices) {
        if (v.y == 0.0f) {
            EXPECT_LE(std::abs(v.x), 3.75f);
        }
    }
    EXPECT_EQ(base.textureNames, std::vector<std::string>{std::string(PathShapes::kAtlas)});
}

TEST(PathShapes, EveryModelOfTheStraightTilesListExistsAndTheEngineReadsIt)
{
    std::vector<std::string> names;
    for (const std::string_view file : PathContent::StraightFiles())
        names.emplace_back(file);
    ExpectEachNamedModelLoads(names, [](const std::string& name) { return PathShapes::Named(name); });
    for (const char* stranger : {"PathStraightRockLR_05", "PathRockToSpikes_03", "PathStraightRockLR_0", "Path"})
        EXPECT_FALSE(PathShapes::Named(stranger).has_value()) << stranger;
}

TEST(PathShapes, DecorationsStandBesideTheWalkwayAndFacesLookOutwards)
{
    const C3dFile decoration = *PathShapes::Decoration("PathStraightMixedLR_02");
    for (const C3dVertex& v : decoration.vertices) {
        EXPECT_GE(std::abs(v.x), 3.75f) << "nothing on the walkway";
        EXPECT_LE(std::abs(v.x), 6.3f);
    }
    // A closed shape's faces all look away from its centre: the gem's.
    const C3dFile gem = PathShapes::GemTriangle();
    for (const C3dFace& f : gem.faces) {
        const C3dVertex& a = gem.vertices[f.a];
        const C3dVertex& b = gem.vertices[f.b];
        const C3dVertex& c = gem.vertices[f.c];
        const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const float cx = (a.x + b.x + c.x) / 3, cy = (a.y + b.y + c.y) / 3, cz = (a.z + b.z + c.z) / 3;
        EXPECT_GT(nx * cx + ny * cy + nz * cz, 0.0f);
    }
}
