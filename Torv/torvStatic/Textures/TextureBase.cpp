#include "torvStatic/Textures/TextureBase.h"

#include "Platform/MessageBox.h"

TextureBase::TextureBase(std::string_view name) : m_name(name) {}

uint32_t TextureBase::Load(std::string_view, int32_t)
{
    return 0;
}

uint32_t TextureBase::Make(const TexturePixels&)
{
    return 0;
}

bool TextureBase::Save(std::string_view, int32_t)
{
    return false;
}

uint32_t TextureBase::Upload(bool)
{
    return 0;
}

void TextureBase::DeleteGLTexture() {}

void TextureBase::FreeImage() {}

void TextureBase::Release()
{
    // A plain texture never holds anything, so releasing one means a caller mixed up kinds.
    MessageBox::Show("", "MM", MessageBox::Icon::None);
}

void TextureBase::ShareFrom(const TextureBase& other)
{
    m_image = other.m_image;
    m_glName = other.m_glName;
    m_refSlot = other.m_refSlot;
}
