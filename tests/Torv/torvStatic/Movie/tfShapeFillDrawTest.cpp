// What a rectangle's or an ellipse's fill or outline, or a line, costs the rasteriser:
// the fragments it sends, counted by an occlusion query, the draws it makes and the GL
// state it leaves for the elements after it.
#include "Torv/torvStatic/View/GlCallCount.h"
#include "Torv/torvStatic/View/GlQueries.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "support/InTempFolder.h"
#include "torvStatic/Movie/tfShape2DEllipse.h"
#include "torvStatic/Movie/tfShape2DLine.h"
#include "torvStatic/Movie/tfShape2DRectangle.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/View/ScreenMode2D.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct ShapeFillDrawn {
    GLuint fragments = 0;
    bool textureOn = false;
    bool blendOn = false;
    bool smoothLinesOn = false;
    float lineWidth = 0;
    std::array<float, 4> colour{};
    size_t immediateRuns = 0;
    size_t arrayDraws = 0;
    size_t uncolouredDraws = 0;
};

// A shape over the whole virtual screen with the given fill and line (a line element
// across it, corner to corner).
template <typename Shape>
ShapeFillDrawn DrawFullWindow(int fillStyle, float alpha, int lineStyle, float lineAlpha = 1.0f)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    gl.Reset();
    SetScreenMode2D(gl.Width(), gl.Height());
    Shape shape;
    shape.SetWidth(800);
    shape.SetHeight(600);
    shape.SetFillStyle(fillStyle);
    shape.SetFillColour(0.25f, 0.5f, 0.75f, alpha);
    shape.SetLinePoints(0, 0, 800, 600);
    shape.SetLineStyle(lineStyle);
    shape.SetLineThickness(3);
    shape.SetLineColour(1, 1, 1, lineAlpha);
    FrameRateController frameRate;
    Texman textures;
    SoundManager sounds;
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    GlCallCount::Reset();
    shape.Render(0, gl.Width(), gl.Height(), frameRate, textures, sounds);
    ShapeFillDrawn drawn;
    drawn.immediateRuns = GlCallCount::Of(GlCallCount::kImmediateBegin);
    drawn.arrayDraws = GlCallCount::Of(GlCallCount::kDrawArrays);
    drawn.uncolouredDraws = GlCallCount::Of(GlCallCount::kUncolouredDraw);
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &drawn.fragments);
    glDeleteQueries(1, &query);
    drawn.textureOn = glIsEnabled(GL_TEXTURE_2D);
    drawn.blendOn = glIsEnabled(GL_BLEND);
    drawn.smoothLinesOn = glIsEnabled(GL_LINE_SMOOTH);
    glGetFloatv(GL_LINE_WIDTH, &drawn.lineWidth);
    glGetFloatv(GL_CURRENT_COLOR, drawn.colour.data());
    return drawn;
}

template <typename Shape>
void ExpectAnUnseenFillDrawsNothingButLeavesTheSameState(GLuint shownFragments)
{
    for (const int fill : {tfShape::FILL_SOLID, tfShape::FILL_TEXTURE}) {
        SCOPED_TRACE(fill);
        const ShapeFillDrawn shown = DrawFullWindow<Shape>(fill, 0.5f, tfShape::LINE_NONE);
        const ShapeFillDrawn hidden = DrawFullWindow<Shape>(fill, 0.0f, tfShape::LINE_NONE);
        if (shownFragments > 0)
            EXPECT_EQ(shown.fragments, shownFragments);
        else
            EXPECT_GT(shown.fragments, 0u);
        EXPECT_EQ(hidden.fragments, 0u) << "a fill of alpha 0 changes no pixel";
        EXPECT_EQ(hidden.immediateRuns + hidden.arrayDraws, 0u) << "and is not sent to be drawn";
        EXPECT_EQ(hidden.textureOn, shown.textureOn);
        EXPECT_EQ(hidden.blendOn, shown.blendOn);
        EXPECT_EQ(hidden.colour[3], 0.0f) << "the fill colour is still the current colour";
    }
    // The outline of an unseen fill still shows.
    const ShapeFillDrawn outlined = DrawFullWindow<Shape>(tfShape::FILL_SOLID, 0.0f, tfShape::LINE_SOLID);
    EXPECT_GT(outlined.fragments, 0u);
    EXPECT_LT(outlined.fragments, static_cast<GLuint>(GlTestWindow::kWidth * GlTestWindow::kHeight));
}

}  // namespace

TEST(tfShape2DRectangleDraw, AFillNobodyCanSeeSendsNoFragmentsButLeavesTheSameState)
{
    if (!GlTestWindow::Shared().Ready())
        GTEST_SKIP() << "no GL window";
    ExpectAnUnseenFillDrawsNothingButLeavesTheSameState<tfShape2DRectangle>(GlTestWindow::kWidth *
                                                                           GlTestWindow::kHeight);
}

TEST(tfShape2DEllipseDraw, AFillNobodyCanSeeSendsNoFragmentsButLeavesTheSameState)
{
    if (!GlTestWindow::Shared().Ready())
        GTEST_SKIP() << "no GL window";
    ExpectAnUnseenFillDrawsNothingButLeavesTheSameState<tfShape2DEllipse>(0);
}

