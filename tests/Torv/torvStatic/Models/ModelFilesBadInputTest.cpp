// Broken model files: the reader refuses them whole and leaves an empty model, with
// no read outside the file (the test build runs under AddressSanitizer) and no
// texture left behind in the Texman.
#include "ModelTestFolder.h"
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/DemoShapes.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Models/StaticModel.h"
#include "torvStatic/Textures/Texman.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

// The test picks the reader, not the file's bytes, so a damaged version number still goes to the
// loader its sample was written for.
enum class Route { Static, KeyFrames, Md2 };

// The counts are taken before the models are unloaded, and those of the mesh stay 0 when the
// loader leaves no mesh.
struct Loaded {
    bool ok = false;
    int32_t vertexCount = 0;
    int32_t faceCount = 0;
    size_t textureEntries = 0;
};

// Loads the file by its route and checks the geometry it leaves is self-consistent.
Loaded LoadAndCheck(Route route, const char* path)
{
    // A Texman of its own for each load makes the entry count below speak for this file alone.
    Texman textures;
    textures.SetDefaultMode(0);
    Loaded loaded;
    // Points into one of the two models, so it is used only before they are unloaded at the end.
    const MeshData* mesh = nullptr;
    StaticModel staticModel;
    KeyFrameModel keyFrames;
    switch (route) {
    case Route::Static:
        loaded.ok = LoadStaticModelFile(staticModel, path, "m", textures);
        mesh = staticModel.GetMesh();
        break;
    case Route::Md2:
        loaded.ok = ReadMd2Model(staticModel, path, "m", textures);
        mesh = staticModel.GetMesh();
        break;
    case Route::KeyFrames:
        loaded.ok = LoadKeyFrameModelFile(keyFrames, path, "m", textures);
        mesh = keyFrames.GetMesh();
        // Blending reads the frame data itself, so a frame that reaches past its storage shows up
        // here even when loading went through.
        if (keyFrames.GetFrameCount() > 0) {
            keyFrames.Animate(60.0f);  // blends whatever frames there are
            EXPECT_NE(keyFrames.GetFrameMesh(), nullptr);
        }
        EXPECT_TRUE(loaded.ok || keyFrames.GetFrameCount() == 0) << "a refused file leaves no frames";
        break;
    }
    if (mesh) {
        loaded.vertexCount = mesh->vertexCount;
        loaded.faceCount = mesh->faceCount;
        // This holds for refused files as well as loaded ones: a corner number is used as an
        // index, so it must lie from 0 to one below the vertex count.
        for (const int32_t corner : mesh->faces) {
            EXPECT_TRUE(corner >= 0 && corner < mesh->vertexCount) << "vertex number " << corner;
        }
        // Positions by triangle may be absent. Where they are present, each face has three corners
        // of three coordinates, nine floats.
        if (!mesh->trianglePositions.empty()) {
            EXPECT_EQ(mesh->trianglePositions.size(), static_cast<size_t>(mesh->faceCount) * 9);
        }
        if (!loaded.ok) {
            EXPECT_EQ(mesh->faceCount + mesh->vertexCount, 0) << "a refused file leaves an empty mesh";
        }
    }
    loaded.textureEntries = textures.EntryCount();
    if (!loaded.ok) {
        EXPECT_EQ(loaded.textureEntries, 0u) << "a refused file creates no textures";
    }
    // Both models are unloaded although the route filled only one, so Unload has to cope with a
    // model that loaded nothing. Afterwards no entry may remain, whether the file was accepted or
    // refused.
    staticModel.Unload(textures);
    keyFrames.Unload(textures);
    EXPECT_EQ(textures.EntryCount(), 0u);
    return loaded;
}

C3dFile Textured(int32_t version)
{
    C3dFile file = TexturedQuad(1.0f, "Skin.png");
    file.version = version;
    // The version 512 sample carries flag 4, a second layer and one normal for each of the quad's
    // two triangles. The other versions keep the quad as TexturedQuad makes it.
    if (version == 512) {
        file.flags |= 4;
        file.layers.push_back(file.layers[0]);
        file.faceNormals = {{0, 0, 1}, {0, 0, 1}};
    }
    return file;
}

// The smallest shape that draws: three vertices and one triangle, whose first three numbers name
// them. Vertex number 3 is therefore the first one out of range.
Md2File SmallMd2()
{
    Md2File file;
    file.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    file.triangles = {{0, 1, 2, 0, 0, 0}};
    return file;
}

