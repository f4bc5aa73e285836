// The obstacles' demo models: every static one loads whole, and the rock stomp's rocks
// (the hover pad's and the rock-stomp path's three) carry the rhythm the game reads
// from them (the bottom corner it measures, the rest pose at frame 51, the landing two
// and three frames before the last).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/Content/ObstacleContent.h"
#include "NamedModelsLoad.h"
#include "tools/mkc3d/ObstacleShapes.h"

namespace {

namespace C = ObstacleContent;

TEST(ObstacleShapes, EveryStaticModelLoads)
{
    std::vector<std::string> names;
    for (const std::string_view file : C::Files())
        if (file != C::kStompRock.file && file != C::kStompWinch.file && file != C::kPathStompRocks[1].file &&
            file != C::kPathStompRocks[2].file)
            names.emplace_back(file);
    ExpectEachNamedModelLoads(names, [](const std::string& name) { return ObstacleShapes::Named(name); });
}

TEST(ObstacleShapes, TheRocksReferenceVertexIsItsBottomAtEveryFrame)
{
    for (const C::Model& model : C::kPathStompRocks) {
        SCOPED_TRACE(model.file);
        const std::optional<C3dFile> rock = ObstacleShapes::Named(model.file);
        ASSERT_TRUE(rock);
        ASSERT_EQ(rock->version, 4096);
        ASSERT_EQ(rock->frames.size(), static_cast<size_t>(C::kStompFrames));
        const uint16_t reference = rock->faces.at(2).a;
        EXPECT_EQ(reference, C::kStompHeightVertex);
        for (int frame = 1; frame < C::kStompFrames; ++frame) {
            SCOPED_TRACE(frame);
            const std::vector<C3dVertex>& pose = rock->frames[frame];
            float lowest = pose.front().y;
            for (const C3dVertex& v : pose)
                lowest = std::min(lowest, v.y);
            EXPECT_FLOAT_EQ(pose.at(reference).y, lowest);
            EXPECT_FLOAT_EQ(pose.at(reference).y, ObstacleShapes::RockBottomAt(frame));
        }
    }
    const float rest = ObstacleShapes::RockBottomAt(C::kStompRestFrame);
    const float landed = ObstacleShapes::RockBottomAt(C::kStompFrames - 3);
    EXPECT_GT(rest, landed + 5.0f) << "hauled well up at rest";
    EXPECT_LT(landed, 0.0f) << "down on the floor 10 below the pad";
    EXPECT_GT(ObstacleShapes::RockBottomAt(C::kStompFrames - 4), landed) << "still falling the frame before";
}

}  // namespace
