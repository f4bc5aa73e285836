#pragma once
#include <cstdint>
#include <string_view>

struct TexturePixels;

// Reads image files (or takes pixels) into DevIL images for the Texman's textures. Holds no state.
class TextureImporter {
public:
    // imageType 0 chooses the loader by the file name; 1 to 24 name the format
    // (see ImageTypes.h); 16 (PNG) reads the file into memory first. Returns the
    // DevIL image, or 0 when the file could not be loaded (no image is kept then).
    // A PNG (by its name or its signature) whose chunks are not whole is refused
    // before DevIL's reader sees it.
    uint32_t LoadImage(std::string_view path, int32_t imageType) const;
    // A DevIL image holding the pixels, its origin at the bottom row; 0 for a picture
    // that is not whole.
    uint32_t MakeImage(const TexturePixels& pixels) const;
};
