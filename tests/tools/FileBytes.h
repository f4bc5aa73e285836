#pragma once
// Reading the files the content tools write, for the tests that compare or decode them
// field by field (all little-endian, as the game reads them).
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// The whole of the file at `path`; empty if it cannot be read.
inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline int32_t I32At(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return static_cast<int32_t>(value);
}

inline uint16_t U16At(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline float F32At(const std::vector<uint8_t>& bytes, size_t at)
{
    const uint32_t raw = static_cast<uint32_t>(I32At(bytes, at));
    float value = 0;
    std::memcpy(&value, &raw, 4);
    return value;
}
