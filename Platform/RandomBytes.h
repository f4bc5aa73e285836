#pragma once
#include <cstdint>
#include <span>

// Fills `out` from the system's entropy source. False, with `out` zeroed, when the
// source cannot deliver: callers must not mistake zeros for randomness.
bool FillRandomBytes(std::span<uint8_t> out);
