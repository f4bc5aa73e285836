/*
 * Creates one texture entry, fills it from a file or a generator, uploads it and keeps its handles
 * until Release. A second Load or Make without a Release between would overwrite the id still
 * held. The fill and upload calls take no id, so they must directly follow CreateTexture.
 */
#include "Glowmarsh/objects/piece/PieceTexture.h"

#include "torvStatic/EngineServices.h"
#include "torvStatic/Textures/Texman.h"

void PieceTexture::Load(const EngineServices& services, std::string_view name, std::string_view path, bool mipmaps)
{
    m_id = services.textures.CreateTexture(name, Texman::kBitmapTexture);
    if (m_id == 0)
        return;
    m_image = services.textures.LoadTexture(path, 0);
    m_glName = services.textures.UploadTexture(mipmaps);
}

void PieceTexture::Make(const EngineServices& services, std::string_view name, std::string_view key,
                        const std::function<TexturePixels()>& make, bool mipmaps)
{
    m_id = services.textures.CreateTexture(name, Texman::kBitmapTexture);
    if (m_id == 0)
        return;
    services.textures.MakeTexture(key, make);
    // Nothing reads a made picture again: OpenGL's copy is all it needs, and the
    // piece keeps no image handle for it.
    m_glName = services.textures.UploadAndFreeImage(mipmaps);
}

void PieceTexture::Release(const EngineServices& services)
{
    if (m_id == 0)
        return;
    services.textures.DeleteGLTexture(m_glName);
    services.textures.ReleaseTexture(m_id);
    // With the id back at 0, a second Release returns early.
    m_id = 0;
    m_image = 0;
    m_glName = 0;
}
