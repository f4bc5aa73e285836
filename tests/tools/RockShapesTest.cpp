// The rock walls' demo models, small and large: every one loads, and every corner of every face stands
// on a wall its shape's outline pushes the hero back from (a straight wall's band,
// the curved wall's ring, the inner pieces' post), inside the rock's tile.
#include <gtest/gtest.h>

#include <array>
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

// Where each size's outline puts its walls: the straight faces from the centre, the
// ring's faces from the tile corner (-half, half).
struct Faces {
    float half, inner, outer, ringInner, ringOuter;
};

Faces FacesOf(SceneryContent::RockSize size)
{
    return size == SceneryContent::RockSize::Small ? Faces{3.125f, 2.0f, 2.625f, 5.125f, 5.75f}
                                                   : Faces{6.25f, 5.125f, 5.75f, 11.375f, 12.0f};
}

bool OnAWall(const Walls& walls, const Faces& f, const C3dVertex& p)
{
    const auto inBand = [&f](float across) { return across >= f.inner - kEps && across <= f.outer + kEps; };
    const float ring = std::hypot(p.x + f.half, p.z - f.half);
    return (walls.plusU && inBand(p.x)) || (walls.minusU && inBand(-p.x)) || (walls.plusV && inBand(p.z)) ||
           (walls.minusV && inBand(-p.z)) ||
           (walls.ring && ring >= f.ringInner - kEps && ring <= f.ringOuter + kEps) ||
           (walls.post && ring <= 1.125f + kEps);
}

TEST(RockShapes, EveryModelLoads)
{
    std::vector<std::string> names;
    for (const std::string_view file : SceneryContent::RockFiles())
        names.emplace_back(file);
    ExpectEachNamedModelLoads(names, [](const std::string& name) { return RockShapes::Named(name); });
}

TEST(RockShapes, EveryFaceStandsOnAWallOfItsOutline)
{
    for (const std::array<SceneryContent::Rock, 8>* list : SceneryContent::kRockLists)
        for (const SceneryContent::Rock& rock : *list) {
            SCOPED_TRACE(std::string(rock.className));
            const std::optional<C3dFile> model = RockShapes::Named(rock.file);
            ASSERT_TRUE(model);
            const Walls walls = WallsOf(rock.shape);
            const Faces faces = FacesOf(rock.size);
            for (const C3dVertex& p : model->vertices) {
                EXPECT_LE(std::fabs(p.x), faces.half + kEps);
                EXPECT_LE(std::fabs(p.z), faces.half + kEps);
                EXPECT_TRUE(OnAWall(walls, faces, p)) << p.x << ", " << p.z;
            }
        }
    EXPECT_FALSE(RockShapes::Named("CavSceneryRockSmlSS02"));
}

}  // namespace
