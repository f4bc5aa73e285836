/*
 * Starts IL, then ILU which builds on it, for the first holder, and shuts IL down after the last.
 */
#include "torvStatic/Textures/ImageLibrary.h"

#include <IL/il.h>
#include <IL/ilu.h>

namespace {

int g_holders = 0;  // the library's own program-lifetime count

}  // namespace

ImageLibrary::ImageLibrary()
{
    if (g_holders++ == 0) {
        ilInit();
        iluInit();
    }
}

ImageLibrary::~ImageLibrary()
{
    if (--g_holders == 0)
        ilShutDown();
}
