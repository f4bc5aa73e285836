// The hero's models from the model maker: as many frames as the game's animation table
// plays on each body, every clip moving the body, the face where the game rewrites it,
// and the rock; and the engine's reader takes them.
#include "tools/mkc3d/HeroRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FrameSpread.h"
#include "support/InstallationFolder.h"
#include "tools/mkc3d/CreatureRig.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Textures/Texman.h"

namespace {

// Each model, the last frame the game's clips play on it, and clips as (first, last)
// frame pairs, some frame of which must differ from the clip's start.
struct BodyCase {
    const char* name;
    int lastFrame;
    // Both ends are inclusive indexes into the model's frames, and first must be below last, or
    // there is nothing to compare and the motion check fails. Frame 0 is in no clip, and the last
    // pair of each row ends at lastFrame.
    std::vector<std::pair<int, int>> clips;
};
// Frames between the pairs, such as 35 to 47 of the run or those before 70 of the superjump, are
// counted but not checked for motion.
const BodyCase kBodies[] = {
    {"idle", 32, {{1, 16}, {18, 23}, {25, 32}}},
    {"walk", 132, {{1, 31}, {33, 43}, {45, 55}, {57, 67}, {69, 74}, {76, 83}, {85, 120}, {122, 132}}},
    {"run", 68, {{1, 19}, {21, 34}, {48, 61}, {63, 68}}},
    {"jump", 57, {{1, 14}, {16, 27}, {29, 41}, {43, 57}}},
    {"superjump", 117, {{70, 99}, {101, 117}}},
    {"throw", 40, {{1, 40}}},
};

}  // namespace

TEST(HeroRig, EveryBodyHoldsTheFramesItsClipsPlayAndTheyMove)
{
    for (const BodyCase& c : kBodies) {
        SCOPED_TRACE(c.name);
        const auto body = HeroRig::ModelNamed(c.name);
        ASSERT_TRUE(body);
        EXPECT_EQ(HeroRig::LastClipFrame(*body), c.lastFrame);
        const C3dFile model = HeroRig::Body(*body);
        ASSERT_EQ(model.frames.size(), static_cast<size_t>(HeroRig::FrameCount(*body)));
        // lastFrame is an index, so the idle's 32 needs at least 33 frames.
        EXPECT_GT(model.frames.size(), static_cast<size_t>(c.lastFrame));
        for (const auto& [first, last] : c.clips) {
            SCOPED_TRACE(first);
            float most = 0.0f;
            // Measured against the clip's first frame and keeping the largest spread, so a loop
            // that returns to its start still passes: walk frame 31 matches frame 1, but the
            // frames between them count.
            for (int frame = first + 1; frame <= last; ++frame)
                most = std::max(most, FrameSpread(model, static_cast<size_t>(first), static_cast<size_t>(frame)));
            EXPECT_GT(most, 0.05f);
        }
    }
    EXPECT_FALSE(HeroRig::ModelNamed("dance"));
}

// Compares the two ends of the first clip in the walk and run rows; a gap there would show as a
// jump at each repeat.
TEST(HeroRig, TheWalkAndRunLoopsEndWhereTheyStart)
{
    const C3dFile walk = HeroRig::Body(HeroModel::Walk);
    EXPECT_LT(FrameSpread(walk, 1, 31), 1e-3f);
    const C3dFile run = HeroRig::Body(HeroModel::Run);
    EXPECT_LT(FrameSpread(run, 1, 19), 1e-3f);
}

TEST(HeroRig, TheFaceSitsWhereTheGameRewritesIt)
{
    const CreatureLook look = *CreatureRig::LookNamed("hero");
    EXPECT_TRUE(look.crest);
    for (const BodyCase& c : kBodies) {
        SCOPED_TRACE(c.name);
        const C3dFile model = HeroRig::Body(*HeroRig::ModelNamed(c.name));
        const std::vector<C3dFaceTexture>& faces = model.layers[0];
        ASSERT_GE(faces.size(), look.mouthTriangle + 8);
        // Triangles are found by their index alone, so a body that adds or reorders triangles
        // ahead of these eight puts the wrong ones under the mouth's texture.
        for (uint32_t t = look.mouthTriangle; t < look.mouthTriangle + 8; ++t)
            EXPECT_EQ(faces[t].texture, 1) << t;
        for (uint32_t t = CreatureRig::kFaceBlockTriangle; t < CreatureRig::kFaceBlockTriangle + 42; ++t)
            EXPECT_EQ(faces[t].texture, 2) << t;
    }
}

TEST(HeroRig, TheEnginesReaderTakesTheBodiesAndTheRocks)
{
    InstallationFolder folder;
    Texman textures;
    for (const BodyCase& c : kBodies) {
        SCOPED_TRACE(c.name);
        const auto body = *HeroRig::ModelNamed(c.name);
        // Each body overwrites the same file, so it has to be loaded before the next one is
        // written.
        folder.Write("Data/Models/Common/Hero.c3d", WriteC3d(HeroRig::Body(body)));
        KeyFrameModel model;
        // The path differs from the written one in case and slashes, so on a case-sensitive file
        // system this also needs the engine's lookup to match the two.
        ASSERT_TRUE(LoadKeyFrameModelFile(model, "data\\Models\\Common\\Hero.c3d", "Hero", textures));
        EXPECT_EQ(model.GetFrameCount(), static_cast<uint32_t>(HeroRig::FrameCount(body)));
        // The Texman is shared by all the models, so each gives its textures back before it goes
        // out of scope.
        model.Unload(textures);
    }
    const C3dFile thrown = HeroRig::ThrownRock("HeroRock.png");
    // Stops the test here on a wrong count, since the next check indexes frame 30, the last of 31.
    ASSERT_EQ(thrown.frames.size(), 31u);
    EXPECT_GT(FrameSpread(thrown, 1, 30), 3.0f) << "the rock flies";
    folder.Write("Data/Models/Common/Rock.c3d", WriteC3d(thrown));
    KeyFrameModel rock;
    EXPECT_TRUE(LoadKeyFrameModelFile(rock, "data\\Models\\Common\\Rock.c3d", "Rock", textures));
    EXPECT_EQ(rock.GetFrameCount(), 31u);
    rock.Unload(textures);
    const C3dFile still = HeroRig::StillRock("HeroRock.png");
    // With no key frames, the rock's shape is read from vertices instead of frames.
    EXPECT_TRUE(still.frames.empty());
    EXPECT_GT(still.faces.size(), 100u);
    EXPECT_TRUE(std::all_of(still.vertices.begin(), still.vertices.end(), [](const C3dVertex& v) { return v.y >= 0.0f; }))
        << "it lies on the ground";
    textures.ReleaseAll();
}
