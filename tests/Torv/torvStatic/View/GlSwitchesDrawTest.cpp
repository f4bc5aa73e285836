// The switches the movie elements turn on and off, held back inside a pass: what the
// elements draw, and what OpenGL is left with, must be what it was with every call sent.
#include "Torv/torvStatic/View/GlCallCount.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "support/InTempFolder.h"
#include "torvStatic/Movie/tfShape2DEllipse.h"
#include "torvStatic/Movie/tfShape2DLine.h"
#include "torvStatic/Movie/tfShape2DRectangle.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/View/GlSwitches.h"
#include "torvStatic/View/ScreenMode2D.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

struct Switches {
    bool texture = false;
    bool blend = false;
    bool lineSmooth = false;
    bool operator==(const Switches&) const = default;
};

Switches FromOpenGL()
{
    return {glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, glIsEnabled(GL_BLEND) == GL_TRUE,
            glIsEnabled(GL_LINE_SMOOTH) == GL_TRUE};
}

// Elements of every kind that switches: fills solid and textured, outlines, a line,
// overlapping so that blending shows; the textured ones show two coloured bands.
class SwitchedElements {
public:
    struct TwoPictures {};
    // Elements of two pictures taking turns, one of them a fill at alpha 0 that draws
    // nothing, the textured ellipse repeating its picture where the boxes clamp theirs.
    SwitchedElements(Texman& textures, TwoPictures) : m_textures(textures)
    {
        EXPECT_TRUE(WritePng("Bands.png", TwoBands(4, 6, {255, 0, 0}, {0, 0, 255})));
        EXPECT_TRUE(WritePng("Other.png", TwoBands(8, 4, {0, 255, 0}, {255, 255, 255})));
        Add<tfShape2DRectangle>(0, 0, tfShape::FILL_TEXTURE, tfShape::LINE_NONE, textures);
        Add<tfShape2DRectangle>(100, 50, tfShape::FILL_TEXTURE, tfShape::LINE_SOLID, textures);
        Add<tfShape2DRectangle>(200, 100, tfShape::FILL_TEXTURE, tfShape::LINE_NONE, textures, "Other.png", 0.0f);
        Add<tfShape2DRectangle>(300, 150, tfShape::FILL_TEXTURE, tfShape::LINE_NONE, textures);
        Add<tfShape2DEllipse>(400, 200, tfShape::FILL_TEXTURE, tfShape::LINE_NONE, textures, "Other.png");
        Add<tfShape2DRectangle>(500, 250, tfShape::FILL_SOLID, tfShape::LINE_NONE, textures);
        Add<tfShape2DRectangle>(550, 300, tfShape::FILL_TEXTURE, tfShape::LINE_NONE, textures, "Other.png");
        Add<tfShape2DRectangle>(100, 350, tfShape::FILL_TEXTURE, tfShape::LINE_NONE, textures);
    }
    explicit SwitchedElements(Texman& textures) : m_textures(textures)
    {
        EXPECT_TRUE(WritePng("Bands.png", TwoBands(4, 6, {255, 0, 0}, {0, 0, 255})));
        Add<tfShape2DRectangle>(0, 0, tfShape::FILL_SOLID, tfShape::LINE_SOLID, textures);
        Add<tfShape2DRectangle>(150, 100, tfShape::FILL_TEXTURE, tfShape::LINE_NONE, textures);
        Add<tfShape2DEllipse>(300, 200, tfShape::FILL_SOLID, tfShape::LINE_NONE, textures);
        Add<tfShape2DRectangle>(350, 250, tfShape::FILL_TEXTURE, tfShape::LINE_SOLID, textures);
        Add<tfShape2DEllipse>(500, 50, tfShape::FILL_TEXTURE, tfShape::LINE_SOLID, textures);
        Add<tfShape2DRectangle>(550, 350, tfShape::FILL_NONE, tfShape::LINE_SOLID, textures);
        auto line = std::make_unique<tfShape2DLine>();
        line->SetLinePoints(0, 600, 800, 0);
        line->SetLineColour(0.2f, 1.0f, 0.2f, 0.8f);
        line->SetLineThickness(3);
        m_elements.push_back(std::move(line));
        Add<tfShape2DRectangle>(100, 400, tfShape::FILL_TEXTURE, tfShape::LINE_NONE, textures);
    }
    ~SwitchedElements()
    {
        SoundManager sounds;
        for (auto& element : m_elements)
            element->ReleaseResources(m_textures, sounds);
    }

