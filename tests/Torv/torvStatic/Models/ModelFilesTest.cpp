// The model file readers against files made by the mkc3d writer: every version reads
// back with the geometry, textures, flags and frames it was written with.
#include "ModelTestFolder.h"
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/DemoShapes.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Models/StaticModel.h"
#include "torvStatic/Textures/Texman.h"

#include <gtest/gtest.h>

namespace {

// Uploads need a GL context; these tests check what the readers do without one.
constexpr int32_t kNoUploadMode = 0;

// Four vertices and three faces with one texture layer, where each layer entry holds a texture
// number, a face flag and three u, v pairs. Face 0 uses texture 0, face 1 texture 1 and face 2
// none (-1). Its coordinates are all 9 so that a reader which kept them for an untextured face
// would show up. The tests change single fields of this mesh and count on its exact numbers.
C3dFile ThreeFaceMesh(int32_t version)
{
    C3dFile model;
    model.version = version;
    model.flags = 0x0B;  // F0, F1 (textured), F3
    model.vertices = {{-1, -2, 0.5f}, {3, 0, 0}, {0, 4, -6}, {1, 1, 1}};
    model.faces = {{0, 1, 2}, {1, 3, 2}, {3, 0, 2}};
    model.textureNames = {"Skin.png", "Eyes.png"};
    model.layers = {{{0, 1, {0, 0, 1, 0, 1, 1}}, {1, 2, {0.5f, 0, 1, 0.5f, 0, 1}}, {-1, 3, {9, 9, 9, 9, 9, 9}}}};
    return model;
}

// Each test writes model files into its own folder, reads them through the loaders and compares
// the result with what was written. Loaders and Unload must be given the same texture manager,
// since its entry count is how the tests see whether a model took or returned its textures.
class ModelFiles : public ::testing::Test {
protected:
    void SetUp() override { m_textures.SetDefaultMode(kNoUploadMode); }
    // Clears the entries of tests that end without unloading their models, such as the version 512
    // one.
    void TearDown() override { m_textures.ReleaseAll(); }

