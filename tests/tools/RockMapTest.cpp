// The push maps: a hero in a wall's push zone shows the direction it is pushed in, one
// at the tile's centre the floor; and the program writes one picture per class,
// variant and heading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Base/Scenery/LargeRockOutlines.h"
#include "Base/Scenery/SmallRockOutlines.h"
#include "BuildPaths.h"
#include "support/TempFolder.h"
#include "tools/rockmap/PushMap.h"

namespace {

using SceneryContent::RockShape;

TEST(PushMap, ColoursEachPointByWhereTheHeroEndsUp)
{
    const RockOutline& ss = LargeRockOutlines::Of(RockShape::SS);
    const PushMap::Picture picture = PushMap::Draw(ss, 6.25f, 1, 0.0f, 20);
    ASSERT_EQ(picture.size, 304);
    const PushMap::Colour floor = PushMap::At(picture, 0.0f, 0.0f);
    EXPECT_EQ(floor.r, 46);
    // In front of the wall the hero goes back along -u: blue; behind it, along +u: red.
    const PushMap::Colour back = PushMap::At(picture, 4.0f, 1.0f);
    EXPECT_GT(back.b, back.r);
    const PushMap::Colour behind = PushMap::At(picture, 6.9f, 1.0f);
    EXPECT_GT(behind.r, behind.b);
    // At heading 90 the picture is the same, in the rock's own frame.
    const PushMap::Picture turned = PushMap::Draw(ss, 6.25f, 1, 90.0f, 20);
    EXPECT_EQ(turned.rgba, picture.rgba);
}

TEST(PushMap, ASmallRocksMapSpansItsOwnTile)
{
    const PushMap::Picture picture = PushMap::Draw(SmallRockOutlines::Of(RockShape::SS), 3.125f, 1, 0.0f, 20);
    ASSERT_EQ(picture.size, 179);
    EXPECT_EQ(PushMap::At(picture, 0.0f, 0.0f).r, 46);
    const PushMap::Colour back = PushMap::At(picture, 1.0f, 1.0f);
    EXPECT_GT(back.b, back.r);
    const PushMap::Colour behind = PushMap::At(picture, 3.5f, 1.0f);
    EXPECT_GT(behind.r, behind.b);
}

TEST(PushMap, TheProgramWritesAPicturePerVariantAndHeading)
{
    TempFolder folder;
    const std::string program = std::string(GLOWMARSH_INSTALL_DIR) + "/rockmap";
    ASSERT_EQ(std::system((program + " " + folder.Path().string() + " SceneryRockLrgSS").c_str()), 0);
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 7 * 4);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "SceneryRockLrgSS_v2_h90.png"));
    ASSERT_EQ(std::system((program + " " + folder.Path().string() + " SceneryRockSmlDS").c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "SceneryRockSmlDS_v15_h270.png"));
    EXPECT_NE(std::system((program + " " + folder.Path().string() + " NoSuchRock 2>/dev/null").c_str()), 0);
}

}  // namespace
