// The movies' shared picture texture: where pictures go in it, the borders that keep
// linear filtering from reading a neighbour, and that a movie drawn from it shows the
// same pixels as with a texture a picture, its solid fills and lines too.
#include "Torv/torvStatic/View/GlCallCount.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfPictureAtlas.h"
#include "torvStatic/Movie/tfShape2DRectangle.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/View/ScreenMode2D.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <utility>
#include <vector>

namespace {

using Size = tfPictureAtlas::Size;
using Place = tfPictureAtlas::Place;

// Every placed picture, with its border, lies inside the atlas and apart from the others.
void ExpectApartAndInside(const std::vector<Size>& sizes, const tfPictureAtlas::Layout& layout)
{
    constexpr int b = tfPictureAtlas::kBorder;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const Place& p = layout.places[i];
        if (!p.placed)
            continue;
        EXPECT_GE(p.x - b, 0) << i;
        EXPECT_GE(p.y - b, 0) << i;
        EXPECT_LE(p.x + sizes[i].width + b, layout.width) << i;
        EXPECT_LE(p.y + sizes[i].height + b, layout.height) << i;
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const Place& q = layout.places[j];
            if (!q.placed)
                continue;
            const bool apart = p.x + sizes[i].width + b <= q.x - b || q.x + sizes[j].width + b <= p.x - b ||
                               p.y + sizes[i].height + b <= q.y - b || q.y + sizes[j].height + b <= p.y - b;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

struct LayoutCase {
    const char* what;
    std::vector<Size> sizes;
    int maxSide;
    std::vector<bool> placed;
};

}  // namespace

TEST(tfPictureAtlas, LaysPicturesOutApartWithTheirBordersAndLeavesOutWhatCannotFit)
{
    const std::vector<LayoutCase> cases = {
        {"the HUD's strips and badges", {{1024, 128}, {128, 128}, {64, 64}, {1024, 128}, {32, 32}, {128, 128}},
         2048, {true, true, true, true, true, true}},
        {"one picture", {{16, 8}}, 2048, {true}},
        {"a picture wider than the atlas may be", {{64, 64}, {2047, 4}, {8, 8}}, 2048, {true, false, true}},
        {"an empty picture", {{0, 0}, {8, 8}, {8, 0}}, 2048, {false, true, false}},
        {"more than the atlas's height holds", {{60, 60}, {60, 60}, {60, 60}}, 124, {true, true, false}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const tfPictureAtlas::Layout layout = tfPictureAtlas::LayOut(c.sizes, c.maxSide);
        ASSERT_EQ(layout.places.size(), c.sizes.size());
        for (size_t i = 0; i < c.sizes.size(); ++i)
            EXPECT_EQ(layout.places[i].placed, c.placed[i]) << i;
        EXPECT_LE(layout.width, c.maxSide);
        EXPECT_LE(layout.height, c.maxSide);
        ExpectApartAndInside(c.sizes, layout);
    }
}

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// An element of the given tag and keys at four levels of indentation.
std::string Element(const std::string& tag, const Keys& keys)
{
    std::string markup = "\t\t\t\t<" + tag + ">\n";
    for (const auto& [key, value] : keys)
        markup += "\t\t\t\t\t<" + key + ">" + value + "</" + key + ">\n";
    return markup + "\t\t\t\t\t<EOO>\n\t\t\t\t\t</EOO>\n\t\t\t\t</" + tag + ">\n";
}

// A textured rectangle filling a quarter of the screen with its picture, corners'
// coordinates given as u from uLeft to uRight.
std::string PictureBox(const std::string& name, int x, const std::string& picture, float uLeft, float uRight)
{
    const std::string left = std::to_string(uLeft), right = std::to_string(uRight);
    return Element("RECTANGLE2D", {{"NAME", name}, {"POSX", std::to_string(x)}, {"POSY", "0"}, {"WIDTH", "200"},
                                   {"HEIGHT", "600"}, {"FILLSTYLE", "FILL_TEXTURE"}, {"TEXTURENAME", picture},
                                   {"FILLCOLOURALPHA", "1"}, {"UVCOORD1X", left}, {"UVCOORD2X", right},
                                   {"UVCOORD3X", right}, {"UVCOORD4X", left}});
}

// What the HUD draws between its pictures: a half-clear panel with a thick outline, a
// radar blip with its ring and a ping line, in colours that show any rounding.
const Keys kLine = {{"LINECOLOURRED", "0.9"},  {"LINECOLOURGREEN", "0.3"}, {"LINECOLOURBLUE", "0.15"},
                    {"LINECOLOURALPHA", "0.8"}, {"LINESTYLE", "LINE_SOLID"}, {"LINETHICKNESS", "3"}};
const Keys kFill = {{"FILLSTYLE", "FILL_SOLID"},  {"FILLCOLOURRED", "0.2"},  {"FILLCOLOURGREEN", "0.7"},
                    {"FILLCOLOURBLUE", "0.45"}, {"FILLCOLOURALPHA", "0.6"}};
const char* const kSolidElements[] = {"Panel", "Blip", "Ping"};

std::string SolidShapes()
{
    const auto with = [](Keys keys, std::initializer_list<const Keys*> more) {
        for (const Keys* added : more)
            keys.insert(keys.end(), added->begin(), added->end());
        return keys;
    };
    return Element("RECTANGLE2D", with({{"NAME", "Panel"}, {"POSX", "100"}, {"POSY", "150"}, {"WIDTH", "330"},
                                        {"HEIGHT", "170"}}, {&kFill, &kLine})) +
           Element("ELLIPSE2D", with({{"NAME", "Blip"}, {"POSX", "520"}, {"POSY", "380"}, {"WIDTH", "150"},
                                      {"HEIGHT", "110"}}, {&kFill, &kLine})) +
           Element("LINE2D", with({{"NAME", "Ping"}, {"X1", "40"}, {"Y1", "500"}, {"X2", "700"}, {"Y2", "-430"}},
                                  {&kLine}));
}

// A key frame of four boxes and the solid shapes over them; the third box reads beyond
// its picture's right edge, which clamping repeats; the fourth's picture the test
// replaces with one of its own, as game code does.
std::string KeyFrame(int frame)
{
    return "\t\t\t<ANIMKEYFRAME>\n\t\t\t\t<FRAME>" + std::to_string(frame) + "</FRAME>\n" +
           PictureBox("Left", 0, "Left.png", 0, 1) + PictureBox("Middle", 200, "Middle.png", 0, 1) +
           PictureBox("Right", 400, "Right.png", 0, 2) + PictureBox("Game", 600, "Middle.png", 0, 1) +
           SolidShapes() + "\t\t\t\t<EOO>\n\t\t\t\t</EOO>\n\t\t\t</ANIMKEYFRAME>\n";
}

class PictureAtlasDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GlTestWindow::Shared().Ready())
            GTEST_SKIP() << "no OpenGL window";
        // Small pictures, much magnified: linear filtering shows each edge over many pixels.
        ASSERT_TRUE(WritePng((m_folder / "Left.png").string(), TwoBands(4, 6, {255, 0, 0}, {0, 0, 255})));
        ASSERT_TRUE(WritePng((m_folder / "Middle.png").string(), TwoBands(3, 4, {0, 255, 0}, {255, 255, 0})));
        ASSERT_TRUE(WritePng((m_folder / "Right.png").string(), TwoBands(4, 4, {255, 0, 255}, {0, 255, 255})));
        ASSERT_TRUE(WritePng((m_folder / "Game.png").string(), TwoBands(2, 2, {255, 128, 0}, {0, 128, 255})));
        // Two key frames alike: an animation draws from one towards the next.
        const std::string markup = "<TORVFLASH>\n\t<MOVIE>\n\t\t<NAME>Boxes</NAME>\n\t\t<ANIMATION>\n" +
                                   KeyFrame(1) + KeyFrame(2) +
                                   "\t\t\t<EOO>\n\t\t\t</EOO>\n\t\t</ANIMATION>\n\t\t<EOO>\n\t\t</EOO>\n"
                                   "\t</MOVIE>\n</TORVFLASH>\n";
        m_folder.Write("Boxes.tfm", markup);
        m_stage.LoadMovie("Boxes", "Boxes.tfm", m_textures, m_sounds, m_input);
        m_stage.ShowMovie("Boxes");
        for (const char* name : {"Left", "Middle", "Right", "Game"}) {
            m_boxes.push_back(m_stage.FindElement("Boxes", name));
            ASSERT_NE(m_boxes.back(), nullptr) << name;
            ASSERT_NE(m_boxes.back()->GlTexture(), 0u) << name;
        }
        for (const char* name : kSolidElements) {
            m_solids.push_back(m_stage.FindElement("Boxes", name));
            ASSERT_NE(m_solids.back(), nullptr) << name;
        }
    }
    void TearDown() override { m_stage.UnloadAll(m_textures, m_sounds); }

    // The boxes drawn one by one from their own pictures, as the movie drew them before
    // its first draw on the stage.
    std::vector<uint8_t> DrawnAlone()
    {
        const GlTestWindow& gl = GlTestWindow::Shared();
        gl.Reset();
        SetScreenMode2D(gl.Width(), gl.Height());
        for (const auto& elements : {m_boxes, m_solids})
            for (tfShape* element : elements)
                element->Render(0, gl.Width(), gl.Height(), m_frameRate, m_textures, m_sounds);
        return gl.ReadFrameTopDown();
    }
    std::vector<uint8_t> DrawnOnTheStage()
    {
        const GlTestWindow& gl = GlTestWindow::Shared();
        gl.Reset();
        SetScreenMode2D(gl.Width(), gl.Height());
        m_stage.Render(gl.Width(), gl.Height(), m_frameRate, m_textures, m_sounds);
        return gl.ReadFrameTopDown();
    }

    InstallationFolder m_folder;
    Texman m_textures;
    SoundManager m_sounds;
    InputDevice m_input;
    FrameRateController m_frameRate;
    MovieStage m_stage;
    std::vector<tfShape*> m_boxes;
    std::vector<tfShape*> m_solids;  // drawn after the boxes
};

}  // namespace

