#include "tools/mkimage/PngSaver.h"

#include <IL/il.h>

#include <vector>

bool SavePng(const RgbaImage& image, const std::string& path, std::string& error)
{
    ilInit();
    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    // DevIL takes the pixels through a non-const pointer, though it only copies them.
    std::vector<uint8_t> pixels = image.Bytes();
    bool saved = ilTexImage(static_cast<ILuint>(image.Width()), static_cast<ILuint>(image.Height()), 1, 4, IL_RGBA,
                            IL_UNSIGNED_BYTE, pixels.data()) == IL_TRUE;
    if (saved) {
        // Our rows run from the top; without this DevIL would write them upside down.
        ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
        ilEnable(IL_FILE_OVERWRITE);
        saved = ilSave(IL_PNG, path.c_str()) == IL_TRUE;
    }
    if (!saved)
        error = "[" + path + "] could not be written (DevIL error " + std::to_string(ilGetError()) + ")";
    ilDeleteImages(1, &name);
    ilShutDown();
    return saved;
}
