#pragma once
#include "torvStatic/Archive/RarBitBuffer.h"
#include "torvStatic/Archive/RarBitInput.h"

#include <array>
#include <cstddef>
#include <cstdint>

// One canonical Huffman table of the archive's compressed method: code lengths 1-15,
// codes left-justified in 16 bits. Decoding follows the method's limit/position scheme
// exactly, down to what incomplete or over-full tables give for unused bit patterns;
// a lookup on the first kQuickBits bits serves the short codes without the search.
class RarHuffmanTable final {
public:
    static constexpr size_t kMaxSymbols = 298;

    // lengths[0..count): 0 = symbol absent. count is at most kMaxSymbols.
    void Build(const uint8_t* lengths, size_t count);

    uint32_t Decode(RarBitInput& input) const { return Decode(input.Cursor()); }
    // Reader: a RarBitCursor or a RarBitBuffer (topped up for a code).
    template <class Reader>
    uint32_t Decode(Reader& reader) const
    {
        uint32_t entry = m_quick[reader.Peek(kQuickBits)];
        if (entry == 0)
            entry = LongEntry(reader.Peek16() & 0xFFFE);
        // The length sits in the entry's low bits so that the shift that takes the code
        // can use the entry as it comes from the table (a shift looks at its low six bits).
        reader.Take(entry & kLengthMask);
        return entry >> kSymbolShift;
    }

    // Decode for a RarBitBuffer holding at least 16 bits, topped up between finding the
    // code and taking it: the top-up only adds bits below those held, so the code is found
    // from the bits as they were, and the next code's lookup waits only on this one's
    // table load and shift, not on the top-up's load from the input.
    uint32_t DecodeAndRefill(RarBitBuffer& bits) const
    {
        uint32_t entry = m_quick[bits.Peek(kQuickBits)];
        if (entry == 0)
            entry = LongEntry(bits.Peek16() & 0xFFFE);
        bits.Refill();
        bits.Take(entry & kLengthMask);
        return entry >> kSymbolShift;
    }

private:
    static constexpr unsigned kQuickBits = 10;
    static constexpr unsigned kSymbolShift = 6;
    static constexpr uint32_t kLengthMask = (1u << kSymbolShift) - 1;
    static uint32_t Entry(uint32_t symbol, unsigned length) { return symbol << kSymbolShift | length; }
    // The entry for a pattern the quick lookup has none for. Returned, not taken from the
    // reader here: a reader whose address escaped could not stay in registers.
    uint32_t LongEntry(uint32_t bits) const;

    std::array<uint32_t, 16> m_limit{};
    std::array<uint32_t, 16> m_position{};
    std::array<uint16_t, kMaxSymbols> m_symbols{};
    size_t m_count = 0;
    // symbol << kSymbolShift | length for every bit pattern whose code is at most kQuickBits
    // long; 0 otherwise.
    std::array<uint16_t, size_t{1} << kQuickBits> m_quick{};
};
