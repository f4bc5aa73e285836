// The font maker run as the build runs it, its files read back by the engine's own
// reader and by the image library.
#include "BuildPaths.h"
#include "support/TempFolder.h"
#include "torvStatic/Movie/tfGlyphTable.h"

#include <gtest/gtest.h>

#include <IL/il.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <vector>

namespace {

// Runs the installed mkfont on a system font and checks that its two outputs agree. The metrics
// file goes through the engine's tfGlyphTable and the picture through DevIL, and each glyph's
// rectangle must lie inside the sheet. A second test feeds the program bad input and checks its
// exit status.
const std::string kTool = std::string(GLOWMARSH_INSTALL_DIR) + "/mkfont";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

TEST(MkFont, WritesMetricsAndASheetTheEngineReads)
{
    if (!std::filesystem::exists(kDejaVu))
        GTEST_SKIP() << "DejaVu is not installed";
    TempFolder folder;
    const std::string base = (folder / "Font").string();
    ASSERT_EQ(std::system((kTool + " " + kDejaVu + " 32 " + base).c_str()), 0);
    // A metrics file has one fixed size, so this catches a short or overlong file before the
    // reader sees it.
    ASSERT_EQ(std::filesystem::file_size(base + ".ftp"), tfGlyphTable::kFileSize);

    tfGlyphTable glyphs;
    ASSERT_TRUE(glyphs.ReadMetrics(base + ".ftp", "font"));
    // DevIL has to be initialised before its other calls, and an image name must be bound before
    // loading fills it.
    ilInit();
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    ASSERT_TRUE(ilLoadImage((base + ".png").c_str()));
    ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE);
    ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
    const int width = ilGetInteger(IL_IMAGE_WIDTH), height = ilGetInteger(IL_IMAGE_HEIGHT);
    EXPECT_EQ(glyphs.TextureWidth(), static_cast<float>(width));
    EXPECT_EQ(glyphs.TextureHeight(), static_cast<float>(height));

    // Any glyph would do as the reference, since the loop requires the same height of each one.
    const int lineHeight = glyphs.Of('A').h;
    EXPECT_GT(lineHeight, 32);
    for (int c = tfGlyphTable::kFirstChar; c <= '~'; ++c) {
        SCOPED_TRACE(static_cast<char>(c));
        const tfGlyphTable::Glyph& g = glyphs.Of(static_cast<char>(c));
        EXPECT_EQ(g.h, lineHeight) << "one baseline for every glyph";
        EXPECT_GT(g.w, 2);
        EXPECT_GE(g.x, 0);
        EXPECT_GE(g.y, 0);
        // The right and bottom edges are exclusive, so a glyph may end exactly at the sheet's
        // width or height.
        EXPECT_LE(g.x + g.w, width);
        EXPECT_LE(g.y + g.h, height);
    }
    ilDeleteImages(1, &image);
}

TEST(MkFont, RefusesBadArgumentsAndMissingFonts)
{
    TempFolder folder;
    const std::string base = (folder / "Font").string();
    struct Case {
        const char* what;
        std::string args;
        int status;
    };
    // Status 2 stands for arguments that are refused, 1 for a run that fails on a font or an
    // output file.
    const Case cases[] = {
        {"no arguments", "", 2},
        {"a silly size", kDejaVu + " 0 " + base, 2},
        {"a missing font", (folder / "none.ttf").string() + " 32 " + base, 1},
        {"an unwritable output", kDejaVu + " 32 " + (folder / "no/such/folder/Font").string(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int status = std::system((kTool + " " + c.args + " 2>/dev/null").c_str());
        // std::system gives a wait status, not the exit code; WEXITSTATUS means something only
        // after a normal exit.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
    }
    EXPECT_FALSE(std::filesystem::exists(base + ".ftp"));
}
