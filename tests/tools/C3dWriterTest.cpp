// mkc3d's bytes, checked field by field against the file layout itself rather than
// against the engine's readers.
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/DemoShapes.h"

#include "FileBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(C3dWriter, Version256QuadLaysOutEveryField)
{
    // The offsets below follow from these sizes: vertices start at 11, the face count is at 59,
    // faces start at 61, the texture count is at 73, the name fills 74 to 201, and the textured
    // faces start at 202.
    const std::vector<uint8_t> bytes = WriteC3d(TexturedQuad(1.0f, "Skin.png"));
    // header 9, vertices 2 + 4 x 12, faces 2 + 2 x 6, texture count 1, one name 128,
    // two faces of 1 + 24.
    ASSERT_EQ(bytes.size(), 9u + 50 + 14 + 1 + 128 + 50);
    EXPECT_EQ(I32At(bytes, 4), 256);
    EXPECT_EQ(bytes[8], 2) << "textured";
    EXPECT_EQ(U16At(bytes, 9), 4);
    EXPECT_EQ(F32At(bytes, 11), -1.0f);
    EXPECT_EQ(U16At(bytes, 59), 2);
    EXPECT_EQ(U16At(bytes, 61 + 6 + 4), 3) << "second face, third corner";
    EXPECT_EQ(bytes[73], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[74])), "Skin.png");
    EXPECT_EQ(bytes[74 + 127], 0);
    EXPECT_EQ(bytes[202], 0) << "first face: texture 0";
    // A textured face is its texture number in one byte, then six floats, u and v for each corner.
    // The first u is at 203, so 8 bytes on, past one pair, is the second corner's.
    EXPECT_EQ(F32At(bytes, 203 + 8), 1.0f) << "its second corner's u";
}

TEST(C3dWriter, KeyFramesFollowTheSharedFaces)
{
    const std::vector<uint8_t> bytes = WriteC3d(SlidingQuad(3, 0.5f, -1.0f, 1.0f, "Skin.png"));
    EXPECT_EQ(I32At(bytes, 4), 4096);
    EXPECT_EQ(U16At(bytes, 9), 3) << "frames";
    EXPECT_EQ(U16At(bytes, 11), 2) << "faces";
    EXPECT_EQ(U16At(bytes, 25), 4) << "vertices a frame";
    // The vertices start at 27, and a frame takes 4 x 12 = 48 bytes, so frame 2 is at 123. Its
    // left edge is the quad's middle less its half width, 1 - 0.5 = 0.5.
    const size_t frame2 = 27 + 2 * 4 * 12;
    EXPECT_EQ(F32At(bytes, frame2), 0.5f) << "frame 2's first corner, slid to x = 1";
    EXPECT_EQ(F32At(bytes, 27 + 4 * 12), -1.5f) << "frame 1's, at x = -1";
}

TEST(C3dWriter, Version512CarriesLayerFlagsAndNormals)
{
    C3dFile file = TexturedQuad(1.0f, "Skin.png");
    file.version = 512;
    file.flags = 2 | 4;
    file.layers.push_back(file.layers[0]);
    file.layers[1][0].flag = 9;
    file.faceNormals = {{0, 0, 1}, {0, 0, -1}};
    const std::vector<uint8_t> bytes = WriteC3d(file);
    const size_t tail = 9 + 50 + 14;
    EXPECT_EQ(bytes[tail], 2) << "layers";
    EXPECT_EQ(bytes[tail + 1], 1) << "textures";
    // Both layers share the one texture name, so a single 128-byte field is skipped. Each face
    // here takes 26 bytes, one more than in version 256, for its flag: layer 1 starts at 73 + 2 +
    // 128 + 52 = 255.
    const size_t layer1 = tail + 2 + 128 + 2 * 26;
    EXPECT_EQ(bytes[layer1 + 1], 9) << "the face flag follows the texture number";
    EXPECT_EQ(F32At(bytes, bytes.size() - 4), -1.0f) << "the last normal's z ends the file";
}

TEST(C3dWriter, NamesOfAFieldsLengthFillItWithoutTerminator)
{
    // At 140 letters the name is longer than its field, so the writer has to cut it to 128.
    C3dFile file = TexturedQuad(1.0f, std::string(140, 'n'));
    const std::vector<uint8_t> bytes = WriteC3d(file);
    EXPECT_EQ(bytes.size(), WriteC3d(TexturedQuad(1.0f, "x")).size()) << "the field stays 128 bytes";
    EXPECT_EQ(bytes[74 + 127], 'n');
}

TEST(C3dWriter, Md2LayoutHeaderPointsAtItsBlocks)
{
    Md2File file;
    file.skinCount = 2;
    file.vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    file.triangles = {{0, 1, 2, 0, 1, 2}};
    const std::vector<uint8_t> bytes = WriteMd2Layout(file);
    EXPECT_EQ(I32At(bytes, 4), 8);
    EXPECT_EQ(I32At(bytes, 20), 2) << "skins";
    EXPECT_EQ(I32At(bytes, 24), 3) << "vertices";
    EXPECT_EQ(I32At(bytes, 32), 1) << "triangles";
    // The blocks are found through the header's own offsets, so their order may change. Two bytes
    // into the triangles is the second corner's index, 1; twelve bytes into the frames is the
    // second vertex's x, 4.
    const int32_t triangles = I32At(bytes, 52);
    const int32_t frames = I32At(bytes, 56);
    EXPECT_EQ(U16At(bytes, static_cast<size_t>(triangles) + 2), 1);
    EXPECT_EQ(F32At(bytes, static_cast<size_t>(frames) + 12), 4.0f);
    EXPECT_EQ(I32At(bytes, 64), static_cast<int32_t>(bytes.size())) << "end offset";
}

}  // namespace
