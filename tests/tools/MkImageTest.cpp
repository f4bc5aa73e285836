// The image maker run as the build runs it, its pictures read back through DevIL.
#include "BuildPaths.h"
#include "FileBytes.h"
#include "support/TempFolder.h"
#include "tools/PngPixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

// The mkimage program as the build installs it.
class MkImage : public ::testing::Test {
protected:
    // Points at the installed program, so the tests see the mkimage last put in the install folder
    // and need that step to have run first.
    static inline const std::string kTool = std::string(GLOWMARSH_INSTALL_DIR) + "/mkimage";

    // The tool's exit status; its standard error goes to `errors`.
    static int RunTool(const TempFolder& folder, const std::string& args, std::string& errors)
    {
        // Each run in the same folder overwrites this log, so the caller's string holds the
        // messages of the latest run alone.
        const std::filesystem::path log = folder / "stderr.txt";
        const int status = std::system((kTool + " " + args + " >/dev/null 2>" + log.string()).c_str());
        std::ifstream in(log);
        errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // An exit status lies between 0 and 255, so -1 cannot be mistaken for one; it means the
        // command did not end normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

}  // namespace

TEST_F(MkImage, FadeIsBlackAndClearsStepByStepAwayFromTheNamedEdge)
{
    struct Case {
        const char* edge;
        int width, height;
        bool vertical;      // the fade runs from top to bottom or back
        bool fromTheStart;  // opaque at row or column 0, as the picture is viewed
    };
    // The first four pictures are 5 pixels long in the fade's direction and 7 across. Being
    // oblong, they fail the size checks if width and height are swapped.
    const Case cases[] = {
        {"top", 7, 5, true, true},
        {"bottom", 7, 5, true, false},
        {"left", 5, 7, false, true},
        {"right", 5, 7, false, false},
        {"bottom", 3, 2, true, false},  // the shortest fade: one opaque row, one clear
    };
    TempFolder folder;
    const std::string out = (folder / "fade.png").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edge) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        std::string errors;
        ASSERT_EQ(RunTool(folder, std::string("fade ") + std::to_string(c.width) + " " + std::to_string(c.height) + " " +
                                  c.edge + " " + out,
                      errors),
                  0)
            << errors;
        PngPixels image;
        // Rows are asked for from the top as viewed, which is what gives "top" and row 0 the same
        // meaning in the table.
        ASSERT_TRUE(image.Load(out, PngPixels::Order::TopFirst));
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);

        // From here on the test works in steps along the fade and pixels across it, so one loop
        // serves both directions.
        const int length = c.vertical ? c.height : c.width, across = c.vertical ? c.width : c.height;
        // One more than the highest alpha, so that an opaque first step of 255 passes the strict
        // comparison.
        int previous = 256;
        for (int step = 0; step < length; ++step) {
            // Counts from the opaque edge whichever side that is. For "bottom" with 5 rows, step 0
            // is row 4 and step 4 is row 0.
            const int along = c.fromTheStart ? step : length - 1 - step;
            const uint8_t* first = c.vertical ? image.At(0, along) : image.At(along, 0);
            // Strictly less: two neighbouring steps of equal alpha fail, not only a rise.
            EXPECT_LT(first[3], previous) << "step " << step << " from the opaque edge";
            previous = first[3];
            for (int side = 0; side < across; ++side) {
                const uint8_t* pixel = c.vertical ? image.At(side, along) : image.At(along, side);
                // The OR of the three channels is zero only if each of them is zero.
                EXPECT_EQ(pixel[0] | pixel[1] | pixel[2], 0) << "black";
                EXPECT_EQ(pixel[3], first[3]) << "one alpha along the whole edge";
            }
        }
        const uint8_t* opaque = c.vertical ? image.At(0, c.fromTheStart ? 0 : length - 1)
                                           : image.At(c.fromTheStart ? 0 : length - 1, 0);
        EXPECT_EQ(opaque[3], 255);
        // After the loop this holds the alpha of the last step, the one farthest from the named
        // edge.
        EXPECT_EQ(previous, 0) << "clear at the far edge";
    }
}

