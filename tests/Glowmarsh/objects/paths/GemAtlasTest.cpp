// The gem atlas: each picture in a cell of its own, found at its box, with copies of its
// edge pixels about it so that filtering at its edges reads what clamping read.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Glowmarsh/objects/tiles/GemAtlas.h"
#include "Torv/torvStatic/View/GlTestWindow.h"

namespace {

// A picture whose every pixel differs from the others, and from every other picture's.
TexturePixels Numbered(int width, int height, uint8_t picture)
{
    TexturePixels pixels{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.rgba.insert(pixels.rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), picture, 255});
    return pixels;
}

std::vector<uint8_t> PixelAt(const TexturePixels& picture, int x, int y)
{
    const auto at = picture.rgba.begin() + 4 * (static_cast<ptrdiff_t>(y) * picture.width + x);
    return {at, at + 4};
}

bool IsPowerOfTwo(int side)
{
    return side > 0 && (side & (side - 1)) == 0;
}

}  // namespace

TEST(GemAtlas, EveryPictureLiesInItsBoxWithCopiesOfItsEdgesAroundIt)
{
    const struct {
        const char* name;
        std::vector<GemAtlas::Size> sizes;
    } kSets[] = {
        {"the demo's: a 64 x 32 gem picture and two 32 x 32 shadows", {{64, 32}, {32, 32}, {32, 32}}},
        {"sides that are no powers of two, a single pixel among them", {{3, 5}, {1, 1}, {20, 7}}},
        {"a narrow picture before a wide one", {{4, 4}, {40, 2}}},
    };
    for (const auto& set : kSets) {
        SCOPED_TRACE(set.name);
        std::vector<TexturePixels> pictures;
        for (const GemAtlas::Size& size : set.sizes)
            pictures.push_back(Numbered(size.width, size.height, static_cast<uint8_t>(100 + pictures.size())));
        const TexturePixels atlas = GemAtlas::Compose(pictures);
        const GemAtlas::Layout layout = GemAtlas::LayOut(set.sizes);
        ASSERT_TRUE(atlas.IsWhole());
        EXPECT_EQ(atlas.width, layout.width);
        EXPECT_TRUE(IsPowerOfTwo(atlas.width) && IsPowerOfTwo(atlas.height)) << "mipmaps keep every pixel";

        for (size_t i = 0; i < pictures.size(); ++i) {
            const TexturePixels& picture = pictures[i];
            const GemAtlas::Place& place = layout.places[i];
            // The box's corners are the picture's outer corners.
            EXPECT_FLOAT_EQ(place.box.U(0.0f) * static_cast<float>(atlas.width), static_cast<float>(place.x));
            EXPECT_FLOAT_EQ(place.box.V(1.0f) * static_cast<float>(atlas.height),
                            static_cast<float>(place.y + picture.height));
            EXPECT_FLOAT_EQ(place.box.U(7.0f), place.box.U(1.0f)) << "coordinates past the picture are held to it";
            // Room for half the picture on every side, within the atlas.
            EXPECT_GE(place.x - place.cellX, picture.width / 2);
            EXPECT_GE(place.cellX + place.cellWidth - (place.x + picture.width), picture.width / 2);
            EXPECT_GE(place.y, picture.height / 2);
            EXPECT_LE(place.cellX + place.cellWidth, atlas.width);
            EXPECT_LE(place.cellHeight, atlas.height);
            for (int y = 0; y < place.cellHeight; ++y)
                for (int x = place.cellX; x < place.cellX + place.cellWidth; ++x) {
                    const int fromX = std::clamp(x - place.x, 0, picture.width - 1);
                    const int fromY = std::clamp(y - place.y, 0, picture.height - 1);
                    ASSERT_EQ(PixelAt(atlas, x, y), PixelAt(picture, fromX, fromY))
                        << "picture " << i << " at atlas pixel " << x << ", " << y;
                }
        }
    }
}

// The texture manager keeps a grey picture in one channel (and alpha) and a white one
// with alpha in alpha alone: read back, each gives the colours it draws with, modulated,
// and no texture gives white.
TEST(GemAtlas, ReadsEachTextureAsItDraws)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no display for a GL context";
    gl.Reset();
    const struct {
        const char* what;
        GLint format;
        GLenum given;
        std::vector<uint8_t> pixel;  // as given
        std::vector<uint8_t> read;   // as read back
    } kCases[] = {
        {"grey with alpha", GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, {90, 200}, {90, 90, 90, 200}},
        {"grey", GL_LUMINANCE8, GL_LUMINANCE, {70}, {70, 70, 70, 255}},
        {"alpha alone", GL_ALPHA8, GL_ALPHA, {40}, {255, 255, 255, 40}},
        {"colour", GL_RGB8, GL_RGB, {10, 20, 30}, {10, 20, 30, 255}},
    };
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const auto& c : kCases) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, c.format, 1, 1, 0, c.given, GL_UNSIGNED_BYTE, c.pixel.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        const std::vector<TexturePixels> read = GemAtlas::Read(std::vector<uint32_t>{name, 0});
        EXPECT_EQ(read[0].rgba, c.read) << c.what;
        EXPECT_EQ(read[1].rgba, (std::vector<uint8_t>{255, 255, 255, 255})) << "no texture";
        glDeleteTextures(1, &name);
    }
}