    ModelTestFolder m_folder;
    Texman m_textures;
};

TEST_F(ModelFiles, Version256ReadsBackGeometryTexturesAndFlags)
{
    m_folder.WriteTexture("Models/Cave/skin.PNG");  // found whatever the letter case
    m_folder.Write("Models/Cave/Rock.c3d", WriteC3d(ThreeFaceMesh(256)));
    StaticModel model;
    // The path has backslashes while the file was written with forward slashes, so the reader has
    // to accept both.
    ASSERT_TRUE(LoadStaticModelFile(model, "Models\\Cave\\Rock.c3d", "rock", m_textures));

    EXPECT_EQ(model.Kind(), 7);
    EXPECT_EQ(model.Version(), 256);
    EXPECT_EQ(model.Name(), "rock");
    const MeshData& mesh = *model.GetMesh();
    // One byte for each flag bit, lowest first: 0x0B is binary 1011, so F0, F1 and F3 are set and
    // F2 is not.
    EXPECT_EQ(mesh.flags, (std::array<uint8_t, 4>{1, 1, 0, 1}));
    EXPECT_EQ(mesh.vertexCount, 4);
    EXPECT_EQ(mesh.faces, (std::vector<int32_t>{0, 1, 2, 1, 3, 2, 3, 0, 2}));
    // Positions are unrolled by face, not by vertex: 3 faces of 3 corners with 3 floats make 27.
    // The first nine are vertices 0, 1 and 2, the corners of face 0.
    ASSERT_EQ(mesh.trianglePositions.size(), 27u);
    EXPECT_EQ(std::vector<float>(mesh.trianglePositions.begin(), mesh.trianglePositions.begin() + 9),
              (std::vector<float>{-1, -2, 0.5f, 3, 0, 0, 0, 4, -6}));
    // The box holds the origin and every vertex.
    EXPECT_EQ(mesh.GetSize().x, 4.0f);
    // The y values run from -2 to 4, which gives 6, and the z values from -6 to 1, which gives 7
    // and a half extent of 3.5.
    EXPECT_EQ(mesh.GetSize().y, 6.0f);
    EXPECT_EQ(mesh.GetSize().z, 7.0f);
    EXPECT_EQ(mesh.GetHalfExtent().z, 3.5f);

    ASSERT_EQ(mesh.textures.size(), 2u);
    EXPECT_EQ(mesh.textures[0].name, "Skin.png");
    EXPECT_EQ(mesh.textures[0].textureId, 1);
    EXPECT_NE(mesh.textures[0].imageHandle, 0u);
    EXPECT_EQ(mesh.textures[1].imageHandle, 0u) << "Eyes.png is missing: the texture fails, the model loads";
    // The missing picture still holds an entry, so the model has two to give back when it is
    // unloaded.
    EXPECT_EQ(m_textures.EntryCount(), 2u);

    // Records are kept per corner, three to a face: index 3 is the first corner of face 1, index 6
    // the first of face 2.
    EXPECT_EQ(mesh.faceRecords[0][3].textureNumber, 1);
    EXPECT_EQ(mesh.faceRecords[0][6].textureNumber, -1);
    // With two floats a corner, a face takes six: floats 6 to 11 belong to face 1 and 12 to 17 to
    // face 2.
    EXPECT_EQ(std::vector<float>(mesh.texCoords[0].begin() + 6, mesh.texCoords[0].begin() + 12),
              (std::vector<float>{0.5f, 0, 1, 0.5f, 0, 1}));
    EXPECT_EQ(std::vector<float>(mesh.texCoords[0].begin() + 12, mesh.texCoords[0].end()),
              std::vector<float>(6, 0.0f))
        << "an untextured face keeps no texture coordinates";

    // The mesh reference taken above must not be used from here on, because the model no longer
    // has a mesh.
    model.Unload(m_textures);
    EXPECT_EQ(m_textures.EntryCount(), 0u) << "unloading gives every texture back";
    EXPECT_EQ(model.GetMesh(), nullptr);
}

// No picture is written here, and the load must succeed all the same. The second layer gives its
// three faces the flags 7, 8 and 9, so a reader that mixes up faces or layers is caught by the
// number it returns.
TEST_F(ModelFiles, Version512ReadsItsLayersAndNormals)
{
    C3dFile file = ThreeFaceMesh(512);
    file.flags = 0x0F;  // F3 is not kept by this version
    file.layers.push_back({{1, 7, {1, 1, 1, 1, 1, 1}}, {0, 8, {}}, {0, 9, {}}});
    file.faceNormals = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    m_folder.Write("Rock512.c3d", WriteC3d(file));
    StaticModel model;
    ASSERT_TRUE(LoadStaticModelFile(model, "Rock512.c3d", "rock", m_textures));

    EXPECT_EQ(model.Version(), 512);
    const MeshData& mesh = *model.GetMesh();
    EXPECT_EQ(mesh.flags, (std::array<uint8_t, 4>{1, 1, 1, 0}));
    EXPECT_EQ(mesh.layerCount, 2);
    EXPECT_EQ(mesh.textureCount, 2);
    EXPECT_TRUE(mesh.trianglePositions.empty()) << "version 512 is read, not drawn";
    // Corners 0 to 2 of layer 1 all belong to face 0, whose flag was written once as 7.
    for (int corner = 0; corner < 3; ++corner)
        EXPECT_EQ(mesh.faceRecords[1][corner].faceFlag, 7) << "every corner carries the face flag";
    EXPECT_EQ(mesh.faceRecords[1][0].textureNumber, 1);
    EXPECT_EQ(mesh.texCoords[1][0], 1.0f);
    // Normals are flattened to three floats a face, in face order.
    EXPECT_EQ(mesh.faceNormals, (std::vector<float>{0, 0, 1, 0, 1, 0, 1, 0, 0}));
}

// Neither layout brings textures or flags into the mesh, even when the C3dFile handed to the
// writer has them filled in, as the version 0 one does here.
TEST_F(ModelFiles, Version0AndTheMd2LayoutGiveBareMeshes)
{
    C3dFile v0 = ThreeFaceMesh(0);
    m_folder.Write("Plain.c3d", WriteC3d(v0));
    StaticModel plain;
    ASSERT_TRUE(LoadStaticModelFile(plain, "Plain.c3d", "plain", m_textures));
    EXPECT_EQ(plain.GetMesh()->faceCount, 3);
    // Four vertices of three floats, kept once each and not unrolled by face.
    EXPECT_EQ(plain.GetMesh()->vertices.size(), 12u);
    EXPECT_EQ(plain.GetMesh()->flags, (std::array<uint8_t, 4>{}));
    EXPECT_EQ(m_textures.EntryCount(), 0u);

    Md2File md2;
    md2.skinCount = 0x0203;  // only the low byte counts
    md2.vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // The first three numbers of a triangle are its vertex indices; the second triangle is
    // reversed to show that the corner order is kept.
    md2.triangles = {{0, 1, 2, 0, 0, 0}, {2, 1, 0, 0, 0, 0}};
    m_folder.Write("Beast.md2", WriteMd2Layout(md2));
    StaticModel beast;
    ASSERT_TRUE(ReadMd2Model(beast, "Beast.md2", "beast", m_textures));
    EXPECT_EQ(beast.Kind(), 14);
    EXPECT_EQ(beast.Version(), 0) << "never drawn";
    EXPECT_EQ(beast.GetMesh()->vertices, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(beast.GetMesh()->faces, (std::vector<int32_t>{0, 1, 2, 2, 1, 0}));
    // The low byte of 0x0203 is 3; taking both bytes would give 515.
    EXPECT_EQ(beast.GetMesh()->textureCount, 3);
}

// Frame 0 carries the faces, textures and runs, while frames 1 to 9 are the poses shown. The nine
// poses go from x = 1 to x = 9 in steps of 1, so a frame's number is also its x.
TEST_F(ModelFiles, KeyFramesReadBackWithTexturesOnFrameZeroOnly)
{
    m_folder.WriteTexture("Anim/Skin.png");
    m_folder.Write("Anim/Slide.c3d", WriteC3d(SlidingQuad(10, 0.5f, 1.0f, 9.0f, "Skin.png")));
    KeyFrameModel model;
    ASSERT_TRUE(LoadKeyFrameModelFile(model, "Anim\\Slide.c3d", "slide", m_textures));

    EXPECT_EQ(model.Kind(), 8);
    ASSERT_EQ(model.GetFrameCount(), 10u);
    const MeshData& first = *model.GetMesh();
    EXPECT_EQ(first.faceCount, 2);
    ASSERT_EQ(first.textures.size(), 1u);
    EXPECT_NE(first.textures[0].imageHandle, 0u);
    // Both faces use the one texture, so they form a single run of two faces.
    EXPECT_EQ(first.runs, (std::vector<uint16_t>{2}));
    EXPECT_EQ(m_textures.EntryCount(), 1u) << "one texture for all frames";
    // Each shown frame k sits at x = k: the first corner at k - 0.5.
    for (uint32_t frame = 1; frame < 10; ++frame) {
        SCOPED_TRACE(frame);
        model.ForceCurrentFrame(frame);
        model.SetAnimMode(1);  // holds the frame it is on
        model.Animate(60.0f);
        EXPECT_FLOAT_EQ(model.GetFrameMesh()->trianglePositions[0], static_cast<float>(frame) - 0.5f);
    }
    model.Unload(m_textures);
    EXPECT_EQ(m_textures.EntryCount(), 0u);
    EXPECT_EQ(model.GetFrameCount(), 0u);
}

TEST_F(ModelFiles, TexturesAreLookedForBesideTheModel)
{
    struct Case {
        const char* modelPath;
        const char* texturePath;
    };
    const Case cases[] = {
        {"Rock.c3d", "Skin.png"},                            // no folder: the working folder
        {"data\\Models\\Rock.c3d", "data/Models/SKIN.png"},  // the model's folder, any case
        {"data/Models/Rock.c3d", "data/Models/Skin.png"},
    };
    // Each case has its own folder and texture manager, so a picture left by an earlier case
    // cannot be found by a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelPath);
        ModelTestFolder folder;
        folder.WriteTexture(c.texturePath);
        C3dFile file = ThreeFaceMesh(256);
        // Face 1 still carries texture number 1 although only name 0 is left, and the load must
        // succeed even so.
        file.textureNames = {"Skin.png"};
        std::string hostPath = c.modelPath;
        // Only the path for writing is converted; the loader gets the case's path as it stands,
        // backslashes included.
        std::replace(hostPath.begin(), hostPath.end(), '\\', '/');
        folder.Write(hostPath, WriteC3d(file));
        Texman textures;
        textures.SetDefaultMode(kNoUploadMode);
        StaticModel model;
        ASSERT_TRUE(LoadStaticModelFile(model, c.modelPath, "rock", textures));
        EXPECT_NE(model.GetMesh()->textures[0].imageHandle, 0u);
        model.Unload(textures);
    }
}

// Clearing the flags is enough to make the file untextured, although the names and layers are
// still filled in. The same bytes are read twice, once ending exactly after the faces and once
// with a byte more.
TEST_F(ModelFiles, AnUntexturedFileEndsWithItsFaces)
{
    C3dFile file = ThreeFaceMesh(256);
    file.flags = 0;
    std::vector<uint8_t> bytes = WriteC3d(file);
    m_folder.Write("Bare.c3d", bytes);
    bytes.push_back(0xEE);  // whatever follows the faces is not read
    m_folder.Write("Trailing.c3d", bytes);
    for (const char* path : {"Bare.c3d", "Trailing.c3d"}) {
        SCOPED_TRACE(path);
        StaticModel model;
        ASSERT_TRUE(LoadStaticModelFile(model, path, "bare", m_textures));
        EXPECT_EQ(model.GetMesh()->faceCount, 3);
        EXPECT_TRUE(model.GetMesh()->textures.empty());
        EXPECT_TRUE(model.GetMesh()->runs.empty());
    }
}

// A file of the wrong version is refused by the return value, and a refused load leaves no texture
// entry behind, although the files name textures.
TEST_F(ModelFiles, EachRouteTakesOnlyItsVersions)
{
    m_folder.Write("Static.c3d", WriteC3d(ThreeFaceMesh(256)));
    m_folder.Write("Frames.c3d", WriteC3d(SlidingQuad(4, 0.5f, 0, 1, "x.png")));
    C3dFile other = ThreeFaceMesh(256);
    other.version = 300;
    m_folder.Write("Other.c3d", WriteC3d(other));

    // One model for each attempt, so nothing left by one refusal can affect the next check.
    StaticModel fromFrames, fromOther, missing, emptyPath;
    EXPECT_FALSE(LoadStaticModelFile(fromFrames, "Frames.c3d", "f", m_textures));
    EXPECT_FALSE(LoadStaticModelFile(fromOther, "Other.c3d", "o", m_textures));
    EXPECT_FALSE(LoadStaticModelFile(missing, "Missing.c3d", "m", m_textures)) << "reads as version 0";
    // The load reports failure, yet the model does get a mesh, an empty one, so a caller may not
    // take a non-null mesh as proof of success.
    EXPECT_EQ(missing.GetMesh()->faceCount, 0);
    EXPECT_FALSE(LoadStaticModelFile(emptyPath, "", "e", m_textures));

    KeyFrameModel fromStatic;
    EXPECT_FALSE(LoadKeyFrameModelFile(fromStatic, "Static.c3d", "s", m_textures));
    EXPECT_EQ(fromStatic.GetFrameCount(), 0u);
    EXPECT_EQ(m_textures.EntryCount(), 0u);
}

}  // namespace
