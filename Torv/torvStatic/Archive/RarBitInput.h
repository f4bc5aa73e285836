#pragma once
#include "torvStatic/Archive/RarBitCursor.h"

#include <algorithm>
#include <array>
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

    RarBitInput() = default;
    // The cursor points into this object's own buffer.
    RarBitInput(const RarBitInput&) = delete;
    RarBitInput& operator=(const RarBitInput&) = delete;

    // Fills the buffer with the entry's first bytes (at most packedSize from offset).
    void Start(ArchiveSource& source, uint64_t offset, uint64_t packedSize);
    void RefillPast(size_t threshold)
    {
        if (NeedsRefill(threshold))
            Refill();
    }
    bool NeedsRefill(size_t threshold) const { return m_cursor.BytePosition() > threshold; }

    uint32_t Peek16() const { return m_cursor.Peek16(); }
    void Take(unsigned bits) { m_cursor.Take(bits); }
    uint32_t Bits(unsigned n) { return m_cursor.Bits(n); }  // n (0-16) bits as a number, taken

    // The read position itself, for a hot loop to copy and hand back (see RarBitCursor).
    RarBitCursor& Cursor() { return m_cursor; }
    // A loop may go on while its cursor's bit position is below this: past it the input
    // needs a refill at the threshold, or the stream has run past its data.
    size_t RunEnd(size_t threshold) const { return std::min((threshold + 1) * 8, m_dataEnd * 8 + 1); }

    // True once more bits were taken than the entry holds.
    bool Overrun() const { return m_cursor.BitPosition() > m_dataEnd * 8; }
    // Whole bytes between the byte position and the end of valid input.
    size_t ValidBytesLeft() const
    {
        const size_t pos = m_cursor.BytePosition();
        return m_validEnd > pos ? m_validEnd - pos : 0;
    }

private:
    void Refill();
    size_t ReadMore(size_t at, size_t room);

    // Room past the buffer for the eight-byte peek and a few codes of a corrupt stream;
    // kept zero past the data, so what a stream reads there never depends on old bytes.
    static constexpr size_t kSlack = 64;
    std::array<uint8_t, kBufferSize + kSlack> m_buffer{};
    RarBitCursor m_cursor{m_buffer.data(), 0};
    size_t m_validEnd = 0;  // as the design counts it
    size_t m_dataEnd = 0;   // where the bytes actually read end
    ArchiveSource* m_source = nullptr;
    uint64_t m_nextOffset = 0;
    uint64_t m_packedLeft = 0;
};