TEST_F(MkImage, CloudsAreOpaqueGreyAndTileWithoutASeam)
{
    TempFolder folder;
    const std::string out = (folder / "clouds.png").string();
    std::string errors;
    ASSERT_EQ(RunTool(folder, "clouds 64 7 " + out, errors), 0) << errors;
    PngPixels image;
    ASSERT_TRUE(image.Load(out, PngPixels::Order::TopFirst));
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    // Both start at the opposite end of the range, so the first pixel replaces them.
    int darkest = 255, lightest = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* pixel = image.At(x, y);
            ASSERT_EQ(pixel[3], 255);
            ASSERT_TRUE(pixel[0] == pixel[1] && pixel[1] == pixel[2]) << "grey at " << x << "," << y;
            darkest = std::min<int>(darkest, pixel[0]);
            lightest = std::max<int>(lightest, pixel[0]);
        }
    }
    // The noise must be stretched over the full range: the darkest pixel is exactly black and the
    // lightest exactly white, not merely close to it.
    EXPECT_EQ(darkest, 0);
    EXPECT_EQ(lightest, 255);
    ExpectTilesSeamlessly(image);
}

TEST_F(MkImage, CloudsAreTheSameForASeedAndDifferBetweenSeeds)
{
    TempFolder folder;
    std::string errors;
    const std::filesystem::path first = folder / "a.png", again = folder / "b.png", other = folder / "c.png";
    // 4000000000 is above 2147483647, the largest signed 32-bit number, but still fits an unsigned
    // one. Reading the seed as signed would break this run.
    ASSERT_EQ(RunTool(folder, "clouds 32 4000000000 " + first.string(), errors), 0) << errors;
    ASSERT_EQ(RunTool(folder, "clouds 32 4000000000 " + again.string(), errors), 0) << errors;
    ASSERT_EQ(RunTool(folder, "clouds 32 4000000001 " + other.string(), errors), 0) << errors;
    // Whole files are compared, not pixels, so the encoder's output must be repeatable too; a time
    // stamp in the file could break this.
    EXPECT_EQ(FileBytes(first), FileBytes(again));
    EXPECT_NE(FileBytes(first), FileBytes(other));

    // A second run over an existing file replaces it: rebuilds never stop at a stale picture.
    ASSERT_EQ(RunTool(folder, "clouds 32 4000000001 " + first.string(), errors), 0) << errors;
    EXPECT_EQ(FileBytes(first), FileBytes(other));
}

