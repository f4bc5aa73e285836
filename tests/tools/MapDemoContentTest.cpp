// The in-level map's demo content as the build installs it: the private text movie the
// game fills and the pictures it draws around and below the map.
#include "BuildPaths.h"
#include "support/InstallationFolder.h"
#include "tools/PngPixels.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/Movie/tfMovie.h"
#include "torvStatic/Movie/tfShape2DText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The demo content the map screen draws, as the build installs it.
class MapDemoContent : public ::testing::Test {
protected:
    static inline const fs::path kInstalled = fs::path(GLOWMARSH_INSTALL_DIR) / "Data";

    // Where the game draws the map, and the centre the border fades darken away from.
    static constexpr int kMapLeft = 150, kMapBottom = 130, kMapRight = 650, kMapTop = 470;
    static constexpr float kMapCentreX = 400, kMapCentreY = 300;

    static bool IsPowerOfTwo(int n)
    {
        return n > 0 && (n & (n - 1)) == 0;
    }
};

}  // namespace

TEST_F(MapDemoContent, TextMovieHoldsTheFiveLinesTheGameFillsClearOfTheMap)
{
    const fs::path movieFile = kInstalled / "UI/Map/ZEP_MAP_TEXT.tfm";
    ASSERT_TRUE(fs::exists(movieFile)) << "the demo content is not built";
    InstallationFolder folder;
    for (const char* file : {"UI/Map/ZEP_MAP_TEXT.tfm", "UI/Fonts/ZEP_TextFont.png", "UI/Fonts/ZEP_TextFont.ftp"}) {
        fs::create_directories((folder / (std::string("Data/") + file)).parent_path());
        fs::copy_file(kInstalled / file, folder / (std::string("Data/") + file));
    }
    Texman textures;
    SoundManager sounds;
    tfMovie movie;
    movie.Load("Data\\UI\\Map\\ZEP_MAP_TEXT.tfm", textures, sounds);
    EXPECT_EQ(movie.Name(), "ZEP_MAP_TEXT");

    // Looked up one after the other from a single reset, the way the game fills them.
    struct Line {
        const char* name;
        const char* text;
    };
    const Line lines[] = {
        {"MAP_HEADING", "The Sunken Lantern Caverns"},
        {"MAP_OBJ_TEXT1", "- Guide every wump across the lava to the far ledge"},
        {"MAP_OBJ_TEXT2", "- Light the three lanterns"},
        {"MAP_OBJ_TEXT3", "- "},
        {"MAP_OBJ_TEXTB", "- Finish with time to spare"},
    };
    movie.ResetFindMarks();
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        tfShape* found = movie.FindNextElement(line.name);
        ASSERT_NE(found, nullptr);
        // Out of order, the search would run on into the last key frame, whose copy is never drawn.
        EXPECT_EQ(found, movie.FindElement(line.name)) << "the first key frame's element, the one drawn";
        tfShape2DText* text = found->AsText();
        ASSERT_NE(text, nullptr) << "a one-line text the game can write into";
        EXPECT_GT(text->Glyphs().Of('A').h, 0) << "its font is found";
        text->SetElementText(line.text);
        text->UpdateBox();
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        text->GetBounds(x1, y1, x2, y2);
        EXPECT_TRUE(x1 >= 0 && y1 >= 0 && x2 <= 800 && y2 <= 600) << x1 << "," << y1 << " " << x2 << "," << y2;
        const bool overlapsMap = x1 < kMapRight && x2 > kMapLeft && y1 < kMapTop && y2 > kMapBottom;
        EXPECT_FALSE(overlapsMap) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
    movie.ReleaseResources(textures, sounds);
}

TEST_F(MapDemoContent, BorderFadesAreOpaqueAwayFromTheMapAndClearTowardsIt)
{
    // Quads as the map draws them: texture coordinate (0,0) at (x1,y1), (1,1) at (x2,y2).
    struct Fade {
        const char* file;
        float x1, y1, x2, y2;
    };
    const Fade fades[] = {
        {"Fade_Bottom.png", 100, 108, 700, 172},
        {"Fade_Top.png", 100, 428, 700, 492},
        {"Fade_Left.png", 100, 44, 175, 556},
        {"Fade_Right.png", 625, 44, 700, 556},
    };
    for (const Fade& fade : fades) {
        SCOPED_TRACE(fade.file);
        PngPixels texture;
        ASSERT_TRUE(texture.Load((kInstalled / "UI/Map/Images" / fade.file).string(), PngPixels::Order::BottomFirst));
        EXPECT_TRUE(IsPowerOfTwo(texture.width) && IsPowerOfTwo(texture.height));
        // A band wider than tall fades across its height, and the other way round.
        const bool acrossHeight = fade.x2 - fade.x1 > fade.y2 - fade.y1;
        const bool farEdgeAtZero = acrossHeight ? std::abs(fade.y1 - kMapCentreY) > std::abs(fade.y2 - kMapCentreY)
                                                : std::abs(fade.x1 - kMapCentreX) > std::abs(fade.x2 - kMapCentreX);
        const int last = (acrossHeight ? texture.height : texture.width) - 1;
        const int outer = farEdgeAtZero ? 0 : last, inner = farEdgeAtZero ? last : 0;
        const int middle = (acrossHeight ? texture.width : texture.height) / 2;
        const uint8_t* outerPixel = acrossHeight ? texture.At(middle, outer) : texture.At(outer, middle);
        const uint8_t* innerPixel = acrossHeight ? texture.At(middle, inner) : texture.At(inner, middle);
        EXPECT_EQ(outerPixel[3], 255) << "the border side is solid";
        EXPECT_EQ(innerPixel[3], 0) << "the map side lets the map through";
        EXPECT_EQ(outerPixel[0] | outerPixel[1] | outerPixel[2], 0) << "black";
    }
}

TEST_F(MapDemoContent, LavaFloorTextureIsOpaqueAndTiles)
{
    PngPixels texture;
    ASSERT_TRUE(texture.Load((kInstalled / "Images/Fog_01.png").string(), PngPixels::Order::BottomFirst));
    EXPECT_EQ(texture.width, texture.height);
    EXPECT_TRUE(IsPowerOfTwo(texture.width));
    for (int y = 0; y < texture.height; y += 17)
        for (int x = 0; x < texture.width; x += 13)
            ASSERT_EQ(texture.At(x, y)[3], 255) << x << "," << y;
    ExpectTilesSeamlessly(texture);
}
