// A creature drawn in a real GL context: its mouth patch shows the atlas cell of the
// shape it was given, on the demo rig's model.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "Base/Content/CreatureContent.h"
#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/creatures/GreenWumpet.h"
#include "Glowmarsh/objects/creatures/StoryWumpet.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "support/InstallationFolder.h"
#include "tools/mkc3d/CreatureRig.h"

namespace {

using Rgb = std::array<uint8_t, 3>;

// A colour of its own for every cell of the atlas.
Rgb CellColour(int shape)
{
    const int column = (shape - 1) % 4, row = (shape - 1) / 4;
    return {static_cast<uint8_t>(30 + 70 * column), static_cast<uint8_t>(20 + 30 * row),
            static_cast<uint8_t>(row % 2 == 0 ? 60 : 200)};
}

// The atlas as the game reads it: shape 1's cell at the top left of the picture.
RgbImage CellAtlas()
{
    RgbImage image{256, 256, std::vector<uint8_t>(256 * 256 * 3)};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const Rgb colour = CellColour(y / 32 * 4 + x / 64 + 1);
            std::copy(colour.begin(), colour.end(), image.rgb.begin() + (y * 256 + x) * 3);
        }
    return image;
}

RgbImage Flat(Rgb colour)
{
    RgbImage image{8, 8, {}};
    for (int i = 0; i < 64; ++i)
        image.rgb.insert(image.rgb.end(), colour.begin(), colour.end());
    return image;
}

bool Near(const Rgb& a, const Rgb& b, int tolerance)
{
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

// Looks at the creature's mouth straight on: x -0.3..0.3 and y 0.6..0.96 of a creature
// standing at the origin and facing the viewer fill the window.
void LookAtTheMouth(float scale)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.3 * scale, 0.3 * scale, 0.6 * scale, 0.96 * scale, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

TEST(CreatureDrawing, TheMouthPatchShowsTheCellOfItsShape)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no display for a GL context";
    InstallationFolder folder;
    std::filesystem::create_directories(folder / "Data/Models/Common");
    const CreatureLook look = *CreatureRig::LookNamed("general");
    const std::string_view wave = CreatureContent::kGeneralWave.file;
    folder.Write("Data/Models/Common/" + std::string(wave) + ".c3d", WriteC3d(*CreatureRig::Named(wave)));
    ASSERT_TRUE(WritePng((folder / ("Data/Models/Common/" + look.mouths)).string(), CellAtlas()));
    ASSERT_TRUE(WritePng((folder / ("Data/Models/Common/" + look.skin)).string(), Flat({255, 255, 255})));
    ASSERT_TRUE(WritePng((folder / ("Data/Models/Common/" + look.eyes)).string(), Flat({0, 0, 0})));

    FakeServices fake;
    StoryWumpet general(*StoryWumpet::RowOf(LevelTypeIds::kGeneralWumpet));
    general.Load(fake.Services());
    general.SetHeading(180.0f);  // with the model's own half turn: facing the viewer
    ASSERT_NE(general.CurrentModel(), nullptr);

    struct Case {
        int shape;
        const char* what;
    };
    const Case cases[] = {{4, "the rest mouth the rig starts with"}, {1, "top left"}, {6, "inside"},
                          {32, "bottom right"}, {29, "bottom left"}, {0, "no shape: unchanged"}};
    int shown = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.shape != 4)
            general.SetMouthShape(static_cast<int8_t>(c.shape));
        if (c.shape != 0)
            shown = c.shape;
        gl.Reset();
        LookAtTheMouth(1.0f);
        general.Render(fake.Services(), FakeServices::UnusedFrustum());
        general.Render(fake.Services(), FakeServices::UnusedFrustum());  // the shadow pass
        const Rgb centre = gl.Pixel(gl.Width() / 2, gl.Height() / 2);
        EXPECT_TRUE(Near(centre, CellColour(shown), 10))
            << "shape " << shown << ": " << int(centre[0]) << " " << int(centre[1]) << " " << int(centre[2]);
        // Beside the mouth the white skin shows.
        EXPECT_TRUE(Near(gl.Pixel(2, gl.Height() / 2), {255, 255, 255}, 10));
    }
    glDisable(GL_DEPTH_TEST);
    general.Unload(fake.Services());
    fake.models.ReleaseAll(fake.textures);
}
