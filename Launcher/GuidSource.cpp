#include "Launcher/GuidSource.h"

#include "Platform/RandomBytes.h"

bool SystemGuidSource::NextGuid(Guid& out)
{
    if (!FillRandomBytes(out))
        return false;
    // Version 4 and the standard variant, as the system's GUID maker marks them.
    out[6] = static_cast<uint8_t>((out[6] & 0x0F) | 0x40);
    out[8] = static_cast<uint8_t>((out[8] & 0x3F) | 0x80);
    return true;
}
