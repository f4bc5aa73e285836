// A movie drawn from its markup and from its compiled form gives the same picture.
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "tools/tfmc/MovieCompiler.h"
#include "torvStatic/View/ScreenMode2D.h"
#include "torvStatic/Movie/tfProgress.h"
#include "Torv/torvStatic/Movie/MovieFixture.h"

#include <gtest/gtest.h>

namespace {

std::string Solid(const std::string& tag, const std::string& name, int x, int y, int w, int h,
                  const std::string& rgb)
{
    // The colour is cut at fixed offsets, so each part must be exactly three characters with one
    // separator: "0.1 0.2 0.3" gives 0.1, 0.2 and 0.3, while a 0.25 would misplace the parts after
    // it.
    std::string r = rgb.substr(0, 3), g = rgb.substr(4, 3), b = rgb.substr(8, 3);
    return "        <" + tag + ">\n          <NAME>" + name + "</NAME>\n          <POSX>" + std::to_string(x) +
           "</POSX>\n          <POSY>" + std::to_string(y) + "</POSY>\n          <WIDTH>" + std::to_string(w) +
           "</WIDTH>\n          <HEIGHT>" + std::to_string(h) +
           "</HEIGHT>\n          <FILLSTYLE>FILL_SOLID</FILLSTYLE>\n          <FILLCOLOURRED>" + r +
           "</FILLCOLOURRED>\n          <FILLCOLOURGREEN>" + g + "</FILLCOLOURGREEN>\n          <FILLCOLOURBLUE>" +
           b + "</FILLCOLOURBLUE>\n          <EOO>\n          </EOO>\n        </" + tag + ">\n";
}

// Indents markup written at the key-frame level by `levels` more levels.
std::string Deeper(const std::string& markup, int levels)
{
    std::string out, pad(static_cast<size_t>(2 * levels), ' ');
    // Each line is copied with its newline, so the markup must end in one, as Solid's does: the
    // last start then equals size() and ends the loop.
    for (size_t start = 0; start < markup.size();) {
        const size_t end = markup.find('\n', start);
        out += pad + markup.substr(start, end - start + 1);
        start = end + 1;
    }
    return out;
}

// Both key frames hold the same elements, so blending from frame 1 to 40 changes nothing. The
// backdrop comes first because later elements draw over it.
std::string Picture()
{
    const std::string elements =
        Solid("RECTANGLE2D", "BACKDROP", 0, 0, 800, 600, "0.1 0.2 0.3") +
        Solid("ELLIPSE2D", "SUN", 600, 400, 300, 300, "1.0 0.8 0.1") +
        "        <BUTTON>\n          <NAME>OK</NAME>\n          <STATE>STATE_DOWN</STATE>\n          <STATEDOWN>\n" +
        Deeper(Solid("RECTANGLE2D", "OK_DOWN", 50, 350, 300, 200, "0.9 0.1 0.1"), 2) +
        "          </STATEDOWN>\n          <EOO>\n          </EOO>\n        </BUTTON>\n"
        "        <PROGRESS>\n          <NAME>LOAD</NAME>\n          <PERCENT>60</PERCENT>\n" +
        Deeper(Solid("RECTANGLE2D", "LOAD_FILL", 0, 50, 800, 150, "0.2 0.9 0.2"), 1) +
        "          <EOO>\n          </EOO>\n        </PROGRESS>\n";
    return MovieMarkup("ZEP_PICTURE", KeyFrame(1, elements) + KeyFrame(40, elements));
}

// Both movies go through the same steps, from a reset window and a new frame rate controller, so
// only their source can make the pictures differ. Row 0 of the result is the top, while movie y
// grows upwards.
RgbImage Draw(tfMovie& movie, MovieFixture& fixture)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    gl.Reset();
    SetScreenMode2D(gl.Width(), gl.Height());
    FrameRateController frameRate;
    movie.Render(0, gl.Width(), gl.Height(), frameRate, fixture.textures, fixture.sounds);
    return {gl.Width(), gl.Height(), gl.ReadFrameTopDown()};
}

::testing::AssertionResult Near(std::array<uint8_t, 3> pixel, std::array<int, 3> expected)
{
    // A tolerance of 2 a channel absorbs rounding: 0.9 * 255 is 229.5, expected as 230.
    for (int c = 0; c < 3; ++c)
        if (std::abs(pixel[c] - expected[c]) > 2)
            return ::testing::AssertionFailure() << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(tfCompiledMovie, DrawsTheSamePictureAsItsMarkup)
{
    if (!GlTestWindow::Shared().Ready())
        GTEST_SKIP() << "no GL window";
    MovieFixture fixture;
    auto fromMarkup = fixture.Load(Picture(), "Data/UI/Picture.tfm");
    std::string warnings;
    const auto compiled = CompileMovie(Tabbed(Picture()), warnings);
    EXPECT_EQ(warnings, "");
    fixture.m_folder.Write("Data/UI/Compiled.tfmc", std::string(compiled.begin(), compiled.end()));
    // Only Compiled.tfmc was written, so asking for the .tfm name must lead to the compiled form.
    auto fromCompiled = fixture.LoadFile("Data/UI/Compiled.tfm");

    const RgbImage expected = Draw(*fromMarkup, fixture);
    const RgbImage shot = Draw(*fromCompiled, fixture);
    // No difference is tolerated here, but two blank frames would match too, hence the fixed
    // colours below.
    EXPECT_EQ(PixelsApart(shot, expected, 0), 0u);
    // The picture is what the movie says: the pressed button's red, and the bar cut at 60 %.
    EXPECT_TRUE(Near(expected.At(10, 10), {230, 26, 26}));
    // The bar fills 60 % of 800, up to x 480: this pixel lies left of the cut and shows the fill,
    // the next lies right of it and shows the backdrop.
    EXPECT_TRUE(Near(expected.At(20, 42), {51, 230, 51}));
    EXPECT_TRUE(Near(expected.At(50, 42), {26, 51, 77}));
    fixture.Release(*fromMarkup);
    fixture.Release(*fromCompiled);
}