TEST_F(PictureAtlasDraw, PicturesDrawnFromTheSharedTextureShowTheSamePixels)
{
    const uint32_t rightPicture = m_boxes[2]->GlTexture();
    // The game's own picture, one the atlas could hold.
    ASSERT_NE(m_textures.CreateTexture("Game.png", Texman::kBitmapTexture), 0);
    ASSERT_NE(m_textures.LoadTexture("Game.png", 0), 0u);
    const uint32_t gamePicture = m_textures.UploadTexture(false);
    m_boxes[3]->SetGlTexture(gamePicture);
    const std::vector<uint8_t> alone = DrawnAlone();
    const std::vector<uint8_t> staged = DrawnOnTheStage();

    EXPECT_EQ(m_boxes[0]->GlTexture(), m_boxes[1]->GlTexture()) << "the two boxes inside their pictures share one";
    EXPECT_NE(m_boxes[0]->GlTexture(), rightPicture);
    EXPECT_EQ(m_boxes[2]->GlTexture(), rightPicture) << "a box reading past its picture keeps its own";
    EXPECT_EQ(m_boxes[3]->GlTexture(), gamePicture) << "a picture game code put on a box stays the game's";
    // Given back: both frames' Left and Middle, and the second frame's Game, which draws
    // its own picture; kept: both Right boxes', the first Game box's and the game's.
    EXPECT_EQ(m_textures.EntryCount(), 4u);

    ASSERT_EQ(staged.size(), alone.size());
    size_t apart = 0;
    for (size_t i = 0; i < alone.size(); ++i)
        apart += staged[i] != alone[i] ? 1 : 0;
    EXPECT_EQ(apart, 0u) << "bytes apart of " << alone.size();
    EXPECT_EQ(DrawnOnTheStage(), staged) << "later frames draw alike";
}

