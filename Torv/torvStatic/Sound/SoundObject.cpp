#include "torvStatic/Sound/SoundObject.h"

#include <algorithm>
#include <cmath>

namespace {

// Truncation toward zero of a value already brought into a small range, so a wild value
// from a settings file never makes an out-of-range conversion.
int Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -1.0e6, 1.0e6));
}

}  // namespace

// In double, as the factor 2.55 is: in float, 100 x 2.55 would round up to 255.
int SoundObject::ToMixerVolume(float percent) { return Truncate(static_cast<double>(percent) * 2.55); }

int SoundObject::ToMixerPan(float pan) { return Truncate((static_cast<double>(pan) + 100.0) * 0.5 * 2.55); }

float SoundObject::ClampPercent(float percent)
{
    return std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

void SoundObject::StoreNames(std::string_view path, std::string_view name)
{
    m_path = path.substr(0, kNameBytes - 1);
    m_name = name.substr(0, kNameBytes - 1);
}
