#pragma once
#include "torvStatic/Archive/RarBitCursor.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The decoder's hot loops read bits through this instead of a cursor: up to 63 bits of
// the input held in a register and topped up eight bytes at a time, so that a code costs
// a shift and a table load rather than a load from the buffer. It reads ahead of the
// position by at most 16 bytes, which the input's buffer has room for, and gives back
// the exact position (and so the exact refill and end-of-data points) as a cursor.
class RarBitBuffer final {
public:
    // The most bits one code takes: the caller tops up before each code.
    static constexpr unsigned kCodeBits = 15;
    // The fewest bits held after a refill.
    static constexpr unsigned kHeldAfterRefill = 56;

    explicit RarBitBuffer(const RarBitCursor& cursor)
        : m_data(cursor.Data()), m_next(cursor.Data() + cursor.BytePosition())
    {
        Refill();
        Take(cursor.BitOffset());
    }

    // Afterwards at least kHeldAfterRefill bits are held.
    void Refill()
    {
        uint64_t word = 0;
        std::memcpy(&word, m_next, sizeof word);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
        // The held bits end at a byte boundary: the word's bytes follow on directly. Of its
        // bits only whole bytes are counted; the rest are the same bits again next time.
        m_bits |= word >> m_held;
        m_next += (63 - m_held) >> 3;
        m_held |= 56;
    }
    void RefillFor(unsigned bits)
    {
        if (m_held < bits)
            Refill();
    }

    uint32_t Peek16() const { return static_cast<uint32_t>(m_bits >> 48); }
    // The next n (1-16) bits without taking them.
    uint32_t Peek(unsigned n) const { return static_cast<uint32_t>(m_bits >> (64 - n)); }
    void Take(unsigned bits)
    {
        m_bits <<= bits;
        m_held -= bits;
    }
    // n (0-16) bits as a number, taken.
    uint32_t Bits(unsigned n)
    {
        const uint32_t value = (Peek16() << n) >> 16;
        Take(n);
        return value;
    }

    size_t BitPosition() const { return static_cast<size_t>(m_next - m_data) * 8 - m_held; }
    RarBitCursor Cursor() const { return RarBitCursor(m_data, BitPosition()); }

private:
    const uint8_t* m_data;
    const uint8_t* m_next;  // the first byte not yet in m_bits
    uint64_t m_bits = 0;    // the held bits at the top, then zeros or the bits that follow
    unsigned m_held = 0;
};
