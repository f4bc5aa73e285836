#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes that look random and are the same at every run: a file damaged past reading,
// as a disk error or a stray write leaves one.
inline std::vector<uint8_t> NoiseBytes(size_t count, uint32_t seed = 12345)
{
    std::vector<uint8_t> bytes(count);
    uint32_t state = seed;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}
