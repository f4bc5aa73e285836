#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct TexturePixels;

// One texture of the Texman: an image (DevIL handle) and the OpenGL texture made from
// it. The plain texture (kind 1001) is a bare TextureBase that loads nothing; the
// BitmapTexture does the real work. Texman shares one image and one OpenGL texture
// between textures loaded from the same file, so it sets the handles from outside.
class TextureBase {
public:
    static constexpr int32_t kUploadMode = 201;  // the only mode that uploads
    static constexpr int32_t kNoSlot = -1;

    explicit TextureBase(std::string_view name);
    virtual ~TextureBase() = default;
    TextureBase(const TextureBase&) = delete;
    TextureBase& operator=(const TextureBase&) = delete;

    virtual uint32_t Load(std::string_view path, int32_t imageType);  // -> image handle
    virtual uint32_t Make(const TexturePixels& pixels);                // -> image handle
    virtual bool Save(std::string_view path, int32_t imageType);
    virtual uint32_t Upload(bool mipmaps);  // -> OpenGL name
    virtual void DeleteGLTexture();
    virtual void FreeImage();
    virtual void Release();  // OpenGL texture and image both go

    const std::string& Name() const { return m_name; }
    const std::string& LoadedPath() const { return m_loadedPath; }
    void SetLoadedPath(std::string_view path) { m_loadedPath = path; }
    int32_t RefSlot() const { return m_refSlot; }
    void SetRefSlot(int32_t slot) { m_refSlot = slot; }
    uint32_t ImageHandle() const { return m_image; }
    uint32_t GlName() const { return m_glName; }
    int32_t Mode() const { return m_mode; }
    void SetMode(int32_t mode) { m_mode = mode; }

    // Takes the image, OpenGL texture and reference slot of another texture.
    void ShareFrom(const TextureBase& other);
    // For handles given back through another texture of the same image.
    void SetGlName(uint32_t glName) { m_glName = glName; }
    void ForgetImage() { m_image = 0; }
    void ForgetGlName() { m_glName = 0; }

protected:
    std::string m_name;
    std::string m_loadedPath;  // the key of image sharing (a made picture's key)
    int32_t m_refSlot = kNoSlot;
    uint32_t m_image = 0;
    uint32_t m_glName = 0;
    int32_t m_mode = kUploadMode;
};
