/*
 * Splits seconds into clock fields; hours do not wrap at a day, so 90000 gives "25:00:00".
 */
#include "Launcher/ClockTime.h"

#include <cstdio>

std::string FormatClockTime(int64_t seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>((seconds % 3600) / 60), static_cast<long long>(seconds % 60));
    return text;
}
