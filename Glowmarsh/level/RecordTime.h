#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// A time a level record or header gives in whole seconds, in milliseconds. Widened
// before multiplying and clamped to the int32 range: no value a file can hold
// overflows on its way to a setter.
constexpr int32_t RecordSecondsToMs(int64_t seconds)
{
    constexpr int64_t kMsPerSecond = 1000;
    return static_cast<int32_t>(std::clamp<int64_t>(seconds * kMsPerSecond, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
