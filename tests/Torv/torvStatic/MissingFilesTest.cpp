// The content loaders name the files they are asked for and cannot find: a model, a
// texture and a sound that do not exist are noted once each, in the order first asked
// for, however often a load asks again; a file that is there but damaged is not
// missing; and nothing is gathered while no watch is open.
#include "Platform/MissingFiles.h"

#include "support/InstallationFolder.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Models/StaticModel.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/ImageLibrary.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/Textures/TextureImporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t kImageByFileName = 0;

void AskForEverything(Texman& textures, SoundManager& sounds)
{
    const ImageLibrary library;
    StaticModel model;
    LoadStaticModelFile(model, "Data\\Models\\Gone.c3d", "gone", textures);
    TextureImporter().LoadImage("Data\\Images\\Gone.png", kImageByFileName);
    sounds.CreateNamedSound("gone", 1);
    sounds.LoadCurrent("Data\\Sound\\Gone.ogg");
    StaticModel damaged;
    LoadStaticModelFile(damaged, "Data\\Models\\Damaged.c3d", "damaged", textures);
    StaticModel again;
    LoadStaticModelFile(again, "Data\\Models\\Gone.c3d", "gone", textures);
}

}  // namespace

TEST(MissingFiles, LoadersNameEachMissingFileOnceWhileWatched)
{
    InstallationFolder folder;
    folder.Write("Data/Models/Damaged.c3d", std::string("\x01\x02\x03"));
    Texman textures;
    textures.SetDefaultMode(0);
    SoundManager sounds;
    {
        MissingFiles::Watch watch;
        AskForEverything(textures, sounds);
        EXPECT_EQ(watch.Names(), (std::vector<std::string>{"Data\\Models\\Gone.c3d", "Data\\Images\\Gone.png",
                                                           "Data\\Sound\\Gone.ogg"}));
    }
    MissingFiles::Watch later;
    EXPECT_TRUE(later.Names().empty()) << "a closed watch keeps nothing for the next one";
    sounds.ReleaseAll();
    textures.ReleaseAll();
}

TEST(MissingFiles, NothingIsGatheredWithoutAWatch)
{
    InstallationFolder folder;
    Texman textures;
    textures.SetDefaultMode(0);
    SoundManager sounds;
    AskForEverything(textures, sounds);
    MissingFiles::Watch watch;
    EXPECT_TRUE(watch.Names().empty());
    sounds.ReleaseAll();
    textures.ReleaseAll();
}
