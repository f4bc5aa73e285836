#include "torvStatic/Movie/tfPictureAtlas.h"

#include "torvStatic/Movie/tfAnimKeyFrame.h"
#include "torvStatic/Movie/tfAnimation.h"
#include "torvStatic/Movie/tfMovie.h"
#include "torvStatic/Movie/tfProgress.h"
#include "torvStatic/View/GlSwitches.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <map>

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

namespace {

// The elements that fill with one picture, and whether the atlas may hold it.
struct Picture {
    std::vector<tfShape*> elements;
    tfPictureAtlas::Size size;
    bool fits = true;
};

bool Inside01(float value)
{
    return value >= 0.0f && value <= 1.0f;
}

// Coordinates outside the picture read its clamped edge in a texture of its own, and
// a neighbour's pixels in the atlas.
bool FillsInsidePicture(const tfShape& element)
{
    for (int corner = 0; corner < 4; ++corner)
        if (!Inside01(element.U(corner) + element.UOffset()) || !Inside01(element.V(corner) + element.VOffset()))
            return false;
    return true;
}

// Visits the elements of the animation and of the animations inside it.
template <typename Visit>
void ForEachElement(tfShape& shape, const Visit& visit)
{
    if (tfAnimation* animation = shape.AsAnimation()) {
        for (const auto& keyFrame : animation->KeyFrames())
            for (const auto& element : keyFrame->Elements())
                ForEachElement(*element, visit);
        return;
    }
    // A progress bar draws through a rectangle of its own.
    if (const tfProgress* progress = shape.AsProgress(); progress && progress->Bar())
        visit(*progress->Bar());
    visit(shape);
}

// Every textured rectangle that draws the picture it loaded (one game code put on it
// stays the game's).
void CollectElements(tfShape& root, std::map<uint32_t, Picture>& pictures)
{
    ForEachElement(root, [&pictures](tfShape& shape) {
        if (!shape.CanDrawFromAtlas() || !shape.DrawsOwnPicture())
            return;
        Picture& picture = pictures[shape.GlTexture()];
        picture.elements.push_back(&shape);
        picture.fits = picture.fits && FillsInsidePicture(shape);
    });
}

int AnythingButAPowerOfTwo(int side)
{
    return side > 0 && (side & (side - 1)) == 0 ? side + 1 : side;
}

GLint LevelParameter(GLenum name)
{
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

GLint TextureParameter(GLenum name)
{
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// The size of the bound texture when the atlas draws it alike: RGBA (the atlas's own
// format) or RGB (an opaque picture, whose alpha of one the atlas holds), filtered
// linearly both ways without mipmaps. Width 0 otherwise.
tfPictureAtlas::Size SizeWhenAtlasDrawsAlike()
{
    const GLint format = LevelParameter(GL_TEXTURE_INTERNAL_FORMAT);
    const bool rgba = format == GL_RGBA || format == GL_RGBA8 || format == GL_RGB || format == GL_RGB8;
    const bool linear =
        TextureParameter(GL_TEXTURE_MIN_FILTER) == GL_LINEAR && TextureParameter(GL_TEXTURE_MAG_FILTER) == GL_LINEAR;
    if (!rgba || !linear)
        return {};
    return {LevelParameter(GL_TEXTURE_WIDTH), LevelParameter(GL_TEXTURE_HEIGHT)};
}

}  // namespace

tfPictureAtlas::~tfPictureAtlas()
{
    if (m_glName != 0 && glIsTexture(m_glName)) {
        const GLuint name = m_glName;
        glDeleteTextures(1, &name);
        GlSwitches::NoteTextureDeleted(name);
    }
}

tfPictureAtlas::Layout tfPictureAtlas::LayOut(std::span<const Size> pictures, int maxSide)
{
    constexpr int kPadding = 2 * kBorder;
    Layout layout;
    layout.places.resize(pictures.size());
    std::vector<size_t> order;
    double area = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int width = pictures[i].width + kPadding, height = pictures[i].height + kPadding;
        if (pictures[i].width <= 0 || pictures[i].height <= 0 || width > maxSide || height > maxSide)
            continue;
        order.push_back(i);
        layout.width = std::max(layout.width, width);
        area += static_cast<double>(width) * height;
    }
    // About square, so that a row of small pictures beside a wide one is not lost.
    layout.width = std::min(maxSide, std::max(layout.width, static_cast<int>(std::ceil(std::sqrt(area)))));
    std::stable_sort(order.begin(), order.end(), [&pictures](size_t a, size_t b) {
        return pictures[a].height != pictures[b].height ? pictures[a].height > pictures[b].height
                                                        : pictures[a].width > pictures[b].width;
    });

    struct Shelf {
        int y, height, used;
    };
    std::vector<Shelf> shelves;
    for (const size_t i : order) {
        const int width = pictures[i].width + kPadding, height = pictures[i].height + kPadding;
        auto shelf = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) {
            return height <= s.height && s.used + width <= layout.width;
        });
        if (shelf == shelves.end()) {
            if (layout.height + height > maxSide)
                continue;
            shelves.push_back({layout.height, height, 0});
            layout.height += height;
            shelf = shelves.end() - 1;
        }
        layout.places[i] = {shelf->used + kBorder, shelf->y + kBorder, true};
        shelf->used += width;
    }
    return layout;
}

