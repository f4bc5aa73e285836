// Models that are not on disk come from the content archive ".\Data.ccf"; a loose file
// always wins, and only the versions read from memory work from the archive.
#include "HandMadeArchive.h"
#include "Torv/torvStatic/Models/ModelTestFolder.h"
#include "tools/mkc3d/C3dWriter.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Models/StaticModel.h"
#include "torvStatic/Textures/Texman.h"

#include <gtest/gtest.h>

namespace {

// Builds a one-triangle model in memory and returns its bytes as a string, the form
// handmade::Stored takes. The triangle reaches size along x and y, so GetSize().x of a loaded mesh
// tells which copy was read.
std::string Model(int32_t version, float size)
{
    C3dFile model;
    model.version = version;
    model.vertices = {{0, 0, 0}, {size, 0, 0}, {0, size, 0}};
    model.faces = {{0, 1, 2}};
    const std::vector<uint8_t> bytes = WriteC3d(model);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(ContentFile, ModelsComeFromTheArchiveWhenNotOnDisk)
{
    ModelTestFolder folder;
    Texman textures;
    textures.SetDefaultMode(0);  // no GL context: nothing is uploaded
    // Both.c3d has size 5 here and 9 on disk, so reading the wrong copy would show as 5. Old.c3d
    // exists only in the archive.
    const handmade::Bytes archive = handmade::Archive({handmade::Stored("Data\\Models\\Packed.c3d", Model(256, 2)),
                                                       handmade::Stored("Data\\Models\\Both.c3d", Model(256, 5)),
                                                       handmade::Stored("Data\\Models\\Old.c3d", Model(512, 2))});
    folder.Write("Data.ccf", archive);
    const std::string loose = Model(256, 9);
    folder.Write("Data/Models/Both.c3d", std::vector<uint8_t>(loose.begin(), loose.end()));

    StaticModel packed;
    // The request is lower case while the entry is Packed.c3d, so the archive lookup must ignore
    // case. ASSERT stops the test on failure, before the next line dereferences the mesh.
    ASSERT_TRUE(LoadStaticModelFile(packed, "data\\models\\packed.c3d", "packed", textures));
    EXPECT_EQ(packed.GetMesh()->GetSize().x, 2.0f);

    StaticModel both;
    ASSERT_TRUE(LoadStaticModelFile(both, "Data\\Models\\Both.c3d", "both", textures));
    EXPECT_EQ(both.GetMesh()->GetSize().x, 9.0f) << "the loose file wins";

    StaticModel old;
    EXPECT_FALSE(LoadStaticModelFile(old, "Data\\Models\\Old.c3d", "old", textures))
        << "version 512 reads the loose file itself, so it fails from the archive";
    StaticModel none;
    EXPECT_FALSE(LoadStaticModelFile(none, "Data\\Models\\None.c3d", "none", textures));
    textures.ReleaseAll();
}