// The solid fills and lines draw from the shared texture's white block with texturing
// left on, and smooth lines stay on over the draws of faces between them: only the
// first line finds a switch changed (smooth lines on), where each fill and line found
// texturing switched, and each draw after a line smooth lines, every switch making the
// driver store its whole fragment state afresh. The pixels are those of the untextured
// draws (the test above).
TEST_F(PictureAtlasDraw, SolidFillsAndLinesKeepTheSwitchesOfThePicturesAroundThem)
{
    DrawnOnTheStage();
    GlCallCount::Reset();
    DrawnOnTheStage();
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kSwitchedDraw), 1u);
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kUntexturedDraw), 0u);
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kImmediateBegin) + GlCallCount::Of(GlCallCount::kDrawArrays), 9u)
        << "four boxes, the panel's fill and outline, the blip's fill and ring, the line";
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH)) << "the last element's drawing leaves smooth lines off";
}

// A movie without pictures (the title, a menu of panels and lines) still gets a shared
// texture for its white block, so that no movie draws untextured and the driver never
// builds shaders for that; the texture's sides are no powers of two, as the other
// shared textures' mostly are, since the driver builds other shaders for those. The
// pixels stay those of the untextured draws.
TEST(PictureAtlasDrawAlone, AMovieWithoutPicturesDrawsItsShapesFromAWhiteBlockAlike)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no OpenGL window";
    InstallationFolder folder;
    Texman textures;
    SoundManager sounds;
    InputDevice input;
    FrameRateController frameRate;
    MovieStage stage;
    // Two key frames alike: an animation draws from one towards the next.
    std::string frames;
    for (const char* frame : {"1", "2"})
        frames += std::string("\t\t\t<ANIMKEYFRAME>\n\t\t\t\t<FRAME>") + frame + "</FRAME>\n" + SolidShapes() +
                  "\t\t\t\t<EOO>\n\t\t\t\t</EOO>\n\t\t\t</ANIMKEYFRAME>\n";
    folder.Write("Shapes.tfm", "<TORVFLASH>\n\t<MOVIE>\n\t\t<NAME>Shapes</NAME>\n\t\t<ANIMATION>\n" + frames +
                                   "\t\t\t<EOO>\n\t\t\t</EOO>\n\t\t</ANIMATION>\n\t\t<EOO>\n\t\t</EOO>\n"
                                   "\t</MOVIE>\n</TORVFLASH>\n");
    stage.LoadMovie("Shapes", "Shapes.tfm", textures, sounds, input);
    stage.ShowMovie("Shapes");
    std::vector<tfShape*> shapes;
    for (const char* name : kSolidElements) {
        shapes.push_back(stage.FindElement("Shapes", name));
        ASSERT_NE(shapes.back(), nullptr) << name;
    }
    const auto drawn = [&gl](const std::function<void()>& draw) {
        gl.Reset();
        SetScreenMode2D(gl.Width(), gl.Height());
        draw();
        return gl.ReadFrameTopDown();
    };
    const std::vector<uint8_t> alone = drawn([&] {
        for (tfShape* shape : shapes)
            shape->Render(0, gl.Width(), gl.Height(), frameRate, textures, sounds);
    });
    const auto onTheStage = [&] { stage.Render(gl.Width(), gl.Height(), frameRate, textures, sounds); };
    drawn(onTheStage);
    GlCallCount::Reset();
    EXPECT_EQ(drawn(onTheStage), alone);
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kImmediateBegin) + GlCallCount::Of(GlCallCount::kDrawArrays), 5u);
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kUntexturedDraw), 0u);

    GLint shared = 0, width = 0, height = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &shared);
    ASSERT_NE(shared, 0) << "the line, drawn last, leaves the shared texture bound";
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    for (const GLint side : {width, height}) {
        EXPECT_GT(side, 0);
        EXPECT_NE(side & (side - 1), 0) << side << " is a power of two";
    }
    stage.UnloadAll(textures, sounds);
}

