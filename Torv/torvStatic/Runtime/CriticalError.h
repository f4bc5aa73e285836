#pragma once
#include <cstdint>
#include <string_view>

// The engine's report of a failure it can carry on from. Level 1 shows the player a
// box naming the support contact; other levels only leave a line on stderr. The
// numbers, source and operation are there for the log, never for the player.
void ReportCriticalError(double timeStampMs, uint8_t level, int32_t number1, int32_t number2,
                         std::string_view source, std::string_view operation, std::string_view message);
