#include "torvStatic/Textures/BitmapTexture.h"

#include "torvStatic/Runtime/CriticalError.h"
#include "torvStatic/Textures/TextureExporter.h"
#include "torvStatic/Textures/TextureImporter.h"
#include "torvStatic/View/GlSwitches.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <IL/il.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The bound DevIL image as RGBA rows from the bottom row up, the order OpenGL takes
// them in. DevIL keeps each image in the orientation its file had.
bool BoundImageBottomUp(std::vector<uint8_t>& pixels, int& width, int& height)
{
    width = ilGetInteger(IL_IMAGE_WIDTH);
    height = ilGetInteger(IL_IMAGE_HEIGHT);
    if (width <= 0 || height <= 0)
        return false;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    pixels.assign(rowBytes * static_cast<size_t>(height), 0);
    if (!ilCopyPixels(0, 0, 0, static_cast<ILuint>(width), static_cast<ILuint>(height), 1, IL_RGBA,
                      IL_UNSIGNED_BYTE, pixels.data()))
        return false;
    if (ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_UPPER_LEFT) {
        for (size_t top = 0, bottom = static_cast<size_t>(height) - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                             pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                             pixels.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    }
    return true;
}

// The internal format that holds the pixels exactly in the fewest bytes: a grey picture
// (red, green and blue alike in every pixel, as fog is) keeps one channel for them and
// samples as the same (L, L, L, A). An opaque picture drops alpha, which samples as one
// all the same, and so tells whoever draws it that it covers what lies under it (see
// MeshData::TextureRecord::opaque). A white one with alpha (a font's glyphs, white to the
// last transparent pixel) keeps alpha alone: the game draws every texture with
// GL_MODULATE, where an alpha texture leaves the fragment's colour as it is and white
// multiplies it by one, so the pixels drawn are the same.
GLint FewestChannels(const std::vector<uint8_t>& rgba)
{
    bool grey = true, white = true, opaque = true;
    for (size_t pixel = 0; pixel + 3 < rgba.size() && (grey || opaque); pixel += 4) {
        grey = grey && rgba[pixel] == rgba[pixel + 1] && rgba[pixel] == rgba[pixel + 2];
        white = white && grey && rgba[pixel] == 0xFF;
        opaque = opaque && rgba[pixel + 3] == 0xFF;
    }
    if (!grey)
        return opaque ? GL_RGB8 : GL_RGBA;
    if (opaque)
        return GL_LUMINANCE8;
    return white ? GL_ALPHA8 : GL_LUMINANCE8_ALPHA8;
}

GLuint UploadBoundImage(bool mipmaps)
{
    // With no GL context current (a headless run) nothing can be uploaded, and GLU's
    // mipmap builder would crash reading the missing version string.
    if (glGetString(GL_VERSION) == nullptr)
        return 0;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    if (!BoundImageBottomUp(pixels, width, height))
        return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    GlSwitches::NoteTextureBound(name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint format = FewestChannels(pixels);
    if (mipmaps) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gluBuild2DMipmaps(GL_TEXTURE_2D, format, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    } else {
        // Without mipmaps the texture is only complete with a non-mipmap filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    return name;
}

}  // namespace

BitmapTexture::BitmapTexture(std::string_view name, const TextureImporter* importer,
                             const TextureExporter* exporter)
    : TextureBase(name), m_importer(importer), m_exporter(exporter)
{
}

uint32_t BitmapTexture::Load(std::string_view path, int32_t imageType)
{
    if (!m_importer) {
        ReportCriticalError(0.0, 1, 2, 20, "BitmapTexture", "Load",
                            "Texture importer has not been set, while trying to load Bitmap texture");
        return 0;
    }
    FreeImage();  // a texture loaded twice gives back its first image
    m_image = m_importer->LoadImage(path, imageType);
    return m_image;
}

uint32_t BitmapTexture::Make(const TexturePixels& pixels)
{
    FreeImage();
    m_image = m_importer ? m_importer->MakeImage(pixels) : 0;
    return m_image;
}

bool BitmapTexture::Save(std::string_view path, int32_t imageType)
{
    if (!m_exporter) {
        const std::string message =
            "Texture Exporter has not been set, while trying to save Bitmap texture: " + std::string(path);
        ReportCriticalError(0.0, 2, 2, 20, "BitmapTexture", "Save", message);
        return false;
    }
    return m_exporter->SaveImage(m_image, path, imageType);
}

uint32_t BitmapTexture::Upload(bool mipmaps)
{
    if (m_glName == 0 && m_image != 0 && m_mode == kUploadMode) {
        ilBindImage(m_image);
        m_glName = UploadBoundImage(mipmaps);
    }
    return m_glName;
}

void BitmapTexture::DeleteGLTexture()
{
    // The name is forgotten once deleted: OpenGL hands freed names out again, and a
    // second delete would then hit someone else's texture.
    if (m_glName != 0 && glIsTexture(m_glName)) {
        const GLuint name = m_glName;
        glDeleteTextures(1, &name);
        GlSwitches::NoteTextureDeleted(name);
    }
    m_glName = 0;
}

void BitmapTexture::FreeImage()
{
    if (m_image != 0) {
        const ILuint image = m_image;
        ilDeleteImages(1, &image);
    }
    m_image = 0;
}

void BitmapTexture::Release()
{
    DeleteGLTexture();
    FreeImage();
}
