// The texture manager: ids, sharing by path, reference counts, uploads and the
// orientation of uploaded images. Uploads need a GL context of the test's own.
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "support/InTempFolder.h"
#include "torvStatic/Textures/Texman.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <IL/il.h>
#include <SDL.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The colours of the two-band picture the tests load: red rows above blue ones.
struct TexmanBands {
    static constexpr std::array<uint8_t, 3> kRed = {255, 0, 0};
    static constexpr std::array<uint8_t, 3> kBlue = {0, 0, 255};
};

TEST(Texman, IdsCountUpAndAreNeverHandedOutAgain)
{
    Texman textures;
    EXPECT_EQ(textures.CreateTexture("a", Texman::kBitmapTexture), 1);
    EXPECT_EQ(textures.CreateTexture("b", Texman::kBitmapTexture), 2);
    textures.ReleaseTexture(2);
    textures.ReleaseTexture(99);  // no such entry: nothing happens
    EXPECT_EQ(textures.EntryCount(), 1u);
    EXPECT_EQ(textures.CreateTexture("c", Texman::kBitmapTexture), 3);
    EXPECT_EQ(textures.CreateTexture("d", 1003), 0);  // unknown kind
    textures.ReleaseAll();
    EXPECT_EQ(textures.EntryCount(), 0u);
    EXPECT_EQ(textures.CreateTexture("e", Texman::kBitmapTexture), 4);
    textures.ReleaseAll();
}

TEST(Texman, LoadWithoutACurrentTextureLoadsNothing)
{
    Texman textures;
    EXPECT_EQ(textures.LoadTexture("any.png", 0), 0u);  // never created an entry
    EXPECT_EQ(textures.UploadTexture(true), 0u);
    const int32_t id = textures.CreateTexture("a", Texman::kBitmapTexture);
    textures.CreateTexture("b", Texman::kBitmapTexture);
    textures.ReleaseTexture(id + 1);
    // The current texture has gone: a load must not reach into the released object.
    EXPECT_EQ(textures.LoadTexture("any.png", 0), 0u);
    textures.ReleaseAll();
}

// Headless runs (the game flow's tests) load real pictures with no GL context current:
// the upload gives no name instead of crashing inside GLU's mipmap builder.
TEST(Texman, UploadWithoutAGlContextGivesZero)
{
    // Another suite of this process may have made the program's GL window current: it is
    // put aside for the test and made current again after it.
    struct NoCurrentContext {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_GLContext context = SDL_GL_GetCurrentContext();
        NoCurrentContext() { if (context) SDL_GL_MakeCurrent(window, nullptr); }
        ~NoCurrentContext() { if (context) SDL_GL_MakeCurrent(window, context); }
    } headless;
    InTempFolder cwd;
    fs::create_directories(cwd.Folder().Path() / "Art");
    ASSERT_TRUE(WritePng(cwd.Folder().Path() / "Art/Bands.png", TwoBands(4, 6, TexmanBands::kRed, TexmanBands::kBlue)));
    Texman textures;
    textures.SetDefaultMode(201);
    for (const bool mipmaps : {true, false}) {
        SCOPED_TRACE(mipmaps ? "mipmaps" : "one level");
        textures.CreateTexture(mipmaps ? "mipmapped" : "plain", Texman::kBitmapTexture);
        ASSERT_NE(textures.LoadTexture("Art\\Bands.png", 0), 0u);
        EXPECT_EQ(textures.UploadTexture(mipmaps), 0u);
    }
    textures.ReleaseAll();
}

// Nobody else starts the image library: each texture manager holds it up while it
// lives, and one made after the last has gone starts it again.
TEST(Texman, StartsTheImageLibraryItLoadsWith)
{
    InTempFolder cwd;
    fs::create_directories(cwd.Folder().Path() / "Art");
    ASSERT_TRUE(WritePng(cwd.Folder().Path() / "Art/Bands.png", TwoBands(4, 6, TexmanBands::kRed, TexmanBands::kBlue)));
    ilShutDown();  // as at the program's start: the picture's writer had started it
    for (const char* life : {"first", "after the first has gone"}) {
        SCOPED_TRACE(life);
        Texman textures;
        textures.CreateTexture("bands", Texman::kBitmapTexture);
        EXPECT_NE(textures.LoadTexture("Art\\Bands.png", 0), 0u);
        textures.ReleaseAll();
    }
}

