// The table's fast lookup must give what the method's limit/position rule gives for every
// bit pattern, also for incomplete and over-full sets of lengths that corrupt data sends,
// and so must the lookup that the decoder's runs make before a refill.
#include "torvStatic/Archive/MemoryArchiveSource.h"
#include "torvStatic/Archive/RarBitBuffer.h"
#include "torvStatic/Archive/RarBitCursor.h"
#include "torvStatic/Archive/RarBitInput.h"
#include "torvStatic/Archive/RarHuffmanTable.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

struct Decoded {
    uint32_t symbol;
    unsigned length;
};

// The rule as written down for the format, step by step.
Decoded Reference(const std::vector<uint8_t>& lengths, uint32_t pattern)
{
    std::array<uint32_t, 16> count{}, limit{}, position{};
    for (const uint8_t length : lengths)
        ++count[length];
    count[0] = 0;
    uint32_t n = 0;
    for (unsigned l = 1; l < 16; ++l) {
        n = 2 * (n + count[l]);
        limit[l] = std::min<uint32_t>(n << (15 - l), 0xFFFF);
        position[l] = position[l - 1] + count[l - 1];
    }
    std::vector<uint32_t> list(lengths.size(), 0);
    std::array<uint32_t, 16> next = position;
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol)
        if (lengths[symbol] != 0)
            list[next[lengths[symbol]]++] = static_cast<uint32_t>(symbol);
    const uint32_t b = pattern & 0xFFFE;
    unsigned l = 1;
    while (l < 15 && b >= limit[l])
        ++l;
    uint32_t k = position[l] + ((b - limit[l - 1]) >> (16 - l));
    if (k >= lengths.size())
        k = 0;
    return {list[k], l};
}

// Code lengths as a table header may send them: about a third of the symbols unused, the
// others 1 to `spread` bits long, which need not make a complete code.
std::vector<uint8_t> RandomLengths(std::mt19937& random, size_t count, unsigned spread)
{
    std::vector<uint8_t> lengths(count, 0);
    for (uint8_t& length : lengths)
        if (random() % 3 != 0)
            length = static_cast<uint8_t>(1 + random() % spread);
    return lengths;
}

}  // namespace

TEST(RarHuffmanTable, LookupAgreesWithTheLimitRuleOnEveryPattern)
{
    std::mt19937 random(11);
    for (int round = 0; round < 24; ++round) {
        const size_t count = round % 3 == 0 ? 19 : (round % 3 == 1 ? 48 : 298);
        const unsigned spread = 1 + round % 15;  // short codes only, up to every length
        const std::vector<uint8_t> lengths = RandomLengths(random, count, spread);
        SCOPED_TRACE("round " + std::to_string(round));
        RarHuffmanTable table;
        table.Build(lengths.data(), lengths.size());
        for (uint32_t pattern = 0; pattern < 0x10000; pattern += 1 + random() % 61) {
            const std::array<uint8_t, 4> bytes = {static_cast<uint8_t>(pattern >> 8), static_cast<uint8_t>(pattern), 0, 0};
            MemoryArchiveSource source(bytes);
            RarBitInput input;
            input.Start(source, 0, bytes.size());
            const uint32_t symbol = table.Decode(input);
            const Decoded expected = Reference(lengths, pattern);
            ASSERT_EQ(symbol, expected.symbol) << "pattern " << pattern;
            ASSERT_EQ(input.Peek16(), (pattern << expected.length) & 0xFFFF) << "pattern " << pattern;
        }
    }
}

TEST(RarHuffmanTable, DecodeAndRefillFindsTheCodeInTheLeastBitsItMayBeGiven)
{
    // The decoder's runs look a code up in the bits held before the refill that follows:
    // 16 of them at the least, the rest of the buffer then unread zeros.
    std::mt19937 random(12);
    for (int round = 0; round < 12; ++round) {
        const unsigned spread = 4 + round;  // up to every length, with codes longer than a quick lookup
        const std::vector<uint8_t> lengths = RandomLengths(random, 298, spread);
        SCOPED_TRACE("round " + std::to_string(round));
        RarHuffmanTable table;
        table.Build(lengths.data(), lengths.size());
        for (uint32_t pattern = 0; pattern < 0x10000; pattern += 1 + random() % 61) {
            // 40 bits before the pattern, taken so that the pattern's 16 are all that is held.
            std::vector<uint8_t> bytes(16 + 64, 0);
            for (size_t i = 0; i < 16; ++i)
                bytes[i] = static_cast<uint8_t>(random());
            bytes[5] = static_cast<uint8_t>(pattern >> 8);
            bytes[6] = static_cast<uint8_t>(pattern);
            RarBitBuffer bits(RarBitCursor(bytes.data(), 0));
            bits.Take(RarBitBuffer::kHeldAfterRefill - 16);
            const Decoded expected = Reference(lengths, pattern);
            ASSERT_EQ(table.DecodeAndRefill(bits), expected.symbol) << "pattern " << pattern;
            ASSERT_EQ(bits.BitPosition(), 40 + expected.length) << "pattern " << pattern;
            ASSERT_EQ(bits.Peek16(), RarBitCursor(bytes.data(), 40 + expected.length).Peek16()) << "pattern " << pattern;
        }
    }
}
