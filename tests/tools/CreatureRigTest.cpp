// The creature rig of the model maker: the mouth and the eyes land on the triangles the
// game rewrites, every look and motion gives a model the engine's reader takes, and the
// clips move what they should.
#include "tools/mkc3d/CreatureRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "FaceArea.h"
#include "FrameSpread.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Textures/Texman.h"

namespace {

// The mouth's eight triangles over one atlas cell, corner by corner, for the rest cell 4.
constexpr float kRestPatch[24][2] = {
    {0.75f, 0.875f},   {0.8125f, 0.875f}, {0.75f, 1.0f},     {0.8125f, 0.875f}, {0.8125f, 1.0f},   {0.75f, 1.0f},
    {0.8125f, 0.875f}, {0.875f, 0.875f},  {0.875f, 1.0f},    {0.875f, 1.0f},    {0.8125f, 1.0f},   {0.8125f, 0.875f},
    {0.9375f, 0.875f}, {1.0f, 0.875f},    {1.0f, 1.0f},      {0.9375f, 1.0f},   {0.9375f, 0.875f}, {1.0f, 1.0f},
    {0.875f, 0.875f},  {0.9375f, 0.875f}, {0.875f, 1.0f},    {0.9375f, 1.0f},   {0.875f, 1.0f},    {0.9375f, 0.875f},
};

struct LookCase {
    const char* name;
    uint32_t mouthTriangle;
    bool eyesAt232;
};
constexpr LookCase kLooks[] = {
    {"general", 1922, false}, {"yaaman", 1196, false}, {"green", 1242, true}, {"hero", 1628, true},
    {"lackey", 0, false},  // the game never rewrites its mouth
};

// Shaped triangles whose corners lie on one line in the rest frame.
size_t FacesCoveringNothing(const C3dFile& model)
{
    size_t count = 0;
    for (const C3dFace& face : model.faces)
        count += (face.a != face.b || face.b != face.c) && SquaredDoubleArea(model.frames[0], face) < 1e-12f;
    return count;
}

}  // namespace

TEST(CreatureRig, TheMouthAndEyesSitOnTheTrianglesTheGameRewrites)
{
    for (const LookCase& c : kLooks) {
        SCOPED_TRACE(c.name);
        const CreatureLook look = *CreatureRig::LookNamed(c.name);
        EXPECT_EQ(look.mouthTriangle, c.mouthTriangle);
        const C3dFile model = CreatureRig::Model(look, CreatureMotion::Wave, 31);
        ASSERT_GE(model.faces.size(), c.mouthTriangle + 8);
        // Every body is the lightest: the places before a mouth that its shape does not
        // fill are empty triangles (all corners on one vertex), not a rounder body.
        size_t shaped = 0;
        for (const C3dFace& face : model.faces)
            shaped += face.a != face.b || face.b != face.c;
        EXPECT_LT(shaped, 1000u) << "a body heavier than the lightest";
        EXPECT_EQ(FacesCoveringNothing(model), 0u) << "a shaped triangle with no area (a pole's)";
        if (c.mouthTriangle > 0)
            EXPECT_EQ(model.faces.size(), c.mouthTriangle + 8) << "triangles drawn past the mouth";
        EXPECT_EQ(model.textureNames, (std::vector<std::string>{look.skin, look.mouths, look.eyes}));
        const std::vector<C3dFaceTexture>& faces = model.layers[0];
        for (uint32_t t = 0; t < model.faces.size(); ++t) {
            const bool mouth = t >= c.mouthTriangle && t < c.mouthTriangle + 8;
            EXPECT_EQ(faces[t].texture == 1, mouth) << t;
        }
        for (uint32_t k = 0; k < 24; ++k) {
            const C3dFaceTexture& face = faces[c.mouthTriangle + k / 3];
            EXPECT_FLOAT_EQ(face.uv[(k % 3) * 2], kRestPatch[k][0]) << k;
            EXPECT_FLOAT_EQ(face.uv[(k % 3) * 2 + 1], kRestPatch[k][1]) << k;
        }
        if (c.eyesAt232) {
            for (uint32_t t = 232; t < 232 + 42; ++t)
                EXPECT_EQ(faces[t].texture, 2) << t;
            EXPECT_NE(faces[231].texture, 2);
            EXPECT_NE(faces[274].texture, 2);
        }
    }
}

