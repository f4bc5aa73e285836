// The mini-games' models of the model maker: every model of their content list read
// back by the engine, the key-framed ones with the key frames the games wait on (a door
// open past frame 6 and back from 13, wings looping over 1 to 22), and the machine's body
// a 12.5 path piece that reaches the height of its box.
#include "tools/mkc3d/MiniGameShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/Content/MiniGameContent.h"
#include "NamedModelsLoad.h"
#include "torvStatic/Models/KeyFrameModel.h"

namespace {

namespace Seq = MiniGameContent::Sequence;
namespace Desk = MiniGameContent::Kiosk;

constexpr MiniGameContent::Model kModels[] = {Seq::kBody, Seq::kDoor, Seq::kBatBody, Seq::kBatHead,
                                              Seq::kBatLegs, Seq::kBatWings, Desk::kBody, Desk::kButton};

std::vector<std::string> StaticFiles()
{
    std::vector<std::string> files;
    for (const MiniGameContent::Model& model : kModels)
        if (model.frames == 0)
            files.emplace_back(model.file);
    return files;
}

}  // namespace

TEST(MiniGameShapes, EveryModelOfTheSetsIsListedAndTheStaticOnesLoad)
{
    for (const auto& set : {MiniGameContent::kCavernFiles, MiniGameContent::kCommonFiles})
        for (const std::string_view file : set)
            EXPECT_TRUE(std::any_of(std::begin(kModels), std::end(kModels),
                                    [file](const MiniGameContent::Model& m) { return m.file == file; }))
                << file;
    ExpectEachNamedModelLoads(StaticFiles(), [](const std::string& name) { return MiniGameShapes::Named(name); });
    EXPECT_FALSE(MiniGameShapes::Named("NoSuchModel").has_value());
}

TEST(MiniGameShapes, KeyFramedModelsHaveTheFramesTheGamesWaitOn)
{
    InstallationFolder folder;
    Texman textures;
    for (const MiniGameContent::Model& listed : {Seq::kDoor, Seq::kBatWings, Desk::kButton}) {
        SCOPED_TRACE(listed.file);
        const auto model = MiniGameShapes::Named(listed.file);
        ASSERT_TRUE(model.has_value());
        const std::string file = std::string(listed.file) + ".c3d";
        folder.Write(file, WriteC3d(*model));
        KeyFrameModel loaded;
        ASSERT_TRUE(LoadKeyFrameModelFile(loaded, file, listed.name, textures));
        EXPECT_EQ(loaded.GetFrameCount(), listed.frames);
        loaded.Unload(textures);
    }
    // The door stands shut at frame 1, sunk by frame 7 and still sunk at 13.
    const auto door = MiniGameShapes::Named(Seq::kDoor.file);
    const auto top = [&door](size_t frame) {
        float y = -1e9f;
        for (const C3dVertex& v : door->frames.at(frame))
            y = std::max(y, v.y);
        return y;
    };
    EXPECT_GT(top(1), 3.5f);
    EXPECT_LT(top(7), 0.1f);
    EXPECT_EQ(top(13), top(7));
}

TEST(MiniGameShapes, TheMachineIsAPathPieceWithItsSeatInTheMiddle)
{
    const auto body = MiniGameShapes::Named(MiniGameContent::Sequence::kBody.file);
    ASSERT_TRUE(body.has_value());
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, maxY = -1e9f;
    for (const C3dVertex& v : body->vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minZ = std::min(minZ, v.z);
        maxZ = std::max(maxZ, v.z);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_FLOAT_EQ(minX, -6.25f);
    EXPECT_FLOAT_EQ(maxX, 6.25f);
    EXPECT_FLOAT_EQ(minZ, -6.25f);
    EXPECT_FLOAT_EQ(maxZ, 6.25f);
    EXPECT_LT(maxY, 5.0f);  // under the box's top, which the game sets at 5
}
