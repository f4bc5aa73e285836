/*
 * Reads textures back from OpenGL and packs them into one picture. LayOut works from sizes alone,
 * and Compose calls it on its own pictures' sizes, so a layout made from SizesOf matches the
 * picture made from Read when both get the same names in the same order. Those two need a current
 * OpenGL context; LayOut, Compose and KeyFor do not touch OpenGL.
 */
#include "Glowmarsh/objects/tiles/GemAtlas.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// Gives 8 for both 5 and 8, and 1 for anything below 2.
int PowerOfTwoAtLeast(int size)
{
    int power = 1;
    while (power < size)
        power *= 2;
    return power;
}

// How the bound texture's channels sample, by the format it keeps its pixels in (see
// the texture manager's upload, which keeps a grey or a white picture in fewer channels).
enum class Channels { Colour, Grey, Alpha };

// Asks about level 0 of whatever is bound to GL_TEXTURE_2D, so the caller binds first. The
// starting value makes a query that writes nothing count as Colour.
Channels BoundSampledAs()
{
    GLint format = GL_RGBA;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    switch (format) {
    case GL_LUMINANCE:
    case GL_LUMINANCE8:
    case GL_LUMINANCE_ALPHA:
    case GL_LUMINANCE8_ALPHA8:
        return Channels::Grey;
    case GL_ALPHA:
    case GL_ALPHA8:
        return Channels::Alpha;
    default:
        return Channels::Colour;
    }
}

GemAtlas::Size SizeOf(uint32_t glName)
{
    if (glName == 0 || !glIsTexture(glName))
        return {};
    // The size can only be asked of the bound texture, so the caller's binding is remembered and
    // put back.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, glName);
    GemAtlas::Size size;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.height);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    // A level without a picture reports zero and is turned into the default 1 by 1, so callers can
    // rely on sides of at least one.
    return size.width > 0 && size.height > 0 ? size : GemAtlas::Size{};
}

TexturePixels ReadTexture(uint32_t glName)
{
    // An unusable name gets size 1 by 1 here, so the early return below hands back one white
    // pixel.
    const GemAtlas::Size size = SizeOf(glName);
    const size_t pixels = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
    // White where nothing could be read: a texture without a picture draws untextured.
    TexturePixels picture{size.width, size.height, std::vector<uint8_t>(pixels * 4, 255)};
    if (glName == 0 || !glIsTexture(glName))
        return picture;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, glName);
    // Rows must come back without padding to fit the buffers below: at an alignment of 4, an alpha
    // picture 3 wide would take 4 bytes a row and run past its vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    switch (BoundSampledAs()) {
    case Channels::Grey: {
        // Read as red, green and blue, a grey picture's grey would come back as red alone.
        std::vector<uint8_t> greys(pixels * 2);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, greys.data());
        // Two bytes become four: grey 200 with alpha 128 turns into 200, 200, 200, 128.
        for (size_t i = 0; i < pixels; ++i) {
            std::fill_n(picture.rgba.begin() + static_cast<ptrdiff_t>(4 * i), 3, greys[2 * i]);
            picture.rgba[4 * i + 3] = greys[2 * i + 1];
        }
        break;
    }
    case Channels::Alpha: {
        // Drawn modulated, an alpha picture leaves the colour as it is: white with its alpha.
        std::vector<uint8_t> alphas(pixels);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alphas.data());
        for (size_t i = 0; i < pixels; ++i)
            picture.rgba[4 * i + 3] = alphas[i];
        break;
    }
    case Channels::Colour:
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
        break;
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return picture;
}

}  // namespace

float GemAtlas::Box::U(float across) const
{
    // Held to the box because a coordinate beyond it would sample the border or a neighbour's
    // cell. With u 0.25 and width 0.5, across 0.5 gives 0.5 and across 1.5 stops at 0.75.
    return u + std::clamp(across, 0.0f, 1.0f) * width;
}

float GemAtlas::Box::V(float up) const
{
    return v + std::clamp(up, 0.0f, 1.0f) * height;
}

