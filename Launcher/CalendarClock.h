#pragma once
#include <cstdint>

// The date and time of day, for the date a score record carries: seconds since
// 1970-01-01 UTC. Tests put a fixed one in place.
class CalendarClock {
public:
    virtual ~CalendarClock() = default;
    virtual int64_t NowSeconds() const = 0;
};

// The system's clock (time()).
class SystemCalendarClock final : public CalendarClock {
public:
    int64_t NowSeconds() const override;
};
