/*
 * Turns a heading and a place along the slope into a floor height and a signed tilt by table
 * lookup. Sample gets the heading's profile from At, then reads both values from the first zone
 * that holds the coordinate.
 */
#include "Glowmarsh/objects/tiles/SlopeProfile.h"

namespace {

uint8_t HeadingBit(float heading)
{
    // Compared exactly, so 360 or -90 matches nothing and yields no profile.
    if (heading == 0.0f)
        return HeadingProfile::k0;
    if (heading == 90.0f)
        return HeadingProfile::k90;
    if (heading == 180.0f)
        return HeadingProfile::k180;
    if (heading == 270.0f)
        return HeadingProfile::k270;
    return 0;
}

}  // namespace

const HeadingProfile* SlopeProfile::At(float heading) const
{
    const uint8_t bit = HeadingBit(heading);
    if (bit == 0)
        return nullptr;
    for (const HeadingProfile& profile : headings)
        if ((profile.headings & bit) != 0)
            return &profile;
    return nullptr;
}

std::optional<FloorSample> SlopeProfile::Sample(float heading, float along, float length) const
{
    const HeadingProfile* profile = At(heading);
    if (!profile)
        return std::nullopt;
    // A direction of -1 mirrors the zones: along 3 is looked up at -3.
    const float c = profile->direction * along;
    for (const ProfileZone& zone : profile->zones) {
        if (!zone.Holds(c))
            continue;
        const float magnitude = zone.tilt.At(c, length);
        return FloorSample{zone.offset.At(c, length), profile->highAtPlusAlong ? -magnitude : magnitude,
                           profile->highAtPlusAlong};
    }
    return std::nullopt;
}