    void Draw(int width, int height) const
    {
        FrameRateController frameRate;
        SoundManager sounds;
        for (const auto& element : m_elements)
            element->Render(0, width, height, frameRate, m_textures, sounds);
    }

private:
    template <typename Shape>
    void Add(float x, float y, int fill, int line, Texman& textures, const char* picture = "Bands.png",
             float alpha = 0.7f)
    {
        auto shape = std::make_unique<Shape>();
        shape->SetPositionComponent(0, x);
        shape->SetPositionComponent(1, y);
        shape->SetWidth(250);
        shape->SetHeight(200);
        shape->SetFillStyle(fill);
        shape->SetFillColour(0.9f, 0.6f, 0.3f, alpha);
        shape->SetLineStyle(line);
        shape->SetLineColour(1, 1, 1, 1);
        shape->SetLineThickness(2);
        if (fill == tfShape::FILL_TEXTURE)
            shape->SetTexture(textures, picture, picture, 1);
        m_elements.push_back(std::move(shape));
    }

    Texman& m_textures;
    std::vector<std::unique_ptr<tfShape>> m_elements;
};

struct SwitchesDrawn {
    std::vector<uint8_t> frame;
    Switches after;
    GLint boundAfter = 0;
    size_t switchCalls = 0;
    size_t binds = 0;
    size_t wrapCalls = 0;
};

GLint BoundTexture()
{
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return bound;
}

SwitchesDrawn DrawElements(const SwitchedElements& elements, bool inPass)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    gl.Reset();
    SetScreenMode2D(gl.Width(), gl.Height());
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
    glBindTexture(GL_TEXTURE_2D, 0);
    GlCallCount::Reset();
    if (inPass) {
        const GlSwitches::Pass pass;
        elements.Draw(gl.Width(), gl.Height());
    } else {
        elements.Draw(gl.Width(), gl.Height());
    }
    SwitchesDrawn drawn;
    drawn.switchCalls = GlCallCount::Of(GlCallCount::kEnableOrDisable);
    drawn.binds = GlCallCount::Of(GlCallCount::kBindTexture);
    drawn.wrapCalls = GlCallCount::Of(GlCallCount::kTexParameter);
    drawn.after = FromOpenGL();
    drawn.boundAfter = BoundTexture();
    drawn.frame = gl.ReadFrameTopDown();
    return drawn;
}

}  // namespace

TEST(GlSwitchesDraw, ElementsDrawnInAPassLookTheSameAndLeaveTheSameSwitchesWithFewerCalls)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no GL window";
    gl.Reset();
    const InTempFolder cwd;
    Texman textures;
    {
        const SwitchedElements elements(textures);
        const SwitchesDrawn sent = DrawElements(elements, false);
        const SwitchesDrawn held = DrawElements(elements, true);
        EXPECT_EQ(held.frame, sent.frame) << "every draw saw the switches it sees with each call sent";
        EXPECT_EQ(held.after, sent.after);
        EXPECT_GT(sent.switchCalls, 0u);
        EXPECT_LT(held.switchCalls, sent.switchCalls / 2) << "switches turned back before a draw are not sent";
        EXPECT_EQ(held.boundAfter, sent.boundAfter);
        EXPECT_EQ(held.binds, 1u) << "every textured element draws the one picture: bound once";
        EXPECT_LT(held.wrapCalls, sent.wrapCalls) << "a wrap the bound texture has is not given again";
    }
    textures.ReleaseAll();
}

TEST(GlSwitchesDraw, ASwitchReachesOpenGLAtTheNextDrawOrTheEndOfThePass)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no GL window";
    gl.Reset();  // texturing on
    glDisable(GL_BLEND);
    {
        const GlSwitches::Pass pass;
        GlSwitches::Disable(GlSwitches::kTexture2D);
        GlSwitches::Enable(GlSwitches::kBlend);
        EXPECT_EQ(FromOpenGL(), (Switches{true, false, false})) << "held until a draw needs them";
        GlSwitches::BeforeDraw();
        EXPECT_EQ(FromOpenGL(), (Switches{false, true, false}));
        GlSwitches::Enable(GlSwitches::kLineSmooth);
        GlSwitches::Disable(GlSwitches::kBlend);
        {
            const GlSwitches::Pass inner;  // nested: holds nothing of its own
            GlSwitches::Enable(GlSwitches::kTexture2D);
        }
        EXPECT_EQ(FromOpenGL(), (Switches{false, true, false})) << "an inner pass's end sends nothing";
    }
    EXPECT_EQ(FromOpenGL(), (Switches{true, false, true})) << "the pass's end sends what was asked last";

    GlSwitches::Disable(GlSwitches::kLineSmooth);
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH)) << "outside a pass a switch goes straight through";
}