GemAtlas::Layout GemAtlas::LayOut(std::span<const Size> pictures)
{
    Layout layout;
    layout.places.resize(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        // A picture 48 wide asks for 96 and gets a cell of 128; one 64 wide gets exactly 128.
        layout.places[i].cellWidth = PowerOfTwoAtLeast(2 * std::max(pictures[i].width, 1));
        layout.places[i].cellHeight = PowerOfTwoAtLeast(2 * std::max(pictures[i].height, 1));
    }
    // Widest first: each cell then starts at a multiple of its own width.
    std::vector<Place*> order;
    // The pointers stay valid because places already has its final size. Sorting them instead of
    // the places keeps the places in the order given.
    for (Place& place : layout.places)
        order.push_back(&place);
    std::stable_sort(order.begin(), order.end(),
                     [](const Place* a, const Place* b) { return a->cellWidth > b->cellWidth; });
    int cellX = 0;
    for (Place* place : order) {
        // Cells of 32, 128 and 64 are placed as 128 at 0, 64 at 128 and 32 at 192; their end at
        // 224 makes the atlas 256 wide.
        place->cellX = cellX;
        cellX += place->cellWidth;
        layout.height = std::max(layout.height, place->cellHeight);
    }
    layout.width = PowerOfTwoAtLeast(cellX);
    // With no pictures the atlas is still 1 by 1, which keeps the divisions below off zero.
    layout.height = std::max(layout.height, 1);
    const float width = static_cast<float>(layout.width), height = static_cast<float>(layout.height);
    for (size_t i = 0; i < pictures.size(); ++i) {
        Place& place = layout.places[i];
        // A picture 48 wide in a cell of 128 has 40 pixels of border on each side. An odd
        // remainder rounds down, so a single pixel in a cell of 2 sits at offset 0.
        place.x = place.cellX + (place.cellWidth - pictures[i].width) / 2;
        place.y = (place.cellHeight - pictures[i].height) / 2;
        place.box = {static_cast<float>(place.x) / width, static_cast<float>(place.y) / height,
                     static_cast<float>(pictures[i].width) / width, static_cast<float>(pictures[i].height) / height};
    }
    return layout;
}

TexturePixels GemAtlas::Compose(std::span<const TexturePixels> pictures)
{
    std::vector<Size> sizes;
    for (const TexturePixels& picture : pictures)
        sizes.push_back({picture.width, picture.height});
    const Layout layout = LayOut(sizes);
    TexturePixels atlas{layout.width, layout.height,
                        std::vector<uint8_t>(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height) * 4)};
    for (size_t i = 0; i < pictures.size(); ++i) {
        const TexturePixels& picture = pictures[i];
        const Place& place = layout.places[i];
        // A picture skipped here still owns its cell, which stays all zeros, so the other pictures
        // keep their places.
        if (!picture.IsWhole())
            continue;
        // Every pixel of the cell a copy of the picture's nearest one.
        for (int y = 0; y < place.cellHeight; ++y) {
            // Clamping makes the border: for 48 pixels starting at 40, positions 0 to 39 read
            // pixel 0 and positions 88 to 127 read pixel 47.
            const int fromY = std::clamp(y - place.y, 0, picture.height - 1);
            for (int x = place.cellX; x < place.cellX + place.cellWidth; ++x) {
                const int fromX = std::clamp(x - place.x, 0, picture.width - 1);
                const auto from = picture.rgba.begin() + 4 * (static_cast<ptrdiff_t>(fromY) * picture.width + fromX);
                std::copy(from, from + 4, atlas.rgba.begin() + 4 * (static_cast<ptrdiff_t>(y) * layout.width + x));
            }
        }
    }
    return atlas;
}

std::vector<GemAtlas::Size> GemAtlas::SizesOf(std::span<const uint32_t> glNames)
{
    std::vector<Size> sizes;
    // Unreadable names still add an entry, so index i always belongs to name i.
    for (const uint32_t glName : glNames)
        sizes.push_back(SizeOf(glName));
    return sizes;
}

std::vector<TexturePixels> GemAtlas::Read(std::span<const uint32_t> glNames)
{
    std::vector<TexturePixels> pictures;
    for (const uint32_t glName : glNames)
        pictures.push_back(ReadTexture(glName));
    return pictures;
}

std::string GemAtlas::KeyFor(std::span<const uint32_t> glNames)
{
    // Not a file name: no file's path begins with '<'.
    std::string key = "<gem atlas";
    // Names 3 and 7 give "<gem atlas 3 7>". Order counts, as it does in the layout, and the space
    // keeps 1, 23 apart from 12, 3.
    for (const uint32_t name : glNames)
        key += ' ' + std::to_string(name);
    return key + '>';
}
