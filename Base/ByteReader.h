#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// Reads the game's binary records field by field, little-endian, from a borrowed
// buffer. Failure is sticky: once a read runs short, it and every later read fail,
// Ok() turns false and Remaining() reads 0, so a chain of reads can be checked once
// at its end. A failed read consumes nothing and leaves its output untouched.
class ByteReader final {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    bool U8(uint8_t& out);
    bool U16(uint16_t& out);
    bool U32(uint32_t& out);
    bool I32(int32_t& out);
    bool F32(float& out);
    bool Bytes(std::span<uint8_t> out);  // fills all of out
    bool Skip(size_t count);

    bool Ok() const { return !m_failed; }
    size_t Remaining() const { return m_failed ? 0 : m_bytes.size() - m_position; }
    size_t Position() const { return m_position; }

private:
    // The next count bytes, or an empty span (and the reader failed) when fewer are left.
    std::span<const uint8_t> Take(size_t count);
    bool UnsignedLittleEndian(size_t width, uint32_t& out);

    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
    bool m_failed = false;
};
