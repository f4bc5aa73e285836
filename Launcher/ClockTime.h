#pragma once
#include <cstdint>
#include <string>

// A length of time in whole seconds as "%02d:%02d:%02d" hours, minutes, seconds, the
// way the reports and the high-score service show play times: 3725 gives "01:02:05".
// Negative times (a damaged record) keep C's truncating division.
std::string FormatClockTime(int64_t seconds);
