#include "torvStatic/Textures/ImageTypes.h"

#include <IL/il.h>

#include <array>

namespace {
constexpr std::array<uint32_t, 24> kDevilTypes = {
    IL_BMP, IL_CUT, IL_DDS, IL_GIF, IL_ICO, IL_JPG, IL_ILBM, IL_LIF,
    IL_DOOM, IL_MDL, IL_MNG, IL_PCD, IL_PCX, IL_PIC, IL_PIX, IL_PNG,
    IL_PSD, IL_PXR, IL_SGI,
    0x1907,  // code 20 names no format; the value is passed on as it always was
    IL_TGA, IL_TIF, IL_WAL, IL_XPM,
};
}  // namespace

uint32_t DevilImageType(int32_t code)
{
    if (code < 1 || code > static_cast<int32_t>(kDevilTypes.size()))
        return 0;
    return kDevilTypes[static_cast<size_t>(code - 1)];
}
