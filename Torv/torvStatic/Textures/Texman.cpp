/*
 * Keeps the texture entries and shares pictures between them through reference slots.
 * CreateTexture sets the current texture, and loading and uploading then act on that one alone. A
 * load either joins the slot of an entry that already holds the same picture or takes a fresh slot
 * with a count of one. Since sharing entries each carry a copy of the same image handle and OpenGL
 * name, whatever creates or deletes one of these must update the whole slot.
 */
#include "torvStatic/Textures/Texman.h"

#include "Platform/MessageBox.h"
#include "Base/AsciiCase.h"
#include "torvStatic/Textures/BitmapTexture.h"
#include "torvStatic/Textures/TextureBase.h"

#include <algorithm>
#include <new>

Texman::Texman() = default;
Texman::~Texman() = default;

int32_t Texman::CreateTexture(std::string_view name, int32_t kind)
{
    std::unique_ptr<TextureBase> texture;
    if (kind == kPlainTexture) {
        texture.reset(new (std::nothrow) TextureBase(name));
    } else if (kind == kBitmapTexture) {
        texture.reset(new (std::nothrow) BitmapTexture(name, &m_importer, &m_exporter));
        // The default is read once, at creation, so changing it later doesn't affect existing
        // bitmap textures.
        if (texture)
            texture->SetMode(m_defaultMode);
    } else {
        return 0;
    }
    if (!texture) {
        MessageBox::Show("", "Out of Memory in Texman::CreateTexture()", MessageBox::Icon::Error);
        return 0;
    }
    // The raw pointer stays valid when the entry vector grows, because only the owning pointers
    // move, not the texture objects.
    m_current = texture.get();
    m_entries.push_back(Entry{kind, ++m_idCounter, std::string(name), std::move(texture)});
    return m_idCounter;
}

uint32_t Texman::LoadTexture(std::string_view path, int32_t imageType)
{
    return TakeImage(path, [&](TextureBase& texture) { return texture.Load(path, imageType); });
}

uint32_t Texman::MakeTexture(std::string_view key, const std::function<TexturePixels()>& make)
{
    return TakeImage(key, [&](TextureBase& texture) { return texture.Make(make()); });
}

uint32_t Texman::TakeImage(std::string_view key, const std::function<uint32_t(TextureBase&)>& take)
{
    if (m_entries.empty() || !m_current)
        return 0;
    // The drop comes before the search, so reloading the same path with no other sharer releases
    // the picture and loads it afresh.
    if (m_current->RefSlot() != TextureBase::kNoSlot)
        DropReference(*m_current);  // loaded a second time: the first image is given up

    const TextureBase* match = LastLoadedFrom(key);
    m_current->SetLoadedPath(key);
    if (match) {
        m_current->ShareFrom(*match);
        // Two textures from one path give a count of 2; the first release lowers it to 1 and the
        // second frees the picture.
        ++m_refCounts[static_cast<size_t>(match->RefSlot())];
        return m_current->ImageHandle();
    }
    const uint32_t image = take(*m_current);
    // A slot is taken even when the load gave 0. Such an entry holds no picture, so LastLoadedFrom
    // passes over it, and its release frees the slot again.
    m_current->SetRefSlot(TakeFreeSlot());
    return image;
}

uint32_t Texman::UploadTexture(bool mipmaps)
{
    if (!m_current)
        return 0;
    if (m_current->GlName() != 0)
        return m_current->GlName();
    const uint32_t glName = m_current->Upload(mipmaps);
    // After this, uploading any other texture of the slot returns at the check above instead of
    // making a second OpenGL texture.
    if (glName != 0)
        ShareGlName(m_current->RefSlot(), glName);
    return glName;
}

uint32_t Texman::UploadAndFreeImage(bool mipmaps)
{
    const uint32_t glName = UploadTexture(mipmaps);
    if (glName != 0 && m_current) {
        m_current->FreeImage();
        // The sharers hold the handle just deleted and must drop it, or a later release would
        // delete that number again.
        ForgetImageOfSlot(m_current->RefSlot());
    }
    return glName;
}

void Texman::ReleaseTexture(int32_t id)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    if (found == m_entries.end())
        return;
    DropReference(*found->texture);
    // Cleared before the erase, which destroys the object m_current points to.
    if (found->texture.get() == m_current)
        m_current = nullptr;
    m_entries.erase(found);
}

