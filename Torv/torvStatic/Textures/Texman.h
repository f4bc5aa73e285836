#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "torvStatic/Textures/ImageLibrary.h"
#include "torvStatic/Textures/TextureExporter.h"
#include "torvStatic/Textures/TextureImporter.h"
#include "torvStatic/Textures/TexturePixels.h"

class TextureBase;

// The texture manager, first of the engine services. Every texture user follows one
// order: CreateTexture, LoadTexture, UploadTexture (nothing else in between), keeps
// the id, image handle and OpenGL name, and at the end ReleaseTexture with the id.
//
// Textures loaded from the same path (letter case ignored) share one image and one
// OpenGL texture, counted by reference: the last release gives both back. Ids count
// up from 1 and are never handed out again. An OpenGL context must be current for
// uploads, deletions and screenshots. The image library is up while a Texman lives.
class Texman {
public:
    static constexpr int32_t kPlainTexture = 1001;
    static constexpr int32_t kBitmapTexture = 1002;

    Texman();
    ~Texman();  // frees the texture objects only: shutdown calls ReleaseAll first
    Texman(const Texman&) = delete;
    Texman& operator=(const Texman&) = delete;

    // A new entry whose texture becomes the current one. 0 when it can't be made.
    int32_t CreateTexture(std::string_view name, int32_t kind);
    // Loads the file into the current texture, or shares the image of a texture
    // already loaded from that path. 0 when nothing could be loaded.
    uint32_t LoadTexture(std::string_view path, int32_t imageType);
    // LoadTexture for a picture the caller makes rather than a file: the current
    // texture takes `make`'s pixels, or shares the image of a texture already made
    // under the same key (compared as paths are, so give one no file has), and then
    // `make` is not called. 0 when the pixels are not a whole picture.
    uint32_t MakeTexture(std::string_view key, const std::function<TexturePixels()>& make);
    // The current texture's OpenGL name, uploading its image first when it has none.
    uint32_t UploadTexture(bool mipmaps);
    // UploadTexture for a user that never reads the image again: once OpenGL holds the
    // picture, the decoded image goes (for every texture sharing it). A texture that
    // could not be uploaded keeps its image.
    uint32_t UploadAndFreeImage(bool mipmaps);
    void ReleaseTexture(int32_t id);
    void ReleaseAll();
    // Deletes the OpenGL texture of that name, unless other entries still share it
    // (then their last release deletes it).
    void DeleteGLTexture(uint32_t glName);
    void FreeImageById(int32_t id);  // the image goes; the OpenGL texture stays usable
    void FreeAllImages();
    void SetDefaultMode(int32_t mode) { m_defaultMode = mode; }
    int32_t GetDefaultMode() const { return m_defaultMode; }
    bool SaveScreenshot() const;

    size_t EntryCount() const { return m_entries.size(); }

private:
    struct Entry {
        int32_t kind;
        int32_t id;
        std::string name;
        std::unique_ptr<TextureBase> texture;
    };

    Entry* FindEntry(int32_t id);
    const TextureBase* LastLoadedFrom(std::string_view path) const;
    // The current texture's image under `key`: shared with the last texture holding
    // that key's picture, or made by `take` (which gives the image handle).
    uint32_t TakeImage(std::string_view key, const std::function<uint32_t(TextureBase&)>& take);
    int32_t TakeFreeSlot();
    // Drops one reference to the texture's image; the last one releases it.
    void DropReference(TextureBase& texture);
    // Gives every texture of the slot the OpenGL name one of them has just made.
    void ShareGlName(int32_t slot, uint32_t glName);
    void ForgetImageOfSlot(int32_t slot);
    void ForgetGlNameOfSlot(int32_t slot);

    ImageLibrary m_imageLibrary;   // first in, last out: every image goes before the library
    std::vector<Entry> m_entries;  // in creation order
    int32_t m_idCounter = 0;
    int32_t m_defaultMode = 201;
    std::vector<int32_t> m_refCounts;  // per distinct loaded image; grows as needed
    TextureBase* m_current = nullptr;  // made by the last CreateTexture, if still alive
    TextureImporter m_importer;
    TextureExporter m_exporter;
};
