#pragma once
#include <cstdint>
#include <span>

// The chunk layout of a PNG file, checked before an image goes to DevIL: its PNG reader
// keeps asking for data past the end of a file whose chunk lengths run beyond it, and a
// damaged font sheet, texture or movie image would hold the game there for ever.
// The pixels themselves are left to the image library.
class PngStructure {
public:
    PngStructure() = delete;

    // Starts with the eight-byte PNG signature.
    static bool HasSignature(std::span<const uint8_t> bytes);
    // The signature, then IHDR first, every chunk whole within the bytes (length, type,
    // data and CRC), at least one byte of IDAT data, and IEND before the bytes end.
    static bool IsComplete(std::span<const uint8_t> bytes);
};