class TexmanGl : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_window.Ready())
            GTEST_SKIP() << "no X server or GL context for the test";
        m_window.Reset();
        fs::create_directories(m_cwd.Folder().Path() / "Art");
        ASSERT_TRUE(WritePng(m_cwd.Folder().Path() / "Art/Bands.png",
                             TwoBands(4, 6, TexmanBands::kRed, TexmanBands::kBlue)));
        m_textures.SetDefaultMode(201);
    }
    void TearDown() override { m_textures.ReleaseAll(); }

    struct Loaded {
        int32_t id;
        uint32_t image;
        uint32_t glName;
    };
    Loaded Load(const char* path, bool mipmaps = true)
    {
        Loaded loaded{};
        loaded.id = m_textures.CreateTexture("bands", Texman::kBitmapTexture);
        loaded.image = m_textures.LoadTexture(path, 0);
        loaded.glName = m_textures.UploadTexture(mipmaps);
        return loaded;
    }

    // Draws the texture over the whole window, v = 0 along the bottom edge.
    void DrawFullWindow(uint32_t glName)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glBindTexture(GL_TEXTURE_2D, glName);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(-1, -1);
        glTexCoord2f(1, 0);
        glVertex2f(1, -1);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(-1, 1);
        glEnd();
    }

    InTempFolder m_cwd;
    const GlTestWindow& m_window = GlTestWindow::Shared();
    Texman m_textures;
};

TEST_F(TexmanGl, OnePathInAnyLetterCaseSharesOneImageAndOneTexture)
{
    const Loaded first = Load("Art\\Bands.png");
    const Loaded second = Load("ART\\bands.PNG");
    ASSERT_NE(first.image, 0u);
    ASSERT_NE(first.glName, 0u);
    EXPECT_EQ(second.image, first.image);
    EXPECT_EQ(second.glName, first.glName);

    m_textures.ReleaseTexture(first.id);
    EXPECT_TRUE(glIsTexture(first.glName)) << "still held by the second entry";
    m_textures.ReleaseTexture(second.id);
    EXPECT_FALSE(glIsTexture(first.glName)) << "the last release gives the texture back";
}

TEST_F(TexmanGl, DeletingASharedTextureWaitsForItsLastHolder)
{
    const Loaded first = Load("Art\\Bands.png");
    const Loaded second = Load("ART\\BANDS.png");
    ASSERT_EQ(first.glName, second.glName);

    m_textures.DeleteGLTexture(first.glName + 1000);  // a name no entry records
    m_textures.DeleteGLTexture(first.glName);         // the first holder lets go ...
    m_textures.ReleaseTexture(first.id);
    EXPECT_TRUE(glIsTexture(second.glName)) << "... and the second still draws with it";
    m_textures.DeleteGLTexture(second.glName);
    EXPECT_FALSE(glIsTexture(second.glName));
    m_textures.ReleaseTexture(second.id);
}

TEST_F(TexmanGl, UploadedRowsRunFromTheBottomOfTheImage)
{
    for (const bool mipmaps : {false, true}) {
        SCOPED_TRACE(mipmaps ? "with mipmaps" : "without mipmaps");
        const Loaded loaded = Load("Art\\Bands.png", mipmaps);
        ASSERT_NE(loaded.glName, 0u);
        DrawFullWindow(loaded.glName);
        EXPECT_EQ(m_window.Pixel(32, 12), TexmanBands::kRed) << "the image's top row at v = 1";
        EXPECT_EQ(m_window.Pixel(32, 36), TexmanBands::kBlue) << "its bottom row at v = 0";
        m_textures.ReleaseTexture(loaded.id);
    }
}

TEST_F(TexmanGl, FreedImagesLeaveTheTexturesDrawable)
{
    const Loaded first = Load("Art\\Bands.png");
    const Loaded second = Load("Art\\Bands.png");
    m_textures.FreeAllImages();
    m_textures.FreeImageById(second.id);  // already gone: nothing to free twice
    DrawFullWindow(first.glName);
    EXPECT_EQ(m_window.Pixel(32, 12), TexmanBands::kRed);
    m_textures.ReleaseTexture(first.id);
    m_textures.ReleaseTexture(second.id);
    EXPECT_FALSE(glIsTexture(first.glName));
}

// Movies and models never read a picture again once it is uploaded: its image goes at
// once, the texture still draws and later loads of the path share it.
TEST_F(TexmanGl, AnImageLetGoAtUploadLeavesTheTextureToDrawAndShare)
{
    const int32_t firstId = m_textures.CreateTexture("bands", Texman::kBitmapTexture);
    const uint32_t image = m_textures.LoadTexture("Art\\Bands.png", 0);
    const uint32_t glName = m_textures.UploadAndFreeImage(false);
    ASSERT_NE(glName, 0u);
    EXPECT_FALSE(ilIsImage(image)) << "the decoded image is gone";
    DrawFullWindow(glName);
    EXPECT_EQ(m_window.Pixel(32, 12), TexmanBands::kRed);

    const Loaded second = Load("ART\\Bands.png");
    EXPECT_EQ(second.glName, glName) << "a later load of the path shares the texture";
    m_textures.ReleaseTexture(firstId);
    DrawFullWindow(second.glName);
    EXPECT_EQ(m_window.Pixel(32, 36), TexmanBands::kBlue);
    m_textures.ReleaseTexture(second.id);
    EXPECT_FALSE(glIsTexture(glName));

    m_textures.SetDefaultMode(200);  // never uploads: the image is all there is, and stays
    m_textures.CreateTexture("kept", Texman::kBitmapTexture);
    const uint32_t kept = m_textures.LoadTexture("Art\\Bands.png", 0);
    EXPECT_EQ(m_textures.UploadAndFreeImage(false), 0u);
    EXPECT_TRUE(ilIsImage(kept));
}

