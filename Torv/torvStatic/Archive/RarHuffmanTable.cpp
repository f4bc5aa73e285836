#include "torvStatic/Archive/RarHuffmanTable.h"

#include <algorithm>

void RarHuffmanTable::Build(const uint8_t* lengths, size_t count)
{
    m_count = std::min(count, kMaxSymbols);
    std::array<uint32_t, 16> lengthCount{};
    for (size_t i = 0; i < m_count; ++i)
        ++lengthCount[lengths[i] & 15];
    lengthCount[0] = 0;

    uint32_t next = 0;
    m_limit[0] = 0;
    m_position[0] = 0;
    for (unsigned length = 1; length < 16; ++length) {
        next = 2 * (next + lengthCount[length]);
        m_limit[length] = std::min<uint32_t>(next << (15 - length), 0xFFFF);
        m_position[length] = m_position[length - 1] + lengthCount[length - 1];
        next = std::min<uint32_t>(next, 0x10000);  // past this every limit is capped anyway
    }

    // Symbols by length, then by number; unused list places decode as symbol 0.
    m_symbols.fill(0);
    std::array<uint32_t, 16> place = m_position;
    for (size_t symbol = 0; symbol < m_count; ++symbol) {
        const unsigned length = lengths[symbol] & 15;
        if (length != 0)
            m_symbols[place[length]++] = static_cast<uint16_t>(symbol);
    }

    // Limits only grow with the length, so the bit patterns a length takes first are the
    // range from the limit before it to its own (a capped limit takes all the rest).
    m_quick.fill(0);
    const auto reach = [this](unsigned length) {
        return m_limit[length] >= 0xFFFF ? uint32_t{0x10000} : m_limit[length];
    };
    for (unsigned length = 1; length <= kQuickBits; ++length) {
        const uint32_t first = reach(length - 1) >> (16 - kQuickBits);
        const uint32_t end = reach(length) >> (16 - kQuickBits);
        for (uint32_t prefix = first; prefix < end; ++prefix) {
            const uint32_t bits = prefix << (16 - kQuickBits);
            uint32_t index = m_position[length] + ((bits - m_limit[length - 1]) >> (16 - length));
            if (index >= m_count)
                index = 0;
            m_quick[prefix] = static_cast<uint16_t>(Entry(m_symbols[index], length));
        }
    }
}

uint32_t RarHuffmanTable::LongEntry(uint32_t bits) const
{
    // Only patterns past every limit up to kQuickBits get here, and the limits never fall,
    // so the length is kQuickBits + 1 plus the number of longer limits (up to 14's) the
    // pattern reaches: counted without branches, which random-looking data mispredicts.
    unsigned length = kQuickBits + 1;
    for (unsigned candidate = kQuickBits + 1; candidate < 15; ++candidate)
        length += bits >= m_limit[candidate];
    uint32_t index = m_position[length] + ((bits - m_limit[length - 1]) >> (16 - length));
    if (index >= m_count)
        index = 0;
    return Entry(m_symbols[index], length);
}
