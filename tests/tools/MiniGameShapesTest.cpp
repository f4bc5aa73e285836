// The mini-games' models of the model maker: every model of their content list read
// back by the engine, the key-framed ones with the key frames the games wait on (a door
// open past frame 6 and back from 13, wings looping over 1 to 22, the hammer puzzle's
// button in and out again by 16), and the machine's body a 12.5 path piece that reaches
// the height of its box; the walkway's frame spans its two tiles and its blocks lie flat
// at rest and stand on edge turned away.
#include "tools/mkc3d/MiniGameShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/Content/MiniGameContent.h"
#include "NamedModelsLoad.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "tools/mkc3d/ShapeBuilder.h"

namespace {

namespace Seq = MiniGameContent::Sequence;
namespace Desk = MiniGameContent::Kiosk;
namespace Pair = MiniGameContent::Pairing;
namespace Bats = MiniGameContent::Bat;
namespace Walk = MiniGameContent::Walkway;
namespace Ham = MiniGameContent::Hammer;
namespace Bb = MiniGameContent::Brick;
namespace Mp = MiniGameContent::Move;

constexpr MiniGameContent::Model kModels[] = {
    Seq::kBody,        Seq::kDoor,        Seq::kBatBody,     Seq::kBatHead,     Seq::kBatLegs,     Seq::kBatWings,
    Desk::kBody,       Desk::kButton,     Pair::kBase1,      Pair::kFront1,     Pair::kFront2,     Pair::kDoors,
    Pair::kPieces[0],  Pair::kPieces[1],  Pair::kPieces[2],  Pair::kPieces[3],  Pair::kPieces[4],  Pair::kPieces[5],
    Pair::kPieces[6],  Pair::kPieces[7],  Bats::kAttackLegs, Bats::kBase,       Bats::kFrame,      Bats::kSpear,
    Bats::kHolder,     Bats::kBow,        Bats::kBowSpear,   Walk::kFrame,      Walk::kBlocks[0],  Walk::kBlocks[1],
    Walk::kBlocks[2],  Walk::kBlocks[3],  Walk::kBlocks[4],  Walk::kBlocks[5],  Walk::kBlocks[6],  Ham::kStatic1,
    Ham::kStatic2,     Ham::kButtons[0],  Bb::kEntry,        Bb::kBridgeFrame,  Bb::kBridge,       Bb::kMachine,
    Bb::kBigTrolley,   Bb::kSmallTrolley, Bb::kHolder,       Bb::kHeld,         Bb::kBrick,        Mp::kStatic,
    Mp::kContainer,    Mp::kPieces[0],    Mp::kPieces[1],    Mp::kPieces[2],    Mp::kPieces[3],    Mp::kPieces[4],
    Mp::kPieces[5],    Mp::kPieces[6],    Mp::kPieces[7],    Mp::kPieces[8],    Mp::kPieces[9],    Mp::kPieces[10],
    Mp::kPieces[11],   Mp::kPieces[12],   Mp::kPieces[13],   Mp::kPieces[14],   Mp::kPieces[15],   Mp::kPieces[16],
    Mp::kPieces[17],   Mp::kPieces[18],   Mp::kPieces[19],   Mp::kPieces[20],   Mp::kPieces[21],   Mp::kPieces[22],
    Mp::kPieces[23],   Mp::kPieces[24],   Mp::kPieces[25],   Mp::kPieces[26],   Mp::kPieces[27],   Mp::kPieces[28],
    Mp::kPieces[29]};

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
    std::vector<std::string_view> files(MiniGameContent::kCavernFiles.begin(), MiniGameContent::kCavernFiles.end());
    files.insert(files.end(), MiniGameContent::kCommonFiles.begin(), MiniGameContent::kCommonFiles.end());
    for (const std::string_view file : files)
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
    for (const MiniGameContent::Model& listed : kModels) {
        if (listed.frames == 0)
            continue;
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
    // The hammer puzzle's button faces +x: it sinks in and is out again at key frame 16,
    // where the puzzle judges the press.
    const auto button = MiniGameShapes::Named(Ham::kButtons[0].file);
    const auto face = [&button](size_t frame) {
        float x = -1e9f;
        for (const C3dVertex& v : button->frames.at(frame))
            x = std::max(x, v.x);
        return x;
    };
    EXPECT_LT(face(8), face(1) - 0.1f);
    EXPECT_FLOAT_EQ(face(16), face(1));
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

// The pairing tiles: the picture face (toward +z when open) is the first third of the
// triangles with whole-picture coordinates; each column's tile lies in its cell of the
// top row; closed, risen tiles show their backs at frames 31, 63, 97 and 131, open ones
// their faces at 80 and 114; waiting tiles are sunk below the floor at frames 1 and 33.
TEST(MiniGameShapes, PairingTilesShowTheirPictureFaceOpenAndWaitBelowTheFloor)
{
    for (size_t column = 0; column < Pair::kPieces.size(); ++column) {
        SCOPED_TRACE(column);
        const auto tile = MiniGameShapes::Named(Pair::kPieces[column].file);
        ASSERT_TRUE(tile.has_value());
        ASSERT_EQ(tile->frames.size(), Pair::kPieceFrames);
        ASSERT_EQ(tile->faces.size() % 3, 0u);
        const size_t pictureFaces = tile->faces.size() / 3;
        float lowU = 1.0f, highU = 0.0f;
        for (size_t f = 0; f < pictureFaces; ++f)
            for (int k = 0; k < 3; ++k) {
                lowU = std::min(lowU, tile->layers[0][f].uv[2 * k]);
                highU = std::max(highU, tile->layers[0][f].uv[2 * k]);
            }
        EXPECT_FLOAT_EQ(lowU, 0.0f);
        EXPECT_FLOAT_EQ(highU, 1.0f);
        // The picture face's z and the middle of the tile, at a frame.
        const auto faceZ = [&tile, pictureFaces](size_t frame) {
            float z = 0.0f;
            for (size_t f = 0; f < pictureFaces; ++f)
                z += tile->frames[frame][tile->faces[f].a].z;
            return z / static_cast<float>(pictureFaces);
        };
        const auto middle = [&tile](size_t frame) {
            Vec sum;
            for (const C3dVertex& v : tile->frames[frame])
                sum = {sum.x + v.x, sum.y + v.y, sum.z + v.z};
            const float n = static_cast<float>(tile->frames[frame].size());
            return Vec{sum.x / n, sum.y / n, sum.z / n};
        };
        for (const size_t open : {80u, 114u})
            EXPECT_GT(faceZ(open), middle(open).z) << open;
        for (const size_t closed : {31u, 63u, 97u, 131u})
            EXPECT_LT(faceZ(closed), middle(closed).z) << closed;
        const float cellLeft = -5.0f + 1.25f * static_cast<float>(column);
        EXPECT_GT(middle(63).x, cellLeft);
        EXPECT_LT(middle(63).x, cellLeft + 1.25f);
        EXPECT_GT(middle(63).y, 3.75f);
        EXPECT_LT(middle(63).y, 5.0f);
        for (const size_t waiting : {1u, 33u})
            EXPECT_LT(middle(waiting).y, -0.5f) << waiting;
    }
}

TEST(MiniGameShapes, TheWalkwaysBlocksLieFlatAtRestAndStandOnEdgeTurnedAway)
{
    // The frame's extents are the walkway's box along the path: two tiles, walls and all.
    const auto frame = MiniGameShapes::Named(Walk::kFrame.file);
    ASSERT_TRUE(frame.has_value());
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const C3dVertex& v : frame->vertices) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
    }
    EXPECT_EQ(minX, -6.25f);
    EXPECT_EQ(maxX, 6.25f);
    EXPECT_EQ(minZ, -18.75f);
    EXPECT_EQ(maxZ, 6.25f);
    for (size_t n = 0; n < Walk::kBlocks.size(); ++n) {
        SCOPED_TRACE(n + 1);
        const auto block = MiniGameShapes::Named(Walk::kBlocks[n].file);
        ASSERT_TRUE(block.has_value());
        const auto extent = [&block](size_t frameIndex, float& top, float& depth) {
            float low = 1e9f, high = -1e9f, near = -1e9f, far = 1e9f;
            for (const C3dVertex& v : block->frames.at(frameIndex)) {
                low = std::min(low, v.y), high = std::max(high, v.y);
                near = std::max(near, v.z), far = std::min(far, v.z);
            }
            top = high;
            depth = near - far;
        };
        float top = 0.0f, depth = 0.0f;
        extent(1, top, depth);
        EXPECT_NEAR(top, 0.0f, 1e-4f);  // flush with the floor
        EXPECT_NEAR(depth, 2.4f, 1e-4f);
        for (const size_t away : {size_t{21}, size_t{Walk::kBlockFrames - 1}}) {
            extent(away, top, depth);
            EXPECT_GT(top, 0.9f);
            EXPECT_LT(depth, 0.6f);
        }
    }
}
