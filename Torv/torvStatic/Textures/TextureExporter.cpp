#include "torvStatic/Textures/TextureExporter.h"

#include "Platform/GameFile.h"
#include "Platform/MessageBox.h"
#include "Platform/PathResolver.h"
#include "torvStatic/Textures/ImageTypes.h"

#include <GL/gl.h>
#include <IL/il.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kScreenshotNumbers = 256;

std::string ScreenshotName(int number)
{
    char name[64];
    std::snprintf(name, sizeof name, "ScreenShots\\ScreenShot%.4d.png", number);
    return name;
}

// The first name no file has yet; the last one when all are taken.
std::string FreeScreenshotName()
{
    std::string name;
    for (int number = 0; number < kScreenshotNumbers; ++number) {
        name = ScreenshotName(number);
        FILE* existing = OpenGameFile(name, "rb");
        if (!existing)
            break;
        std::fclose(existing);
    }
    return name;
}

// Saves the bound image, replacing a file of the same name.
bool SaveBoundImage(ILenum devilType, std::string_view path)
{
    ilEnable(IL_FILE_OVERWRITE);
    const bool saved = ilSave(devilType, PathResolver::Resolve(path).c_str()) == IL_TRUE;
    if (!saved)
        ilGetError();
    return saved;
}

// The viewport of the current read buffer into the bound image. OpenGL gives the
// bottom row first, which is DevIL's lower-left origin.
bool GrabScreenIntoBoundImage()
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(viewport[2]) * static_cast<size_t>(viewport[3]) * 3);
    for (int stale = 0; stale < 8 && glGetError() != GL_NO_ERROR; ++stale) {
        // errors of earlier calls are not this grab's
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    if (!ilTexImage(static_cast<ILuint>(viewport[2]), static_cast<ILuint>(viewport[3]), 1, 3, IL_RGB,
                    IL_UNSIGNED_BYTE, pixels.data()))
        return false;
    ilRegisterOrigin(IL_ORIGIN_LOWER_LEFT);
    return true;
}

}  // namespace

bool TextureExporter::SaveImage(uint32_t image, std::string_view path, int32_t imageType) const
{
    const uint32_t devilType = DevilImageType(imageType);
    if (devilType == 0 || image == 0)
        return false;
    ilBindImage(image);
    return SaveBoundImage(devilType, path);
}

bool TextureExporter::SaveScreenshot() const
{
    if (!MakeGameDirectory("ScreenShots"))
        MessageBox::Show("ERROR", "Could not create error ScreenShots directory", MessageBox::Icon::None);
    const std::string name = FreeScreenshotName();

    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    const bool saved = GrabScreenIntoBoundImage() && SaveBoundImage(IL_PNG, name);
    ilDeleteImages(1, &image);
    return saved;
}