TEST(CreatureRig, AMouthTooFarOrOnTheEyesMakesNoModel)
{
    CreatureLook look = *CreatureRig::LookNamed("general");
    look.mouthTriangle = 60000;
    EXPECT_TRUE(CreatureRig::Model(look, CreatureMotion::Still, 2).faces.empty());
    look = *CreatureRig::LookNamed("green");
    look.mouthTriangle = 240;  // inside the eyes
    EXPECT_TRUE(CreatureRig::Model(look, CreatureMotion::Still, 2).faces.empty());
}

TEST(CreatureRig, ClipsMoveTheirFrames)
{
    struct Case {
        const char* motion;
        int frames;
        size_t a, b;
        bool moves;
    };
    const Case cases[] = {
        {"still", 4, 1, 3, false},        {"wave", 31, 1, 8, true},      {"walk", 113, 16, 30, true},
        {"sleep", 17, 1, 4, true},        {"wakeup", 17, 1, 8, true},    {"runonspot", 28, 5, 9, true},
        {"jumpingjacks", 32, 6, 11, true}, {"breathe", 16, 1, 5, true},  {"breatheblink", 15, 1, 5, true},
    };
    const CreatureLook look = *CreatureRig::LookNamed("green");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        const C3dFile model = CreatureRig::Model(look, *CreatureRig::MotionNamed(c.motion), c.frames);
        ASSERT_EQ(model.frames.size(), static_cast<size_t>(c.frames));
        EXPECT_EQ(FrameSpread(model, c.a, c.b) > 0.01f, c.moves);
    }
    EXPECT_FALSE(CreatureRig::MotionNamed("dance"));
    EXPECT_FALSE(CreatureRig::LookNamed("purple"));
}

// What the rig writes, the engine reads: every look's model with all its frames, and the
// mouth's coordinates where the game writes them (corner = 3 x triangle).
TEST(CreatureRig, TheEnginesReaderTakesEveryLook)
{
    InstallationFolder folder;
    Texman textures;
    for (const char* name : {"general", "lackey", "yaaman", "green", "hero"}) {
        SCOPED_TRACE(name);
        const CreatureLook look = *CreatureRig::LookNamed(name);
        folder.Write("Data/Models/Common/Test.c3d", WriteC3d(CreatureRig::Model(look, CreatureMotion::Walk, 113)));
        KeyFrameModel model;
        ASSERT_TRUE(LoadKeyFrameModelFile(model, "data\\Models\\Common\\Test.c3d", "Test", textures));
        EXPECT_EQ(model.GetFrameCount(), 113u);
        const std::vector<float>& uv = model.GetMesh()->texCoords[0];
        const size_t corner = look.mouthTriangle * 3;
        ASSERT_GE(uv.size(), (corner + 24) * 2);
        EXPECT_FLOAT_EQ(uv[corner * 2], 0.75f);
        EXPECT_FLOAT_EQ(uv[corner * 2 + 1], 0.875f);
        model.Unload(textures);
    }
    const C3dFile glasses = CreatureRig::Glasses("YaamanGlasses.png", 1.0f, 31);
    folder.Write("Data/Models/Common/Glasses.c3d", WriteC3d(glasses));
    KeyFrameModel model;
    EXPECT_TRUE(LoadKeyFrameModelFile(model, "data\\Models\\Common\\Glasses.c3d", "Glasses", textures));
    EXPECT_EQ(model.GetFrameCount(), 31u);
    model.Unload(textures);
    textures.ReleaseAll();
}
