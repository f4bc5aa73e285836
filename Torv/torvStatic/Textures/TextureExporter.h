#pragma once
#include <cstdint>
#include <string_view>

// Writes DevIL images and screenshots to files for the Texman. Holds no state.
class TextureExporter {
public:
    // imageType 1 to 24 (see ImageTypes.h); true when the file was written.
    bool SaveImage(uint32_t image, std::string_view path, int32_t imageType) const;
    // The current OpenGL frame (the viewport of the read buffer) as the first free
    // "ScreenShots\ScreenShot%.4d.png", n = 0 to 255; with all 256 taken, number 255
    // is written again. True when the picture was written.
    bool SaveScreenshot() const;
};