struct Sample {
    const char* what;
    Route route;
    std::vector<uint8_t> bytes;
};

// The truncation and mutation tests both start from these files, so a sample added here is covered
// by both. EveryValidSampleLoads gives them their meaning: a refusal says something only if the
// undamaged file loads.
std::vector<Sample> ValidSamples()
{
    return {
        {"version 0", Route::Static, WriteC3d(Textured(0))},
        {"version 256", Route::Static, WriteC3d(Textured(256))},
        {"version 512", Route::Static, WriteC3d(Textured(512))},
        {"version 4096", Route::KeyFrames, WriteC3d(SlidingQuad(4, 0.5f, 0, 1, "Skin.png"))},
        {"MD2 layout", Route::Md2, WriteMd2Layout(SmallMd2())},
    };
}

// Low byte first: 300 is written as 2C 01. Both bytes must already be inside the vector, as
// nothing here checks or grows it.
void PutU16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
{
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// The value becomes unsigned before it is shifted, so negative numbers keep their two's complement
// bytes: -8 is written as F8 FF FF FF.
void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// gtest builds a new fixture for each test, so a test that wants Skin.png writes it itself.
class ModelFilesBadInput : public ::testing::Test {
protected:
    void Write(const char* path, const std::vector<uint8_t>& bytes) const { m_folder.Write(path, bytes); }
    ModelTestFolder m_folder;
};

TEST_F(ModelFilesBadInput, EveryValidSampleLoads)
{
    m_folder.WriteTexture("Skin.png");
    for (const Sample& sample : ValidSamples()) {
        SCOPED_TRACE(sample.what);
        Write("m.c3d", sample.bytes);
        EXPECT_TRUE(LoadAndCheck(sample.route, "m.c3d").ok);
    }
}

TEST_F(ModelFilesBadInput, EveryTruncationIsRefused)
{
    m_folder.WriteTexture("Skin.png");
    for (const Sample& sample : ValidSamples()) {
        // Runs from an empty file to one a single byte short, so even the last byte of every
        // sample must be needed by its reader.
        for (size_t size = 0; size < sample.bytes.size(); ++size) {
            SCOPED_TRACE(std::string(sample.what) + ", cut to " + std::to_string(size) + " bytes");
            Write("m.c3d", std::vector<uint8_t>(sample.bytes.begin(), sample.bytes.begin() + size));
            // Keeps what the loader prints out of the test output. gtest allows one capture of
            // stderr at a time, so each must be ended by GetCapturedStderr before the next load
            // begins.
            testing::internal::CaptureStderr();
            EXPECT_FALSE(LoadAndCheck(sample.route, "m.c3d").ok);
            testing::internal::GetCapturedStderr();
        }
    }
}

TEST_F(ModelFilesBadInput, CountsIndicesAndNamesPastTheirDataAreRefused)
{
    // Version 256 quad: flags at 8, vertex count at 9, 4 vertices, face count at 59,
    // faces from 61, texture count at 73, the name field from 74.
    const std::vector<uint8_t> quad = WriteC3d(Textured(256));
    const std::vector<uint8_t> frames = WriteC3d(SlidingQuad(4, 0.5f, 0, 1, "Skin.png"));
    // The MD2 header is 17 numbers of four bytes. The cases below change its version at 4, vertex
    // count at 24, triangle count at 32 and the triangle and frame offsets at 52 and 56; byte 68,
    // just after it, is the first triangle's first vertex number.
    const std::vector<uint8_t> md2 = WriteMd2Layout(SmallMd2());
    struct Case {
        const char* what;
        Route route;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Takes the bytes by value, so each case damages its own copy and the next one starts from the
    // whole file again.
    auto patched = [](std::vector<uint8_t> bytes, auto change) {
        change(bytes);
        return bytes;
    };
    // 65535 vertices of 12 bytes would need 786420 bytes, far more than the quad's file has.
    cases.push_back({"vertex count past the data", Route::Static, patched(quad, [](auto& b) { PutU16(b, 9, 0xFFFF); })});
    cases.push_back({"face count past the data", Route::Static, patched(quad, [](auto& b) { PutU16(b, 59, 300); })});
    // Four vertices are numbered 0 to 3, so 4 is the nearest number out of range and catches a
    // check that is off by one.
    cases.push_back({"vertex number past the vertices", Route::Static, patched(quad, [](auto& b) { PutU16(b, 61, 4); })});
    cases.push_back({"texture count past the data", Route::Static, patched(quad, [](auto& b) { b[73] = 200; })});
    // With all 128 bytes of the field filled there is no ending zero, and a reader looking for one
    // would run on into the data behind it.
    cases.push_back({"name filling its field", Route::Static,
                     patched(quad, [](auto& b) { std::fill(b.begin() + 74, b.begin() + 74 + 128, 'n'); })});
    cases.push_back({"frame count past the data", Route::KeyFrames, patched(frames, [](auto& b) { PutU16(b, 9, 4000); })});
    cases.push_back({"key-frame vertex number past the vertices", Route::KeyFrames,
                     patched(frames, [](auto& b) { PutU16(b, 13, 9); })});
    cases.push_back({"MD2 version 7", Route::Md2, patched(md2, [](auto& b) { PutI32(b, 4, 7); })});
    // At four bytes a vertex, 1 << 30 of them come to 2^32 bytes, which wraps to 0 in 32 bits; a
    // size check done in that width would let the count through.
    cases.push_back({"MD2 vertex count past the file", Route::Md2, patched(md2, [](auto& b) { PutI32(b, 24, 1 << 30); })});
    // Taken as unsigned, -1 is the largest count there is, so the sign has to be dealt with before
    // any size is worked out.
    cases.push_back({"MD2 negative triangle count", Route::Md2, patched(md2, [](auto& b) { PutI32(b, 32, -1); })});
    cases.push_back({"MD2 frames offset past the file", Route::Md2, patched(md2, [](auto& b) { PutI32(b, 56, 1 << 20); })});
    cases.push_back({"MD2 negative triangles offset", Route::Md2, patched(md2, [](auto& b) { PutI32(b, 52, -8); })});
    cases.push_back({"MD2 vertex number past the vertices", Route::Md2, patched(md2, [](auto& b) { PutU16(b, 68, 3); })});

    m_folder.WriteTexture("Skin.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("m.c3d", c.bytes);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(LoadAndCheck(c.route, "m.c3d").ok);
        testing::internal::GetCapturedStderr();
    }
}

// Unlike a vertex number, a texture number out of range does not refuse the file. Record 3 is the
// first corner of face 1, at three corners a face: it keeps the number 5 from the file but gets GL
// name 0, which in OpenGL is no texture.
TEST_F(ModelFilesBadInput, TextureNumbersPastTheTableDrawUntextured)
{
    C3dFile file = Textured(256);
    file.layers[0][1].texture = 5;
    Write("m.c3d", WriteC3d(file));
    Texman textures;
    textures.SetDefaultMode(0);
    StaticModel model;
    ASSERT_TRUE(LoadStaticModelFile(model, "m.c3d", "m", textures));
    EXPECT_EQ(model.GetMesh()->faceRecords[0][3].glName, 0u);
    EXPECT_EQ(model.GetMesh()->faceRecords[0][3].textureNumber, 5);
    model.Unload(textures);
}

TEST_F(ModelFilesBadInput, MutatedFilesNeverReadOutOfBounds)
{
    m_folder.WriteTexture("Skin.png");
    // The fixed seed gives the same numbers on every run, so the round named in a failure can be
    // repeated. Adding or reordering a draw, or a sample, changes every round after it.
    std::mt19937 random(4242);
    const std::vector<Sample> samples = ValidSamples();
    for (int round = 0; round < 400; ++round) {
        // Takes the samples in turn, so the 400 rounds give each of the five 80.
        const Sample& sample = samples[static_cast<size_t>(round) % samples.size()];
        std::vector<uint8_t> bytes = sample.bytes;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            const size_t at = random() % bytes.size();
            switch (random() % 3) {
            case 0:
                bytes[at] = static_cast<uint8_t>(random());
                break;
            case 1:
                bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
                break;
            default:
                // `at` is below the size, so this always removes at least one byte and may remove
                // them all.
                bytes.resize(at);  // cut short
                break;
            }
            // Another change would draw a position modulo a size of zero. This break leaves the
            // loop over changes, and the empty file is still loaded.
            if (bytes.empty())
                break;
        }
        SCOPED_TRACE(std::string(sample.what) + ", round " + std::to_string(round));
        Write("m.c3d", bytes);
        testing::internal::CaptureStderr();
        // The result is not looked at, since some changes leave a file that loads properly. What
        // counts are the checks inside, which hold for either outcome.
        LoadAndCheck(sample.route, "m.c3d");
        testing::internal::GetCapturedStderr();
        // Stops at the first bad round, so the output shows one failure and not hundreds that
        // follow from the same cause.
        if (HasFailure())
            break;
    }
}

}  // namespace
