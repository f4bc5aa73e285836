#pragma once
#include <array>
#include <bit>
#include <cstring>
#include <cstddef>
#include <cstdint>

class ArchiveSource;

// The packed bytes of one archive entry, read in portions of at most 8 KiB and taken
// most significant bit first. The refill thresholds and the "end of valid input" follow
// the archive reader's design exactly, because they decide whether the tables after an
// entry's last symbol are read (what a following solid entry decodes with).
//
// Besides, the input knows where the entry's real data ends: a stream that wants bits
// past it is corrupt, and the decoder stops instead of decoding zeros for ever.
class RarBitInput final {
public:
    static constexpr size_t kBufferSize = 8192;
    // Refill thresholds: main loop, start of a table, each code of a table.
    static constexpr size_t kMainRefill = 8162;
    static constexpr size_t kTableRefill = 8167;
    static constexpr size_t kCodeRefill = 8187;

    // Fills the buffer with the entry's first bytes (at most packedSize from offset).
    void Start(ArchiveSource& source, uint64_t offset, uint64_t packedSize);
    void RefillPast(size_t threshold)
    {
        if (NeedsRefill(threshold))
            Refill();
    }
    bool NeedsRefill(size_t threshold) const { return m_pos > threshold; }

    // The next 16 bits without taking them.
    uint32_t Peek16() const
    {
        // The three bytes at the byte position, taken as one big-endian load of four.
        uint32_t word = 0;
        std::memcpy(&word, m_buffer.data() + m_pos, sizeof word);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap32(word);
        return (word >> (16 - m_bit)) & 0xFFFF;
    }
    void Take(unsigned bits)
    {
        const unsigned total = m_bit + bits;
        m_pos += total >> 3;
        m_bit = total & 7;
    }
    // n (0-16) bits as a number, taken.
    uint32_t Bits(unsigned n)
    {
        const uint32_t value = n ? Peek16() >> (16 - n) : 0;
        Take(n);
        return value;
    }

    // True once more bits were taken than the entry holds.
    bool Overrun() const { return m_pos > m_dataEnd || (m_pos == m_dataEnd && m_bit > 0); }
    // Whole bytes between the byte position and the end of valid input.
    size_t ValidBytesLeft() const { return m_validEnd > m_pos ? m_validEnd - m_pos : 0; }

private:
    void Refill();
    size_t ReadMore(size_t at, size_t room);

    // Room past the buffer for the three-byte peek and a few codes of a corrupt stream;
    // kept zero past the data, so what a stream reads there never depends on old bytes.
    static constexpr size_t kSlack = 64;
    std::array<uint8_t, kBufferSize + kSlack> m_buffer{};
    size_t m_pos = 0;
    unsigned m_bit = 0;
    size_t m_validEnd = 0;  // as the design counts it
    size_t m_dataEnd = 0;   // where the bytes actually read end
    ArchiveSource* m_source = nullptr;
    uint64_t m_nextOffset = 0;
    uint64_t m_packedLeft = 0;
};
