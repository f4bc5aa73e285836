// A pair entry must give exactly what decoding the two codes one at a time gives, for
// every bit pattern, also for the incomplete and over-full tables that corrupt data sends,
// and must never swallow the symbol that sends new tables.
#include "torvStatic/Archive/MemoryArchiveSource.h"
#include "torvStatic/Archive/RarAudioPairTable.h"
#include "torvStatic/Archive/RarBitInput.h"
#include "torvStatic/Archive/RarHuffmanTable.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> RandomLengths(std::mt19937& random, unsigned spread)
{
    std::vector<uint8_t> lengths(257, 0);
    for (uint8_t& length : lengths)
        if (random() % 3 != 0)
            length = static_cast<uint8_t>(1 + random() % spread);
    return lengths;
}

}  // namespace

TEST(RarAudioPairTable, PairsDecodeAsTheCodesOneAtATime)
{
    std::mt19937 random(17);
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Short codes make pairs. Random lengths are mostly over-full, where every pattern
        // decodes as a one-bit code; so some rounds take a complete set that gives the symbol
        // for new tables a short code.
        std::vector<uint8_t> lengths0 = RandomLengths(random, 1 + round % 8);
        std::vector<uint8_t> lengths1 = RandomLengths(random, 1 + (round * 5) % 8);
        if (round % 4 == 0) {
            std::vector<uint8_t> complete(257, 0);
            complete[round] = 1;
            complete[256] = 2;
            complete[round + 1] = 3;
            complete[round + 2] = 3;
            lengths0 = complete;
            lengths1 = complete;
        }
        RarHuffmanTable first, second;
        first.Build(lengths0.data(), lengths0.size());
        second.Build(lengths1.data(), lengths1.size());
        RarAudioPairTable pairs;
        pairs.Build(first, second);

        size_t found = 0;
        for (uint32_t pattern = 0; pattern < 0x10000; pattern += 1 + random() % 7) {
            const uint32_t entry = pairs.Lookup(pattern >> (16 - RarAudioPairTable::kBits));
            if (entry == 0)
                continue;
            ++found;
            const uint32_t tail = random() & 0xFFFF;  // bits past the pattern: they must not matter
            const std::array<uint8_t, 6> bytes = {static_cast<uint8_t>(pattern >> 8), static_cast<uint8_t>(pattern),
                                                  static_cast<uint8_t>(tail >> 8), static_cast<uint8_t>(tail), 0, 0};
            MemoryArchiveSource source(bytes);
            RarBitInput input;
            input.Start(source, 0, bytes.size());
            ASSERT_EQ(RarAudioPairTable::First(entry), first.Decode(input)) << "pattern " << pattern;
            ASSERT_EQ(RarAudioPairTable::Second(entry), second.Decode(input)) << "pattern " << pattern;
            ASSERT_NE(RarAudioPairTable::Second(entry), 256u) << "pattern " << pattern;
            ASSERT_EQ(input.Cursor().BitPosition(), RarAudioPairTable::Length(entry)) << "pattern " << pattern;
        }
        if (round % 8 == 0) {
            EXPECT_GT(found, 0u);  // one-bit codes always pair
        }
    }
}
