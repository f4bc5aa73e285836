#include "torvStatic/Textures/TextureImporter.h"

#include "Base/AsciiCase.h"
#include "Platform/GameFile.h"
#include "Platform/MissingFiles.h"
#include "Platform/PathResolver.h"
#include "torvStatic/Textures/ImageTypes.h"
#include "torvStatic/Textures/PngStructure.h"
#include "torvStatic/Textures/TexturePixels.h"

#include <IL/il.h>

#include <vector>

namespace {

constexpr int32_t kByFileName = 0;
constexpr int32_t kPngFromMemory = 16;

ILuint NewBoundImage()
{
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    return image;
}

// A failed load leaves no image behind and clears DevIL's error for the next caller.
uint32_t KeepIfLoaded(ILuint image, bool loaded)
{
    if (loaded)
        return image;
    ilGetError();
    ilDeleteImages(1, &image);
    return 0;
}

bool HasPngExtension(std::string_view path)
{
    constexpr std::string_view kExtension = ".png";
    return path.size() >= kExtension.size() && EqualsIgnoreCase(path.substr(path.size() - kExtension.size()), kExtension);
}

// DevIL picks its PNG reader by a ".png" name or, for a name it does not know, by the
// signature: such a file goes to it only when its chunks are whole. Other formats pass.
bool IsFitForDevil(std::string_view path)
{
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(path, bytes)) {
        if (!GameFileExists(path))
            MissingFiles::Note(path);
        return false;  // DevIL could not read it either
    }
    return !(HasPngExtension(path) || PngStructure::HasSignature(bytes)) || PngStructure::IsComplete(bytes);
}

}  // namespace

uint32_t TextureImporter::LoadImage(std::string_view path, int32_t imageType) const
{
    if (imageType == kByFileName) {
        if (!IsFitForDevil(path))
            return 0;
        const ILuint image = NewBoundImage();
        return KeepIfLoaded(image, ilLoadImage(PathResolver::Resolve(path).c_str()) == IL_TRUE);
    }
    const uint32_t devilType = DevilImageType(imageType);
    if (devilType == 0)
        return 0;
    if (imageType == kPngFromMemory) {
        std::vector<uint8_t> bytes;
        if (path.empty() || !ReadGameFile(path, bytes) || !PngStructure::IsComplete(bytes)) {
            if (!path.empty() && !GameFileExists(path))
                MissingFiles::Note(path);
            return 0;
        }
        const ILuint image = NewBoundImage();
        return KeepIfLoaded(image, ilLoadL(IL_PNG, bytes.data(), static_cast<ILuint>(bytes.size())) == IL_TRUE);
    }
    const ILuint image = NewBoundImage();
    return KeepIfLoaded(image, ilLoad(devilType, PathResolver::Resolve(path).c_str()) == IL_TRUE);
}

uint32_t TextureImporter::MakeImage(const TexturePixels& pixels) const
{
    if (!pixels.IsWhole())
        return 0;
    const ILuint image = NewBoundImage();
    // The rows come bottom up, as OpenGL takes them: the image's origin says so.
    const bool made = ilTexImage(static_cast<ILuint>(pixels.width), static_cast<ILuint>(pixels.height), 1, 4, IL_RGBA,
                                 IL_UNSIGNED_BYTE, const_cast<uint8_t*>(pixels.rgba.data())) == IL_TRUE;
    if (made)
        ilRegisterOrigin(IL_ORIGIN_LOWER_LEFT);
    return KeepIfLoaded(image, made);
}