TEST_F(MkImage, RefusesBadArgumentsWithOneLineAndNoFile)
{
    TempFolder folder;
    const std::string out = (folder / "out.png").string();
    struct Case {
        const char* what;
        std::string args;
        int status;
    };
    // Status 2 covers arguments refused up front; the one case of status 1 has good arguments and
    // fails when writing. Some values sit just past a limit: 4097 against 4096, and 4294967296
    // against the largest 32-bit seed, 4294967295. A fade of one row is refused because that row
    // would have to be both opaque and clear.
    const Case cases[] = {
        {"no command", "", 2},
        {"an unknown command", "blur 4 4 " + out, 2},
        {"a fade short of its file name", "fade 4 4 top", 2},
        {"clouds with one argument too many", "clouds 16 1 " + out + " extra", 2},
        {"a zero width", "fade 0 4 top " + out, 2},
        {"a negative height", "fade 4 -4 top " + out, 2},
        {"a side beyond 4096", "fade 4097 4 left " + out, 2},
        {"a number with trailing letters", "fade 4x 4 top " + out, 2},
        {"an edge by another name", "fade 4 4 up " + out, 2},
        {"a fade one pixel long", "fade 4 1 bottom " + out, 2},
        {"a clouds size beyond 4096", "clouds 5000 1 " + out, 2},
        {"a seed that is no number", "clouds 16 moss " + out, 2},
        {"a seed beyond 32 bits", "clouds 16 4294967296 " + out, 2},
        {"a negative seed", "clouds 16 -1 " + out, 2},
        {"an output in a missing folder", "fade 4 4 top " + (folder / "no/such/out.png").string(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string errors;
        EXPECT_EQ(RunTool(folder, c.args, errors), c.status);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(errors.rfind("mkimage: ", 0), 0u) << errors;
        // Exactly one newline: neither a usage text of several lines nor a message without its
        // line end passes.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST_F(MkImage, HelpNamesBothFormsAndTheEdgeConvention)
{
    TempFolder folder;
    const std::filesystem::path log = folder / "help.txt";
    // Run directly because RunTool throws standard output away, and the help is expected there
    // with exit status 0.
    ASSERT_EQ(std::system((kTool + " --help >" + log.string()).c_str()), 0);
    const std::vector<uint8_t> text = FileBytes(log);
    const std::string help(text.begin(), text.end());
    EXPECT_NE(help.find("mkimage fade WIDTH HEIGHT top|bottom|left|right OUT.png"), std::string::npos);
    EXPECT_NE(help.find("mkimage clouds SIZE SEED OUT.png"), std::string::npos);
    EXPECT_NE(help.find("first row is its top"), std::string::npos);
}

// The creatures' pictures: sizes, and the colours where the rig's coordinates look.
TEST_F(MkImage, CreaturePicturesHaveTheirSizesAndCells)
{
    TempFolder folder;
    std::string errors;
    // Makes one picture and hands back its pixels. It uses EXPECT because gtest's ASSERT returns
    // without a value, which a lambda with a result does not allow.
    const auto made = [&](const std::string& args, const char* file, int width, int height) {
        SCOPED_TRACE(args);
        EXPECT_EQ(RunTool(folder, args + " " + (folder / file).string(), errors), 0) << errors;
        PngPixels png;
        EXPECT_TRUE(png.Load((folder / file).string(), PngPixels::Order::TopFirst));
        EXPECT_EQ(png.width, width);
        EXPECT_EQ(png.height, height);
        return png;
    };
    const PngPixels skin = made("skin 40B040 E0C020", "skin.png", 64, 64);
    // The first colour, 40B040, has only 0x40 in red, so 0xE0 here can only come from the second
    // one.
    EXPECT_EQ(skin.At(10, 2)[0], 0xE0);  // the accent band on top
    EXPECT_LT(skin.At(10, 60)[1], skin.At(10, 20)[1]);  // the feet darker than the body
    const PngPixels mouths = made("mouths 40B040", "mouths.png", 256, 256);
    // The sheet has 4 columns and 8 rows of cells, 64 by 32 pixels each, with shapes counted from
    // 1. Shape 6 is in column 1, row 1: its corner sample is at (65, 33) and its middle at (96,
    // 48).
    for (int shape = 1; shape <= 32; ++shape) {
        SCOPED_TRACE(shape);
        const int column = (shape - 1) % 4, row = (shape - 1) / 4;
        const uint8_t* corner = mouths.At(column * 64 + 1, row * 32 + 1);
        const uint8_t* middle = mouths.At(column * 64 + 32, row * 32 + 16);
        // Integer arithmetic: 176 * 105 / 100 gives 184, with the fraction dropped. The tool has
        // to round the same way, since the match is exact.
        EXPECT_EQ(corner[1], 0xB0 * 105 / 100);  // the skin colour, a little lighter
        EXPECT_LT(middle[1], 40);                 // lips or the inside of the mouth
    }
    const PngPixels eyes = made("eyes", "eyes.png", 64, 64);
    // The middle is nearly black and the corner nearly white.
    EXPECT_LT(eyes.At(32, 32)[0], 20);
    EXPECT_GT(eyes.At(2, 2)[0], 240);
    const PngPixels shadow = made("shadow 32", "shadow.png", 32, 32);
    // The shadow's shape is in its alpha: dense in the middle, fully clear in the corner.
    EXPECT_GT(shadow.At(16, 16)[3], 150);
    EXPECT_EQ(shadow.At(0, 0)[3], 0);
    made("flat 202020", "flat.png", 8, 8);
    // The first colour has five digits where six are needed; the next call leaves the colour out.
    EXPECT_NE(RunTool(folder, "skin 40B04 E0C020 " + (folder / "x.png").string(), errors), 0);
    EXPECT_NE(RunTool(folder, "mouths " + (folder / "x.png").string(), errors), 0);
}

// Each display's strip keeps its glyphs between the u values of its table: the middle
// row is lit somewhere inside every cell and clear in the gaps between cells.
TEST_F(MkImage, DigitStripsPutEachGlyphInItsDisplaysCell)
{
    TempFolder folder;
    std::string errors;
    struct Strip {
        const char* display;
        float cells[10][2];
    };
    const Strip strips[] = {
        {"clock", {{24, 88}, {130, 194}, {230, 294}, {332, 396}, {436, 500},
                   {538, 602}, {640, 704}, {744, 808}, {844, 908}, {944, 1008}}},
        {"score", {{18, 82}, {118, 182}, {222, 286}, {322, 386}, {426, 490},
                   {530, 594}, {630, 694}, {734, 798}, {834, 898}, {938, 1002}}},
    };
    for (const Strip& strip : strips) {
        SCOPED_TRACE(strip.display);
        const std::string file = (folder / (std::string(strip.display) + ".png")).string();
        ASSERT_EQ(RunTool(folder, std::string("digits ") + strip.display + " 60FF60 " + file, errors), 0) << errors;
        PngPixels png;
        ASSERT_TRUE(png.Load(file, PngPixels::Order::TopFirst));
        ASSERT_EQ(png.width, 512);
        ASSERT_EQ(png.height, 64);
        // The table counts 1024 units over a strip 512 pixels wide, so two units make a pixel: the
        // clock's first cell, 24 to 88, covers columns 12 to 43.
        const auto column = [](float units) { return static_cast<int>(units / 2.0f); };  // 1024ths to pixels
        for (int digit = 0; digit < 10; ++digit) {
            SCOPED_TRACE(digit);
            const int left = column(strip.cells[digit][0]), right = column(strip.cells[digit][1]);
            // Counts solid pixels over the cell's full height. A cell has 32 * 64 = 2048 of them,
            // so 50 asks only that something is drawn there.
            int lit = 0;
            for (int x = left; x < right; ++x)
                for (int y = 0; y < png.height; ++y)
                    lit += png.At(x, y)[3] > 128 ? 1 : 0;
            EXPECT_GT(lit, 50) << "a glyph in its cell";
            // The last digit has no right neighbour, so its gap runs to the edge of the picture.
            const int gapEnd = digit < 9 ? column(strip.cells[digit + 1][0]) : png.width;
            // The columns right beside the cells are left out. Between the clock's first two
            // cells, which end at 44 and start at 65, columns 45 to 63 must be clear. A single
            // pixel with some alpha fails, which is stricter than the test for a lit one.
            for (int x = right + 1; x < gapEnd - 1; ++x)
                for (int y = 0; y < png.height; ++y)
                    ASSERT_EQ(png.At(x, y)[3], 0) << "clear between cells at x " << x;
        }
    }
    EXPECT_NE(RunTool(folder, "digits minutes 60FF60 " + (folder / "x.png").string(), errors), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "x.png"));
}

TEST_F(MkImage, HudPicturesAndIconsAreDrawnInTheirMiddle)
{
    TempFolder folder;
    std::string errors;
    // The names double as file names, and the pixel checks after the loop read those files again.
    // A new shape goes into this list to be covered.
    for (const char* shape : {"heart", "gauge", "clockface", "compass", "lock", "help", "button", "nobutton", "bomb",
                              "nobomb", "nojump", "bolt", "cross", "wumpet", "times", "dot", "bar", "teeth",
                              "sparkle"}) {
        SCOPED_TRACE(shape);
        const std::string file = (folder / (std::string(shape) + ".png")).string();
        ASSERT_EQ(RunTool(folder, std::string("hud ") + shape + " 64 D02030 " + file, errors), 0) << errors;
        PngPixels png;
        ASSERT_TRUE(png.Load(file, PngPixels::Order::TopFirst));
        EXPECT_EQ(png.width, 64);
        int drawn = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                drawn += png.At(x, y)[3] > 128 ? 1 : 0;
        // 4096 / 20 is 204 in whole numbers, so about a twentieth of the picture has to be solid.
        EXPECT_GT(drawn, 64 * 64 / 20) << "a shape, not an empty picture";
    }
    // Reads a picture the loop above left in the folder, so it works only for shapes already made.
    // The four channel bytes are copied out because the image they lie in ends with the call.
    const auto pixel = [&](const char* shape, int x, int y) {
        PngPixels png;
        png.Load((folder / (std::string(shape) + ".png")).string(), PngPixels::Order::TopFirst);
        return std::vector<uint8_t>(png.At(x, y), png.At(x, y) + 4);
    };
    // The colour asked for has 0xD0 = 208 in red; 150 leaves room for shading.
    EXPECT_GT(pixel("heart", 32, 36)[0], 150) << "the heart in its colour";
    EXPECT_EQ(pixel("heart", 1, 1)[3], 0) << "on a clear ground";
    EXPECT_EQ(pixel("dot", 32, 32)[3], 255);
    EXPECT_NE(RunTool(folder, "hud star 64 D02030 " + (folder / "x.png").string(), errors), 0);
    EXPECT_NE(RunTool(folder, "hud heart 1 D02030 " + (folder / "x.png").string(), errors), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "x.png"));
}

TEST_F(MkImage, PathPicturesHaveTheirBandsFramesAndShadows)
{
    TempFolder folder;
    std::string errors;
    // Like the helper for the creatures' pictures, but the sizes are left to the caller.
    const auto made = [&](const std::string& args, const char* file) {
        SCOPED_TRACE(args);
        EXPECT_EQ(RunTool(folder, args + " " + (folder / file).string(), errors), 0) << errors;
        PngPixels png;
        EXPECT_TRUE(png.Load((folder / file).string(), PngPixels::Order::TopFirst));
        return png;
    };
    // Four bands in 32 rows: band 0 at the bottom, as v = 0 shows it.
    const PngPixels bands = made("bands FF0000 00FF00 0000FF FFFFFF", "bands.png");
    // The command names no size; the width and height are fixed by the tool.
    EXPECT_EQ(bands.width, 64);
    EXPECT_EQ(bands.height, 32);
    // Each band is 8 rows high. Row 30 lies in band 0, rows 24 to 31 from the top, and row 1 lies
    // in band 3, rows 0 to 7.
    EXPECT_GT(bands.At(5, 30)[0], 200);  // red at the bottom
    EXPECT_LT(bands.At(5, 30)[1], 30);
    EXPECT_GT(bands.At(5, 1)[2], 200);   // white at the top
    // Blue alone would also fit band 2, so red is checked as well to tell white from blue.
    EXPECT_GT(bands.At(5, 1)[0], 200);
    const PngPixels first = made("blast 1 16", "blast1.png");
    const PngPixels last = made("blast 16 16", "blast16.png");
    // Blue is the channel to compare: white has plenty of it, and the cooler colours of fire have
    // little.
    EXPECT_GT(first.At(32, 32)[2], last.At(32, 32)[2]) << "the burst cools from white-hot";
    EXPECT_EQ(first.At(0, 0)[0], 0);
    const PngPixels square = made("gemshadow square 32", "square.png");
    const PngPixels triangle = made("gemshadow triangle 32", "triangle.png");
    EXPECT_GT(square.At(16, 16)[3], 150);
    EXPECT_EQ(square.At(0, 0)[3], 0);
    // Sampled a little below the middle, at row 18 of 32.
    EXPECT_GT(triangle.At(16, 18)[3], 100);
    EXPECT_EQ(triangle.At(2, 2)[3], 0) << "a triangle leaves the corners clear";
    // Frames count from 1, so 16 of 16 is the last one and 17 is out of range.
    EXPECT_NE(RunTool(folder, "blast 17 16 " + (folder / "x.png").string(), errors), 0);
    EXPECT_NE(RunTool(folder, "gemshadow circle 32 " + (folder / "x.png").string(), errors), 0);
    EXPECT_NE(RunTool(folder, "bands FF00 " + (folder / "x.png").string(), errors), 0);
}
