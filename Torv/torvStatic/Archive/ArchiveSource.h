#pragma once
#include <cstddef>
#include <cstdint>

// Where the archive reader takes its bytes from: the archive file in the game, a
// buffer in the fuzzer and in tests. Reads are positional, so a corrupt offset can
// only ever give a short read, never move a cursor somewhere odd.
class ArchiveSource {
public:
    virtual ~ArchiveSource() = default;
    // Copies up to size bytes starting at offset; returns how many were copied
    // (0 at or past the end).
    virtual size_t ReadAt(uint64_t offset, uint8_t* destination, size_t size) = 0;
    // Bytes in the archive.
    virtual uint64_t Size() = 0;
};
