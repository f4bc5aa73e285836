#pragma once
#include "torvStatic/Textures/TextureBase.h"

class TextureImporter;
class TextureExporter;

// A texture loaded from an image file through the manager's importer and uploaded to
// OpenGL by our own code (the rows turned so that v = 0 is the image's bottom row).
// Importer and exporter are borrowed from the Texman that made the texture.
class BitmapTexture final : public TextureBase {
public:
    BitmapTexture(std::string_view name, const TextureImporter* importer, const TextureExporter* exporter);

    uint32_t Load(std::string_view path, int32_t imageType) override;
    uint32_t Make(const TexturePixels& pixels) override;
    bool Save(std::string_view path, int32_t imageType) override;
    uint32_t Upload(bool mipmaps) override;
    void DeleteGLTexture() override;
    void FreeImage() override;
    void Release() override;

private:
    const TextureImporter* m_importer;
    const TextureExporter* m_exporter;
};
