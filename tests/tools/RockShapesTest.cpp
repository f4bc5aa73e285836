// The rock walls' demo models: every one loads, and every corner of every face stands
// on a wall its shape's outline pushes the hero back from (a straight wall's band,
// the curved wall's ring, the inner pieces' post), inside the rock's tile.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Base/Content/SceneryContent.h"
#include "NamedModelsLoad.h"
#include "tools/mkc3d/RockShapes.h"

namespace {

using SceneryContent::RockShape;

constexpr float kEps = 1e-3f;

struct Walls {
    bool plusU = false, minusU = false, plusV = false, minusV = false, ring = false, post = false;
};

Walls WallsOf(RockShape shape)
{
    switch (shape) {
    case RockShape::SS: return {.plusU = true};
    case RockShape::DS: return {.plusU = true, .minusU = true};
    case RockShape::End: return {.plusU = true, .minusU = true, .plusV = true};
    case RockShape::L: return {.plusU = true, .minusV = true};
    case RockShape::Curve: return {.ring = true};
    case RockShape::CurveInner: return {.ring = true, .post = true};
    case RockShape::LCurve: return {.plusU = true, .minusV = true, .ring = true};
    case RockShape::LCurveInner: return {.plusU = true, .minusV = true, .ring = true, .post = true};
    }
    return {};
}

bool InBand(float across)
{
    return across >= 5.125f - kEps && across <= 5.75f + kEps;
}

bool OnAWall(const Walls& walls, const C3dVertex& p)
{
    const float ring = std::hypot(p.x + 6.25f, p.z - 6.25f);
    return (walls.plusU && InBand(p.x)) || (walls.minusU && InBand(-p.x)) || (walls.plusV && InBand(p.z)) ||
           (walls.minusV && InBand(-p.z)) || (walls.ring && ring >= 11.375f - kEps && ring <= 12.0f + kEps) ||
           (walls.post && ring <= 1.125f + kEps);
}

TEST(RockShapes, EveryModelLoads)
{
    std::vector<std::string> names;
    for (const std::string_view file : SceneryContent::LargeRockFiles())
        names.emplace_back(file);
    ExpectEachNamedModelLoads(names, [](const std::string& name) { return RockShapes::Named(name); });
}

TEST(RockShapes, EveryFaceStandsOnAWallOfItsOutline)
{
    for (const SceneryContent::Rock& rock : SceneryContent::kLargeRocks) {
        SCOPED_TRACE(std::string(rock.className));
        const std::optional<C3dFile> model = RockShapes::Named(rock.file);
        ASSERT_TRUE(model);
        const Walls walls = WallsOf(rock.shape);
        for (const C3dVertex& p : model->vertices) {
            EXPECT_LE(std::fabs(p.x), 6.25f + kEps);
            EXPECT_LE(std::fabs(p.z), 6.25f + kEps);
            EXPECT_TRUE(OnAWall(walls, p)) << p.x << ", " << p.z;
        }
    }
    EXPECT_FALSE(RockShapes::Named("CavSceneryRockSmlSS01"));
}

}  // namespace
