/*
 * Measures what is left of the test's time: the process's start plus a share of the timeout from
 * the environment, less the present moment. Start and present are both on the boot-time clock, so
 * they can be subtracted. Nothing is cached, so a later call gives a smaller remainder.
 */
#include "support/HangBound.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// When this process started, on the boot-time clock: the 22nd field of /proc/self/stat,
// in clock ticks since boot. The name in parentheses before it may hold spaces.
std::optional<std::chrono::milliseconds> ProcessStart()
{
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    // What follows the last ')' begins at field 3, so the count starts there.
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22 && fields >> field; ++number)
        if (number == 22) {
            const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
            const unsigned long long ticks = std::strtoull(field.c_str(), nullptr, 10);
            if (ticksPerSecond <= 0)
                return std::nullopt;
            // Multiplying first keeps the fraction of a second: 12345 ticks at 100 per second give
            // 123450 ms, not 123000.
            return std::chrono::milliseconds(ticks * 1000 / static_cast<unsigned long long>(ticksPerSecond));
        }
    return std::nullopt;
}

std::chrono::milliseconds BootClockNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::milliseconds(now.tv_nsec / 1000000);
}

}  // namespace

std::chrono::milliseconds HangBound::UntilTestDeadline()
{
    const char* timeout = std::getenv(kTimeoutVariable);
    const double seconds = timeout ? std::strtod(timeout, nullptr) : 0.0;
    const std::optional<std::chrono::milliseconds> start = ProcessStart();
    if (seconds <= 0.0 || !start)
        return kNoDeadline;
    // A timeout of 100 and a start at 5000 ms put the deadline at 90000 ms; at 80000 ms, 10000 are
    // left, and past the deadline the result stays 0.
    const auto deadline = *start + std::chrono::milliseconds(static_cast<long long>(seconds * kDeadlineShare * 1000.0));
    return std::max(std::chrono::milliseconds(0), deadline - BootClockNow());
}

std::chrono::milliseconds HangBound::OneWait()
{
    return std::min<std::chrono::milliseconds>(kOneWait, UntilTestDeadline());
}