void Texman::ReleaseAll()
{
    while (!m_entries.empty())
        ReleaseTexture(m_entries.front().id);
}

void Texman::DeleteGLTexture(uint32_t glName)
{
    if (glName == 0)
        return;
    for (Entry& entry : m_entries) {
        TextureBase& texture = *entry.texture;
        if (texture.GlName() != glName)
            continue;
        const int32_t slot = texture.RefSlot();
        // The count covers entries that share the picture, so with two of them neither passes this
        // check and the name survives.
        if (slot != TextureBase::kNoSlot && m_refCounts[static_cast<size_t>(slot)] > 1)
            continue;  // still drawn by another entry
        texture.DeleteGLTexture();
        ForgetGlNameOfSlot(slot);
    }
}

void Texman::FreeImageById(int32_t id)
{
    Entry* entry = FindEntry(id);
    if (!entry)
        return;
    entry->texture->FreeImage();
    ForgetImageOfSlot(entry->texture->RefSlot());
}

void Texman::FreeAllImages()
{
    // The first entry of a slot deletes the image and the rest are made to forget it at once, so
    // the loop doesn't free it twice.
    for (Entry& entry : m_entries) {
        entry.texture->FreeImage();
        ForgetImageOfSlot(entry.texture->RefSlot());
    }
}

bool Texman::SaveScreenshot() const
{
    return m_exporter.SaveScreenshot();
}

Texman::Entry* Texman::FindEntry(int32_t id)
{
    for (Entry& entry : m_entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

const TextureBase* Texman::LastLoadedFrom(std::string_view path) const
{
    const TextureBase* match = nullptr;
    for (const Entry& entry : m_entries) {
        const TextureBase& texture = *entry.texture;
        // Only textures holding an image reference can share it; an empty path
        // would otherwise match every texture that was never loaded. One whose image
        // is freed and whose OpenGL texture is deleted has nothing left to share.
        const bool holdsPicture = texture.ImageHandle() != 0 || texture.GlName() != 0;
        // The current texture is left out because it is the one being filled. With several matches
        // the newest entry wins, as the loop keeps going.
        if (&texture != m_current && texture.RefSlot() != TextureBase::kNoSlot && holdsPicture &&
            EqualsIgnoreCase(texture.LoadedPath(), path))
            match = &texture;
    }
    return match;
}

int32_t Texman::TakeFreeSlot()
{
    // Counts of 1, 0, 2 give slot 1 again, while 1, 2 append slot 2. The vector never shrinks, so
    // slot numbers held by textures stay valid indexes.
    auto free = std::find(m_refCounts.begin(), m_refCounts.end(), 0);
    if (free == m_refCounts.end())
        free = m_refCounts.insert(m_refCounts.end(), 0);
    *free = 1;
    return static_cast<int32_t>(free - m_refCounts.begin());
}

void Texman::DropReference(TextureBase& texture)
{
    const int32_t slot = texture.RefSlot();
    if (slot == TextureBase::kNoSlot)
        return;
    int32_t& count = m_refCounts[static_cast<size_t>(slot)];
    // The last holder really frees the image and OpenGL texture, and the zero count offers the
    // slot to TakeFreeSlot.
    if (count <= 1) {
        count = 0;
        texture.Release();
    } else {
        --count;
        // The image and OpenGL texture stay with the entries that still share them.
        texture.ForgetImage();
        texture.ForgetGlName();
    }
    // Without a slot the texture can't lower the count a second time or be matched by a later
    // load.
    texture.SetRefSlot(TextureBase::kNoSlot);
}

void Texman::ShareGlName(int32_t slot, uint32_t glName)
{
    if (slot == TextureBase::kNoSlot)
        return;
    // Textures that already have a name keep it.
    for (Entry& entry : m_entries)
        if (entry.texture->RefSlot() == slot && entry.texture->GlName() == 0)
            entry.texture->SetGlName(glName);
}

void Texman::ForgetImageOfSlot(int32_t slot)
{
    if (slot == TextureBase::kNoSlot)
        return;
    for (Entry& entry : m_entries)
        if (entry.texture->RefSlot() == slot)
            entry.texture->ForgetImage();
}

void Texman::ForgetGlNameOfSlot(int32_t slot)
{
    if (slot == TextureBase::kNoSlot)
        return;
    for (Entry& entry : m_entries)
        if (entry.texture->RefSlot() == slot)
            entry.texture->ForgetGlName();
}
