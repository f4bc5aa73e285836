// The props' demo models: every one loads, each stands on y = 0 (the foot of the zone
// its prop keeps the hero out of), and the bench's seat lies where it catches the hero,
// 0.6 up, along z as its stadium footprint runs at heading 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/Content/SceneryContent.h"
#include "NamedModelsLoad.h"
#include "tools/mkc3d/PropShapes.h"

namespace {

// The box a prop's model fills.
struct PropExtent {
    C3dVertex low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};

    static PropExtent Of(const C3dFile& model)
    {
        PropExtent e;
        for (const C3dVertex& p : model.vertices) {
            e.low = {std::min(e.low.x, p.x), std::min(e.low.y, p.y), std::min(e.low.z, p.z)};
            e.high = {std::max(e.high.x, p.x), std::max(e.high.y, p.y), std::max(e.high.z, p.z)};
        }
        return e;
    }
};

TEST(PropShapes, EveryModelLoads)
{
    std::vector<std::string> names;
    for (const std::string_view file : SceneryContent::PropFiles())
        names.emplace_back(file);
    ExpectEachNamedModelLoads(names, [](const std::string& name) { return PropShapes::Named(name); });
    EXPECT_FALSE(PropShapes::Named("Bench_02"));
}

TEST(PropShapes, EachStandsOnItsFootAndTheBenchsSeatIsWhereItCatches)
{
    for (const SceneryContent::Prop& prop : SceneryContent::kProps) {
        SCOPED_TRACE(std::string(prop.className));
        const std::optional<C3dFile> model = PropShapes::Named(prop.file);
        ASSERT_TRUE(model);
        const PropExtent e = PropExtent::Of(*model);
        EXPECT_FLOAT_EQ(e.low.y, 0.0f);
        EXPECT_LE(e.high.y, 5.0f);  // under the zone's top
    }
    const PropExtent bench = PropExtent::Of(*PropShapes::Named("Bench_01"));
    EXPECT_FLOAT_EQ(bench.high.y, 0.6f);
    EXPECT_LE(bench.high.x, 1.25f);
    EXPECT_LE(bench.high.z, 2.5f);
    EXPECT_GT(bench.high.z - bench.low.z, 3.0f * (bench.high.x - bench.low.x));
}

}  // namespace