// A picture the caller makes is shared by key as a file is by path: made once while any
// holder lives, drawn with its rows from the bottom up, and made afresh after the last
// holder has gone. Pixels that are not a whole picture make nothing.
TEST_F(TexmanGl, AMadePictureIsSharedByItsKeyAndMadeOnce)
{
    int made = 0;
    const auto bands = [&made] {
        ++made;
        TexturePixels pixels{2, 2, {}};
        // bottom row first
        for (const auto& colour : {TexmanBands::kBlue, TexmanBands::kBlue, TexmanBands::kRed, TexmanBands::kRed})
            pixels.rgba.insert(pixels.rgba.end(), {colour[0], colour[1], colour[2], 255});
        return pixels;
    };
    const auto make = [&](const char* key) {
        Loaded loaded{};
        loaded.id = m_textures.CreateTexture("made", Texman::kBitmapTexture);
        loaded.image = m_textures.MakeTexture(key, bands);
        loaded.glName = m_textures.UploadTexture(false);
        return loaded;
    };
    const Loaded first = make("<bands>");
    const Loaded second = make("<BANDS>");
    ASSERT_NE(first.glName, 0u);
    EXPECT_EQ(made, 1) << "the second holder shares the first one's picture";
    EXPECT_EQ(second.glName, first.glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    DrawFullWindow(first.glName);
    EXPECT_EQ(m_window.Pixel(32, 12), TexmanBands::kRed) << "the last row given at v = 1";
    EXPECT_EQ(m_window.Pixel(32, 36), TexmanBands::kBlue);

    m_textures.ReleaseTexture(first.id);
    m_textures.ReleaseTexture(second.id);
    EXPECT_FALSE(glIsTexture(first.glName));
    const Loaded again = make("<bands>");
    EXPECT_EQ(made, 2) << "nobody held it: made afresh";
    EXPECT_NE(again.image, 0u);

    m_textures.CreateTexture("broken", Texman::kBitmapTexture);
    EXPECT_EQ(m_textures.MakeTexture("<broken>", [] { return TexturePixels{2, 2, {1, 2, 3}}; }), 0u);
    EXPECT_EQ(m_textures.UploadTexture(false), 0u);
}

// An entry whose image was freed and whose texture was deleted holds nothing: a load of
// its path reads the file again instead of sharing the nothing.
TEST_F(TexmanGl, APathWhoseImageAndTextureAreGoneLoadsAfresh)
{
    const Loaded first = Load("Art\\Bands.png");
    m_textures.FreeImageById(first.id);
    m_textures.DeleteGLTexture(first.glName);
    const Loaded second = Load("Art\\Bands.png");
    EXPECT_NE(second.image, 0u);
    ASSERT_NE(second.glName, 0u);
    DrawFullWindow(second.glName);
    EXPECT_EQ(m_window.Pixel(32, 12), TexmanBands::kRed);
}

// A grey picture (fog, a font) is held in one channel for its greys instead of three,
// and draws the same; a coloured one keeps all of them. Both are opaque, and keep no
// alpha: drawing can tell from that that they cover what they are drawn over.
TEST_F(TexmanGl, AGreyPictureKeepsOneChannelAndDrawsTheSame)
{
    constexpr std::array<uint8_t, 3> kLight = {200, 200, 200}, kDark = {50, 50, 50};
    ASSERT_TRUE(WritePng((m_cwd.Folder().Path() / "Art/Grey.png").string(), TwoBands(4, 6, kLight, kDark)));
    struct Case {
        const char* path;
        std::array<uint8_t, 3> top, bottom;
        bool grey;
    };
    const Case cases[] = {{"Art\\Grey.png", kLight, kDark, true},
                          {"Art\\Bands.png", TexmanBands::kRed, TexmanBands::kBlue, false}};
    for (const Case& c : cases) {
        for (const bool mipmaps : {false, true}) {
            SCOPED_TRACE(std::string(c.path) + (mipmaps ? ", mipmapped" : ""));
            const Loaded loaded = Load(c.path, mipmaps);
            ASSERT_NE(loaded.glName, 0u);
            glBindTexture(GL_TEXTURE_2D, loaded.glName);
            GLint luminance = 0, red = 0, alpha = -1;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_LUMINANCE_SIZE, &luminance);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &red);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alpha);
            EXPECT_EQ(luminance > 0, c.grey);
            EXPECT_EQ(red > 0, !c.grey);
            EXPECT_EQ(alpha, 0);
            DrawFullWindow(loaded.glName);
            EXPECT_EQ(m_window.Pixel(32, 12), c.top);
            EXPECT_EQ(m_window.Pixel(32, 36), c.bottom);
            m_textures.ReleaseTexture(loaded.id);
        }
    }
}

