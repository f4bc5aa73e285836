#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A canonical prefix code for one of the format's tables: lengths 1-15 (0 = unused),
// codes assigned in order of length, then of symbol, as the format's readers expect.
class CcfHuffmanCode final {
public:
    static constexpr unsigned kMaxLength = 15;

    // Code lengths for these symbol counts, none longer than kMaxLength. A single used
    // symbol gets length 1; no used symbol gives all zeros.
    static std::vector<uint8_t> LengthsFor(std::span<const uint32_t> frequencies);

    explicit CcfHuffmanCode(std::span<const uint8_t> lengths);
    bool Has(size_t symbol) const { return symbol < m_lengths.size() && m_lengths[symbol] != 0; }
    uint8_t Length(size_t symbol) const { return m_lengths[symbol]; }
    uint16_t Code(size_t symbol) const { return m_codes[symbol]; }

private:
    std::vector<uint8_t> m_lengths;
    std::vector<uint16_t> m_codes;
};
