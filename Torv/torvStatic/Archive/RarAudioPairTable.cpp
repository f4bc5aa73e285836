#include "torvStatic/Archive/RarAudioPairTable.h"

namespace {

// Reads a 16-bit pattern, counting what is taken. A code of length L decodes from its
// first L bits alone (every limit of length L is a multiple of 2 to the 16 - L), so a
// pattern padded with zeros gives the true code whenever its length fits the known bits.
struct PatternReader {
    uint32_t bits;
    unsigned taken = 0;
    uint32_t Peek16() const { return bits & 0xFFFF; }
    uint32_t Peek(unsigned n) const { return Peek16() >> (16 - n); }
    void Take(unsigned n) { taken += n; }
};

constexpr uint32_t kNewTables = 256;

}  // namespace

void RarAudioPairTable::Build(const RarHuffmanTable& first, const RarHuffmanTable& second)
{
    for (uint32_t prefix = 0; prefix < m_entries.size(); ++prefix) {
        m_entries[prefix] = 0;
        PatternReader one{prefix << (16 - kBits)};
        const uint32_t symbol1 = first.Decode(one);
        if (one.taken > kBits || symbol1 == kNewTables)
            continue;
        const unsigned known = kBits - one.taken;
        PatternReader two{(prefix << one.taken) << (16 - kBits)};
        const uint32_t symbol2 = second.Decode(two);
        if (two.taken > known || symbol2 == kNewTables)
            continue;
        m_entries[prefix] = (one.taken + two.taken) << 18 | symbol2 << 9 | symbol1;
    }
}
