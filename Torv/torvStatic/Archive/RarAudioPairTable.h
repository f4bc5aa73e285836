#pragma once
#include "torvStatic/Archive/RarHuffmanTable.h"

#include <array>
#include <cstdint>

// Two codes of a two-channel audio stream in one lookup: channel 0's code and channel 1's
// after it, wherever both lie within the next kBits bits and neither is the symbol for new
// tables. Halves the chain of peek, table load and shift that ties each code to the one
// before. Elsewhere the entry is 0 and the codes are decoded one at a time.
class RarAudioPairTable final {
public:
    static constexpr unsigned kBits = 11;

    void Build(const RarHuffmanTable& first, const RarHuffmanTable& second);

    // For the next kBits bits: 0, or both codes' length << 18 | second symbol << 9 | first symbol.
    uint32_t Lookup(uint32_t prefix) const { return m_entries[prefix]; }
    static uint32_t Length(uint32_t entry) { return entry >> 18; }
    static uint32_t First(uint32_t entry) { return entry & 0x1FF; }
    static uint32_t Second(uint32_t entry) { return (entry >> 9) & 0x1FF; }

private:
    std::array<uint32_t, size_t{1} << kBits> m_entries{};
};
