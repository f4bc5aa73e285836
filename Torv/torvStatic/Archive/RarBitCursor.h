#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// A read position in the bit input's buffer, counted in bits from its start. The decoder's
// hot loops take a copy into a local: the window stores they make could alias the input's
// own members, which would send every peek back to memory. A copy is only good until the
// input refills (which moves the bytes); the loops stop before that and hand it back.
class RarBitCursor final {
public:
    RarBitCursor() = default;
    RarBitCursor(const uint8_t* data, size_t bitPos) : m_data(data), m_bitPos(bitPos) {}

    // The next 16 bits without taking them: the three bytes at the byte position, taken
    // big-endian and shifted by the bit offset. One eight-byte load; the buffer has room.
    uint32_t Peek16() const
    {
        uint64_t word = 0;
        std::memcpy(&word, m_data + (m_bitPos >> 3), sizeof word);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
        return static_cast<uint32_t>((word << (m_bitPos & 7)) >> 48);
    }
    // The next n (1-16) bits without taking them.
    uint32_t Peek(unsigned n) const { return Peek16() >> (16 - n); }
    void Take(unsigned bits) { m_bitPos += bits; }
    // n (0-16) bits as a number, taken.
    uint32_t Bits(unsigned n)
    {
        // peek >> (16 - n) without a branch for n = 0 (a shift by 16 of a 16-bit peek is 0).
        const uint32_t value = (Peek16() << n) >> 16;
        Take(n);
        return value;
    }

    const uint8_t* Data() const { return m_data; }
    size_t BitPosition() const { return m_bitPos; }
    size_t BytePosition() const { return m_bitPos >> 3; }
    unsigned BitOffset() const { return static_cast<unsigned>(m_bitPos & 7); }

private:
    const uint8_t* m_data = nullptr;
    size_t m_bitPos = 0;
};
