#pragma once
#include <cstdint>

// The C run-time's rand() of the launcher's original platform: state := state × 214013
// + 2531011 (32 bits), value := (state >> 16) & 0x7FFF. The launcher never seeds it, so
// a fresh generator starts at state 1. The shaded buttons take their noise from one
// program-wide generator in the order they are shaded; tests make their own.
class CrtRandom {
public:
    static constexpr int kMax = 0x7FFF;

    int Next();  // 0..kMax
    static CrtRandom& Shared();  // the launcher's one sequence

private:
    uint32_t m_state = 1;
};