TEST_F(PictureAtlasDraw, TheSharedTextureGoesWithTheLastMovieDrawingFromIt)
{
    DrawnOnTheStage();
    const GLuint shared = m_boxes[0]->GlTexture();
    ASSERT_TRUE(glIsTexture(shared));
    m_stage.UnloadMovie("Boxes", m_textures, m_sounds);
    EXPECT_FALSE(glIsTexture(shared));
    EXPECT_EQ(m_textures.EntryCount(), 0u);
}

TEST(tfShape, PictureCoordinatesMapIntoTheSharedBoxClampedAndOnlyForItsTexture)
{
    struct Case {
        const char* what;
        float u, v, s, t;
    };
    constexpr Case kCases[] = {
        {"lower left", 0.0f, 0.0f, 0.25f, 0.5f},
        {"upper right", 1.0f, 1.0f, 0.75f, 0.75f},
        {"middle", 0.5f, 0.5f, 0.5f, 0.625f},
        {"past the edges", -1.0f, 2.0f, 0.25f, 0.75f},
    };
    Texman textures;
    tfShape2DRectangle box;
    box.MoveToSharedPicture({7, 0.25f, 0.5f, 0.5f, 0.25f}, textures);
    EXPECT_EQ(box.GlTexture(), 7u);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        float s = 0, t = 0;
        box.PictureCoordinates(c.u, c.v, s, t);
        EXPECT_FLOAT_EQ(s, c.s);
        EXPECT_FLOAT_EQ(t, c.t);
    }
    // A picture game code puts on the box is its own whole texture.
    box.SetGlTexture(9);
    float s = 0, t = 0;
    box.PictureCoordinates(0.5f, 2.0f, s, t);
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 2.0f);
}