// The picture in one piece, then its border's rows and columns from its own pixels: the
// atlas's pixels are only ever in the driver. A buffer of the whole atlas's size, freed,
// would make the C library keep every later allocation up to that size (decoded
// pictures among them) in its heap instead of giving it back.
void tfPictureAtlas::SendWithBorder(std::span<const uint8_t> picture, Size size, Place place)
{
    const auto rowOf = [&](int row) { return picture.data() + static_cast<size_t>(row) * size.width * 4; };
    glTexSubImage2D(GL_TEXTURE_2D, 0, place.x, place.y, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    picture.data());
    for (int b = 1; b <= kBorder; ++b) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, place.x, place.y - b, size.width, 1, GL_RGBA, GL_UNSIGNED_BYTE, rowOf(0));
        glTexSubImage2D(GL_TEXTURE_2D, 0, place.x, place.y + size.height - 1 + b, size.width, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, rowOf(size.height - 1));
    }
    // The side columns take the corners with them: the edge rows' end pixels.
    std::vector<uint8_t> column(static_cast<size_t>(size.height + 2 * kBorder) * 4);
    for (const int edge : {0, size.width - 1}) {
        for (int row = -kBorder; row < size.height + kBorder; ++row)
            std::copy_n(rowOf(std::clamp(row, 0, size.height - 1)) + static_cast<size_t>(edge) * 4, 4,
                        column.begin() + static_cast<std::ptrdiff_t>(row + kBorder) * 4);
        for (int b = 1; b <= kBorder; ++b)
            glTexSubImage2D(GL_TEXTURE_2D, 0, place.x + (edge == 0 ? -b : edge + b), place.y - kBorder, 1,
                            size.height + 2 * kBorder, GL_RGBA, GL_UNSIGNED_BYTE, column.data());
    }
}

bool tfPictureAtlas::Pack(std::span<tfMovie* const> movies, Texman& textures)
{
    std::map<uint32_t, Picture> pictures;
    for (tfMovie* movie : movies)
        if (movie && movie->Root())
            CollectElements(*movie->Root(), pictures);

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    std::vector<Size> sizes;
    for (auto& [glName, picture] : pictures) {
        glBindTexture(GL_TEXTURE_2D, glName);
        if (picture.fits)
            picture.size = SizeWhenAtlasDrawsAlike();
        sizes.push_back(picture.fits ? picture.size : Size{});
    }
    sizes.push_back({kWhiteSide, kWhiteSide});
    Layout layout = LayOut(sizes);
    if (std::none_of(layout.places.begin(), layout.places.end(), [](const Place& place) { return place.placed; })) {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
        return false;
    }
    // The driver builds its shaders for a texture whose sides are powers of two apart
    // from those for other sizes: every shared texture is kept of the other kind, as
    // most come out, so that all movies draw with the same few shaders.
    layout.width = AnythingButAPowerOfTwo(layout.width);
    layout.height = AnythingButAPowerOfTwo(layout.height);

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // The space between pictures is never sampled: their borders hold every read.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, layout.width, layout.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    m_glName = name;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    const float atlasWidth = static_cast<float>(layout.width), atlasHeight = static_cast<float>(layout.height);
    std::vector<uint8_t> pixels;
    size_t index = 0;
    for (const auto& [glName, picture] : pictures) {
        const Place& place = layout.places[index++];
        if (!place.placed)
            continue;
        pixels.resize(static_cast<size_t>(picture.size.width) * static_cast<size_t>(picture.size.height) * 4);
        glBindTexture(GL_TEXTURE_2D, glName);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindTexture(GL_TEXTURE_2D, name);
        SendWithBorder(pixels, picture.size, place);
        // Each picture's own texture goes as soon as the atlas holds it.
        const tfShape::PictureBox box{name, static_cast<float>(place.x) / atlasWidth,
                                      static_cast<float>(place.y) / atlasHeight,
                                      static_cast<float>(picture.size.width) / atlasWidth,
                                      static_cast<float>(picture.size.height) / atlasHeight};
        for (tfShape* element : picture.elements)
            element->MoveToSharedPicture(box, textures);
    }
    if (const Place& white = layout.places.back(); white.placed) {
        const std::vector<uint8_t> whitePixels(static_cast<size_t>(kWhiteSide) * kWhiteSide * 4, 255);
        SendWithBorder(whitePixels, {kWhiteSide, kWhiteSide}, white);
        const tfShape::WhiteTexel texel{name, (static_cast<float>(white.x) + kWhiteSide / 2.0f) / atlasWidth,
                                        (static_cast<float>(white.y) + kWhiteSide / 2.0f) / atlasHeight};
        for (tfMovie* movie : movies)
            if (movie && movie->Root())
                ForEachElement(*movie->Root(), [&texel](tfShape& shape) { shape.DrawSolidFrom(texel); });
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    m_movies.assign(movies.begin(), movies.end());
    return true;
}

bool tfPictureAtlas::Serves(const tfMovie* movie) const
{
    return std::find(m_movies.begin(), m_movies.end(), movie) != m_movies.end();
}

void tfPictureAtlas::Forget(const tfMovie* movie)
{
    std::erase(m_movies, movie);
}