// The radar's rings fade to alpha 0 and stay there between pings: their smooth lines,
// the driver's dearest draws, are not sent then, and the elements after them find the
// state the drawing would have left.
template <typename Shape>
void ExpectAnUnseenOutlineDrawsNothingButLeavesTheSameState()
{
    const ShapeFillDrawn shown = DrawFullWindow<Shape>(tfShape::FILL_NONE, 1.0f, tfShape::LINE_SOLID, 0.5f);
    const ShapeFillDrawn hidden = DrawFullWindow<Shape>(tfShape::FILL_NONE, 1.0f, tfShape::LINE_SOLID, 0.0f);
    EXPECT_GT(shown.fragments, 0u);
    EXPECT_EQ(shown.immediateRuns + shown.arrayDraws, 1u);
    EXPECT_EQ(hidden.fragments, 0u) << "an outline of alpha 0 changes no pixel";
    EXPECT_EQ(hidden.immediateRuns + hidden.arrayDraws, 0u) << "and is not sent to be drawn";
    EXPECT_EQ(hidden.textureOn, shown.textureOn);
    EXPECT_EQ(hidden.blendOn, shown.blendOn);
    EXPECT_EQ(hidden.smoothLinesOn, shown.smoothLinesOn);
    EXPECT_EQ(hidden.lineWidth, shown.lineWidth);
    EXPECT_EQ(hidden.colour[3], 0.0f) << "the line colour is still the current colour";
}

TEST(tfShapeOutlineDraw, AnOutlineNobodyCanSeeSendsNothingButLeavesTheSameState)
{
    if (!GlTestWindow::Shared().Ready())
        GTEST_SKIP() << "no GL window";
    {
        SCOPED_TRACE("rectangle");
        ExpectAnUnseenOutlineDrawsNothingButLeavesTheSameState<tfShape2DRectangle>();
    }
    {
        SCOPED_TRACE("ellipse");
        ExpectAnUnseenOutlineDrawsNothingButLeavesTheSameState<tfShape2DEllipse>();
    }
    {
        SCOPED_TRACE("line");
        ExpectAnUnseenOutlineDrawsNothingButLeavesTheSameState<tfShape2DLine>();
    }
}

// The 36 outline points go in one run per fill or line, never a draw from arrays: the
// driver draws the runs of elements that follow one another in one call, where each
// draw from arrays would be a call of its own.
TEST(tfShape2DEllipseDraw, FillAndOutlineAreOneRunEach)
{
    if (!GlTestWindow::Shared().Ready())
        GTEST_SKIP() << "no GL window";
    for (const int fill : {tfShape::FILL_SOLID, tfShape::FILL_TEXTURE}) {
        SCOPED_TRACE(fill);
        const ShapeFillDrawn drawn = DrawFullWindow<tfShape2DEllipse>(fill, 1.0f, tfShape::LINE_SOLID);
        EXPECT_EQ(drawn.immediateRuns, 2u);
        EXPECT_EQ(drawn.arrayDraws, 0u);
    }
}

// The HUD's elements differ in colour from one to the next: each draw sends its colour
// with its corners, so the driver's fragment state is not stored afresh for every
// element; the colour is still the current one afterwards.
template <typename Shape>
void ExpectEveryDrawColouredWithItsCorners()
{
    for (const int fill : {tfShape::FILL_NONE, tfShape::FILL_SOLID, tfShape::FILL_TEXTURE}) {
        SCOPED_TRACE(fill);
        const ShapeFillDrawn drawn = DrawFullWindow<Shape>(fill, 0.5f, tfShape::LINE_SOLID, 0.25f);
        EXPECT_GT(drawn.immediateRuns + drawn.arrayDraws, 0u);
        EXPECT_EQ(drawn.uncolouredDraws, 0u);
        EXPECT_EQ(drawn.colour[3], 0.25f) << "the line colour, drawn last, is the current colour";
    }
}

TEST(tfShapeColourDraw, EveryDrawSendsItsColourWithItsCorners)
{
    if (!GlTestWindow::Shared().Ready())
        GTEST_SKIP() << "no GL window";
    {
        SCOPED_TRACE("rectangle");
        ExpectEveryDrawColouredWithItsCorners<tfShape2DRectangle>();
    }
    {
        SCOPED_TRACE("ellipse");
        ExpectEveryDrawColouredWithItsCorners<tfShape2DEllipse>();
    }
    {
        SCOPED_TRACE("line");
        ExpectEveryDrawColouredWithItsCorners<tfShape2DLine>();
    }
}

// An element's picture is never read again once OpenGL holds it: the decoded image goes
// at once, and the element still draws with the texture, which a later load of the same
// picture shares.
TEST(tfShape2DRectangleDraw, ATexturedElementKeepsItsTextureButNotItsImage)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no GL window";
    gl.Reset();
    // The game's pictures are named from its installation folder, the current one.
    const InTempFolder cwd;
    ASSERT_TRUE(WritePng("Bands.png", TwoBands(4, 6, {255, 0, 0}, {0, 0, 255})));
    const std::string picture = "Bands.png";
    Texman textures;
    SoundManager sounds;
    tfShape2DRectangle box;
    box.SetTexture(textures, picture, "bands", 1);
    ASSERT_NE(box.GlTexture(), 0u);
    EXPECT_TRUE(glIsTexture(box.GlTexture()));

    textures.CreateTexture("probe", Texman::kBitmapTexture);
    EXPECT_EQ(textures.LoadTexture(picture, 0), 0u) << "no decoded image is kept for the path";
    EXPECT_EQ(textures.UploadTexture(false), box.GlTexture()) << "its texture is shared";

    SetScreenMode2D(gl.Width(), gl.Height());
    box.SetWidth(800);
    box.SetHeight(600);
    box.SetFillStyle(tfShape::FILL_TEXTURE);
    box.SetFillColour(1, 1, 1, 1);
    FrameRateController frameRate;
    box.Render(0, gl.Width(), gl.Height(), frameRate, textures, sounds);
    EXPECT_NE(gl.Pixel(gl.Width() / 2, gl.Height() / 2), (std::array<uint8_t, 3>{0, 0, 0}))
        << "the element draws its picture";
    box.ReleaseResources(textures, sounds);
    textures.ReleaseAll();
}
