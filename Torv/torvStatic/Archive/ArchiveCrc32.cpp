#include "torvStatic/Archive/ArchiveCrc32.h"

#include <algorithm>
#include <zlib.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ARCHIVE_CRC_FOLDING 1
#endif

namespace {

uint32_t TableCrc(const uint8_t* data, size_t size, uint32_t crc)
{
    uLong value = crc;
    while (size > 0) {
        const auto chunk = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
        value = crc32(value, data, chunk);
        data += chunk;
        size -= chunk;
    }
    return static_cast<uint32_t>(value);
}

#ifdef ARCHIVE_CRC_FOLDING

constexpr size_t kLane = 16;
constexpr size_t kLanes = 4;

// Folding multiplies the 128 bits held by x^(fold distance) mod P, which moves them onto
// the bits that lie that far ahead; the constants are those powers for the reflected
// polynomial: four lanes apart (512 bits) and one lane apart (128 bits), low then high half.
#define FOLDING_TARGET __attribute__((target("pclmul,sse4.1")))

FOLDING_TARGET __m128i Fold(__m128i held, __m128i constants)
{
    return _mm_xor_si128(_mm_clmulepi64_si128(held, constants, 0x00), _mm_clmulepi64_si128(held, constants, 0x11));
}

FOLDING_TARGET __m128i Load(const uint8_t* data)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
}

// size is at least kLanes * kLane.
FOLDING_TARGET uint32_t FoldedCrc(const uint8_t* data, size_t size, uint32_t crc)
{
    const __m128i fourLanes = _mm_set_epi64x(0x1c6e41596LL, 0x154442bd4LL);
    const __m128i oneLane = _mm_set_epi64x(0x0ccaa009eLL, 0x1751997d0LL);
    // The register before the data (zlib's form inverted) goes into the first bytes.
    __m128i lane[kLanes] = {_mm_xor_si128(Load(data), _mm_cvtsi32_si128(static_cast<int>(~crc))),
                            Load(data + kLane), Load(data + 2 * kLane), Load(data + 3 * kLane)};
    data += kLanes * kLane;
    size -= kLanes * kLane;
    for (; size >= kLanes * kLane; data += kLanes * kLane, size -= kLanes * kLane)
        for (size_t i = 0; i < kLanes; ++i)
            lane[i] = _mm_xor_si128(Fold(lane[i], fourLanes), Load(data + i * kLane));
    __m128i held = lane[0];
    for (size_t i = 1; i < kLanes; ++i)
        held = _mm_xor_si128(Fold(held, oneLane), lane[i]);
    for (; size >= kLane; data += kLane, size -= kLane)
        held = _mm_xor_si128(Fold(held, oneLane), Load(data));
    // What is held has the CRC of the data so far from a zero register; the table goes on
    // from there (zlib's form of a zero register is all ones).
    alignas(16) uint8_t heldBytes[kLane];
    _mm_store_si128(reinterpret_cast<__m128i*>(heldBytes), held);
    return TableCrc(data, size, TableCrc(heldBytes, kLane, 0xFFFFFFFFu));
}

bool CanFold()
{
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}

#endif

}  // namespace

uint32_t ArchiveCrc32::Of(const uint8_t* data, size_t size, uint32_t crc)
{
#ifdef ARCHIVE_CRC_FOLDING
    if (size >= kLanes * kLane && CanFold())
        return FoldedCrc(data, size, crc);
#endif
    return TableCrc(data, size, crc);
}
