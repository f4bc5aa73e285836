#pragma once
#include <cstddef>
#include <cstdint>

// The CRC-32 an archive entry's bytes are checked against (zlib's polynomial and form).
// Every extracted byte passes through it once, so where the processor multiplies without
// carries it folds sixteen bytes a step instead of going through tables byte by byte.
class ArchiveCrc32 final {
public:
    // The CRC of data[0..size), carrying on from crc: the CRC of the bytes before (0 for none).
    static uint32_t Of(const uint8_t* data, size_t size, uint32_t crc = 0);
};