// A white picture with alpha (a font's glyphs) keeps its alpha alone, and draws what white
// and alpha in two channels drew: tinted by the vertex colour, blended over the frame,
// filtered between clear and opaque texels, stretched one level or shrunk from mipmaps.
TEST_F(TexmanGl, AWhitePictureWithAlphaKeepsAlphaAloneAndDrawsTheSame)
{
    // Columns of clear, faint, half and opaque white, twice the window's width.
    constexpr int kWidth = 2 * GlTestWindow::kWidth, kHeight = 4;
    constexpr uint8_t kAlphas[] = {0, 0, 40, 128, 255, 255, 255, 90};
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            rgba.insert(rgba.end(), {0xFF, 0xFF, 0xFF, kAlphas[(x / 3) % std::size(kAlphas)]});
    ASSERT_TRUE(WriteRgbaPng((m_cwd.Folder().Path() / "Art/Glyphs.png").string(), kWidth, kHeight, rgba));

    struct Blending {
        Blending()
        {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glClearColor(0.1f, 0.5f, 0.7f, 1.0f);
            glColor4f(0.8f, 0.4f, 0.2f, 0.9f);
        }
        ~Blending()
        {
            glDisable(GL_BLEND);
            glClearColor(0, 0, 0, 1);
            glColor4f(1, 1, 1, 1);
        }
    } blending;
    for (const bool mipmaps : {false, true}) {
        SCOPED_TRACE(mipmaps ? "mipmapped" : "one level");
        const Loaded loaded = Load("Art\\Glyphs.png", mipmaps);
        ASSERT_NE(loaded.glName, 0u);
        glBindTexture(GL_TEXTURE_2D, loaded.glName);
        GLint alpha = 0, luminance = 0, red = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alpha);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_LUMINANCE_SIZE, &luminance);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &red);
        EXPECT_GT(alpha, 0);
        EXPECT_EQ(luminance + red, 0) << "the white is not kept";
        DrawFullWindow(loaded.glName);
        const std::vector<uint8_t> drawn = m_window.ReadFrameTopDown();

        // The same pixels held as white luminance and alpha, as they were uploaded before.
        GLuint twoChannels = 0;
        glGenTextures(1, &twoChannels);
        glBindTexture(GL_TEXTURE_2D, twoChannels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        if (mipmaps)
            gluBuild2DMipmaps(GL_TEXTURE_2D, GL_LUMINANCE8_ALPHA8, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                              rgba.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE8_ALPHA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rgba.data());
        DrawFullWindow(twoChannels);
        EXPECT_EQ(drawn, m_window.ReadFrameTopDown());
        EXPECT_NE(m_window.Pixel(0, 0), m_window.Pixel(GlTestWindow::kWidth / 2, 0)) << "nothing was drawn";
        glDeleteTextures(1, &twoChannels);
        m_textures.ReleaseTexture(loaded.id);
    }
}

TEST_F(TexmanGl, WhatCannotBeLoadedOrUploadedGivesZero)
{
    const Loaded missing = Load("Art\\Missing.png");
    EXPECT_EQ(missing.image, 0u);
    EXPECT_EQ(missing.glName, 0u);

    m_textures.SetDefaultMode(200);
    const Loaded otherMode = Load("Art\\Bands.png");
    EXPECT_NE(otherMode.image, 0u);
    EXPECT_EQ(otherMode.glName, 0u) << "only mode 201 uploads";
}

TEST_F(TexmanGl, ImageTypeCodesPickTheLoader)
{
    struct Case {
        int32_t type;
        bool loads;
    };
    const Case cases[] = {{16, true}, {1, false}, {0, true}, {25, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        m_textures.CreateTexture("typed", Texman::kBitmapTexture);
        EXPECT_EQ(m_textures.LoadTexture("Art\\Bands.png", c.type) != 0, c.loads);
        m_textures.ReleaseAll();
    }
}

}  // namespace
