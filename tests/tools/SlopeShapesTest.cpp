// The sloping tiles' models of the model maker: each base a 12.5 tile whose walkway's
// ends lie where the neighbouring tiles' floors meet them, and every model of their
// content list, read back by the engine.
#include "tools/mkc3d/SlopeShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/Content/PathContent.h"
#include "NamedModelsLoad.h"

namespace {

// The walkway's height at its -z and +z ends, at heading 0 in the model's own frame.
struct SlopeBase {
    const char* name;
    float minusZ, plusZ;
};
constexpr SlopeBase kSlopeBases[] = {{"PathDecline_Base", 0.0f, 2.5f},
                                     {"Path_Slope_Base", 2.5f, 0.0f},
                                     {"Path_Slope_EndCap_Base", 2.486f, 0.0043f},
                                     {"Path_Slope_StartCap_Base", 2.4957f, 0.0f}};

constexpr float kKerb = 0.08f;  // the walkway's edges stand this far over its floor

// The highest vertex over the walkway at an end: the top of its edges.
float WalkwayTopAt(const C3dFile& model, float z)
{
    float top = -1e9f;
    for (const C3dVertex& v : model.vertices)
        if (v.z == z && v.x > -3.76f && v.x < 3.76f)
            top = std::max(top, v.y);
    return top;
}

}  // namespace

TEST(SlopeShapes, EachBaseIsATileWhoseWalkwayEndsMeetItsNeighbours)
{
    for (const SlopeBase& base : kSlopeBases) {
        SCOPED_TRACE(base.name);
        const auto model = SlopeShapes::Named(base.name);
        ASSERT_TRUE(model.has_value());
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        for (const C3dVertex& v : model->vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minZ = std::min(minZ, v.z);
            maxZ = std::max(maxZ, v.z);
        }
        EXPECT_FLOAT_EQ(minX, -6.25f);
        EXPECT_FLOAT_EQ(maxX, 6.25f);
        EXPECT_FLOAT_EQ(minZ, -6.25f);
        EXPECT_FLOAT_EQ(maxZ, 6.25f);
        EXPECT_NEAR(WalkwayTopAt(*model, -6.25f), base.minusZ + kKerb, 1e-4f);
        EXPECT_NEAR(WalkwayTopAt(*model, 6.25f), base.plusZ + kKerb, 1e-4f);
    }
}

TEST(SlopeShapes, EveryModelOfTheSlopingTilesListExistsAndTheEngineReadsIt)
{
    std::vector<std::string> names;
    for (const std::string_view file : PathContent::SlopeFiles())
        names.emplace_back(file);
    ExpectEachNamedModelLoads(names, [](const std::string& name) { return SlopeShapes::Named(name); });
    for (const char* stranger : {"Path_Slope_07", "Path_Slope_00", "PathDecline", "Path_Slope_EndCap_Top"})
        EXPECT_FALSE(SlopeShapes::Named(stranger).has_value()) << stranger;
}