// Smooth lines change nothing in a draw of faces: such a draw leaves the switch as the
// last line draw sent it, so the HUD's fills between its lines do not turn it off and
// on again; a line draw, and the pass's end, send it as asked.
TEST(GlSwitchesDraw, SmoothLinesReachOpenGLOnlyForALineDrawOrAtTheEndOfThePass)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no GL window";
    gl.Reset();  // texturing on
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
    {
        const GlSwitches::Pass pass;
        GlSwitches::Enable(GlSwitches::kLineSmooth);
        GlSwitches::BeforeDraw(GlSwitches::kFaces);
        EXPECT_EQ(FromOpenGL(), (Switches{true, false, false})) << "faces leave smooth lines as they were";
        GlSwitches::BeforeDraw(GlSwitches::kLines);
        EXPECT_EQ(FromOpenGL(), (Switches{true, false, true}));
        GlSwitches::Disable(GlSwitches::kLineSmooth);
        GlSwitches::Enable(GlSwitches::kBlend);
        GlSwitches::BeforeDraw(GlSwitches::kFaces);
        EXPECT_EQ(FromOpenGL(), (Switches{true, true, true})) << "the other switches still go";
    }
    EXPECT_EQ(FromOpenGL(), (Switches{true, true, false})) << "the pass's end sends smooth lines as asked last";
}

// Two pictures taking turns: each draw still finds its own picture bound, with its own
// wrap, while a picture that nothing draws is never bound; the pass leaves the texture
// bound that the last element asked for.
TEST(GlSwitchesDraw, EveryDrawFindsItsPictureBoundAndOnlyDrawnPicturesAreBound)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no GL window";
    gl.Reset();
    const InTempFolder cwd;
    Texman textures;
    {
        const SwitchedElements elements(textures, SwitchedElements::TwoPictures{});
        const SwitchesDrawn sent = DrawElements(elements, false);
        const SwitchesDrawn held = DrawElements(elements, true);
        EXPECT_EQ(held.frame, sent.frame) << "every draw saw its own picture and wrap";
        EXPECT_EQ(held.boundAfter, sent.boundAfter);
        EXPECT_EQ(sent.binds, 7u);
        // Bands, Other (the ellipse), Other kept for the box after the solid fill, then Bands.
        EXPECT_EQ(held.binds, 3u) << "the fill at alpha 0 binds nothing; a picture drawn twice in a row, once";
    }
    textures.ReleaseAll();
}

TEST(GlSwitchesDraw, ABindingReachesOpenGLOnlyForATexturedDrawOrAtTheEndOfThePass)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no GL window";
    gl.Reset();
    GLuint names[3] = {};
    glGenTextures(3, names);
    glBindTexture(GL_TEXTURE_2D, names[0]);
    {
        const GlSwitches::Pass pass;
        GlSwitches::Disable(GlSwitches::kTexture2D);
        GlSwitches::BindTexture(names[1], GL_REPEAT);
        GlSwitches::BeforeDraw();
        EXPECT_EQ(BoundTexture(), static_cast<GLint>(names[0])) << "a draw without texturing reads no texture";
        GlSwitches::Enable(GlSwitches::kTexture2D);
        GlSwitches::BeforeDraw();
        EXPECT_EQ(BoundTexture(), static_cast<GLint>(names[1]));
        GLint wrap = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
        EXPECT_EQ(wrap, GL_REPEAT);

        // The texture manager binds a texture of its own (an upload) inside the pass:
        // the next draw of the held texture must bind it again.
        glBindTexture(GL_TEXTURE_2D, names[2]);
        GlSwitches::NoteTextureBound(names[2]);
        GlSwitches::BindTexture(names[1]);
        GlSwitches::BeforeDraw();
        EXPECT_EQ(BoundTexture(), static_cast<GLint>(names[1]));

        GlSwitches::BindTexture(names[2], GL_CLAMP_TO_EDGE);
        GlSwitches::Disable(GlSwitches::kTexture2D);
    }
    EXPECT_EQ(BoundTexture(), static_cast<GLint>(names[2])) << "the pass's end binds what was asked last";
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);

    GlSwitches::BindTexture(names[0]);
    EXPECT_EQ(BoundTexture(), static_cast<GLint>(names[0])) << "outside a pass a binding goes straight through";
    glDeleteTextures(3, names);
}
