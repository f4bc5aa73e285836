/*
 * Supplies the current calendar time, widening time()'s result to 64 bits.
 */
#include "Launcher/CalendarClock.h"

#include <ctime>

int64_t SystemCalendarClock::NowSeconds() const
{
    return static_cast<int64_t>(std::time(nullptr));
}
