/*
 * Walks a PNG's chunks by their length fields without decoding pixels or checking CRC values, and
 * accepts the bytes only on reaching IEND after some image data.
 */
#include "torvStatic/Textures/PngStructure.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kChunkFrame = 12;  // length, type and CRC around the data
constexpr uint32_t kLongestChunk = 0x7FFFFFFF;
constexpr uint32_t kHeaderLength = 13;

uint32_t BigEndian32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           static_cast<uint32_t>(p[3]);
}

bool IsType(const uint8_t* type, const char* name)
{
    return std::memcmp(type, name, 4) == 0;
}

}  // namespace

bool PngStructure::HasSignature(std::span<const uint8_t> bytes)
{
    return bytes.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

bool PngStructure::IsComplete(std::span<const uint8_t> bytes)
{
    if (!HasSignature(bytes))
        return false;
    uint64_t imageData = 0;
    // The position never passes the end, so this subtraction can't wrap.
    for (size_t at = kSignature.size(); bytes.size() - at >= kChunkFrame;) {
        const uint32_t length = BigEndian32(bytes.data() + at);
        const uint8_t* type = bytes.data() + at + 4;
        // Comparing with the room left, instead of adding to the position, keeps a huge length
        // from overflowing.
        if (length > kLongestChunk || length > bytes.size() - at - kChunkFrame)
            return false;
        const bool first = at == kSignature.size();
        // One comparison rejects both a first chunk that isn't IHDR and a second IHDR later on.
        if (first != IsType(type, "IHDR") || (first && length != kHeaderLength))
            return false;
        if (IsType(type, "IDAT"))
            imageData += length;
        // The smallest accepted size is 58 bytes: 8 + 25 (IHDR) + 13 (one-byte IDAT) + 12 (IEND).
        if (IsType(type, "IEND"))
            return imageData > 0;
        at += kChunkFrame + length;
    }
    return false;  // the bytes end before IEND
}
