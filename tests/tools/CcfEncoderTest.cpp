// Streams built from chosen tokens reach every code form of the format: every length
// and distance class, the four recent distances, the repeat of the last copy, the
// short copies, and copies that reach back before the stream's start (zeros).
#include "tools/ccftool/CcfArchiveWriter.h"
#include "tools/ccftool/CcfEncoder.h"
#include "torvStatic/Archive/MemoryArchiveSource.h"
#include "torvStatic/Archive/RarArchiveReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kLengthBase[28] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10,  12,  14,  16,  20,
                                      24, 28, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224};
constexpr uint32_t kLengthTop[28] = {0,  1,  2,  3,  4,  5,  6,  7,  9,   11,  13,  15,  19,  23,
                                     27, 31, 39, 47, 55, 63, 79, 95, 111, 127, 159, 191, 223, 255};

// Every distance class's first and last distance.
std::vector<uint32_t> DistanceClassEnds()
{
    std::vector<uint32_t> ends;
    uint32_t base = 0;
    for (int slot = 0; slot < 48; ++slot) {
        const int bits = slot < 4 ? 0 : std::min((slot - 2) / 2, 16);
        ends.push_back(base + 1);
        ends.push_back(base + (1u << bits));
        base += 1u << bits;
    }
    return ends;
}

uint32_t Steps(uint32_t distance)
{
    return (distance >= 8192) + (distance >= 262144);
}

std::vector<CcfToken> EveryForm()
{
    std::mt19937 random(7);
    std::vector<CcfToken> tokens;
    for (int i = 0; i < 64; ++i)
        tokens.push_back({0, 0, static_cast<uint8_t>(random())});
    // Every distance class, with the shortest and the longest length it allows.
    for (const uint32_t distance : DistanceClassEnds()) {
        tokens.push_back({3 + Steps(distance), distance, 0});
        tokens.push_back({0, 0, static_cast<uint8_t>(random())});
        tokens.push_back({258 + Steps(distance), distance, 0});
        tokens.push_back({0, 0, static_cast<uint8_t>(random())});
    }
    // Every length class at both ends, at fresh distances.
    for (int slot = 0; slot < 28; ++slot) {
        tokens.push_back({kLengthBase[slot] + 3, 1000u + 2 * static_cast<uint32_t>(slot), 0});
        tokens.push_back({kLengthTop[slot] + 3, 1001u + 2 * static_cast<uint32_t>(slot), 0});
    }
    // The four recent distances, at every length class and past each distance step.
    const uint32_t recent[4] = {100, 300, 9000, 300000};
    for (int slot = 0; slot < 28; ++slot) {
        for (const uint32_t distance : recent) {
            tokens.push_back({0, 0, static_cast<uint8_t>(random())});
            tokens.push_back({8, distance, 0});
        }
        for (const uint32_t distance : {recent[slot % 4], recent[(slot + 1) % 4]}) {
            const uint32_t steps = (distance >= 257) + Steps(distance);
            tokens.push_back({(slot % 2 ? kLengthTop[slot] : kLengthBase[slot]) + 2 + steps, distance, 0});
        }
    }
    // The last copy again, then short copies of two bytes at every short distance class.
    tokens.push_back({40, 777, 0});
    tokens.push_back({40, 777, 0});
    for (const uint32_t distance : {1u, 4u, 5u, 8u, 9u, 16u, 17u, 32u, 33u, 64u, 65u, 128u, 129u, 192u, 193u, 256u}) {
        tokens.push_back({0, 0, static_cast<uint8_t>(random())});
        tokens.push_back({2, distance, 0});
    }
    return tokens;
}

bool ExtractsAs(const Bytes& archive, const std::string& name, const Bytes& expected)
{
    MemoryArchiveSource source(archive);
    RarArchiveReader reader(source);
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    const bool ok = reader.Extract(name, buffer, size);
    const bool same = ok && Bytes(buffer, buffer + size) == expected;
    std::free(buffer);
    return same;
}

}  // namespace

TEST(CcfEncoder, EveryCodeFormDecodes)
{
    const std::vector<CcfToken> tokens = EveryForm();
    for (const size_t blockSymbols : {size_t{65536}, size_t{7}}) {
        SCOPED_TRACE("new tables every " + std::to_string(blockSymbols) + " symbols");
        CcfEncoder encoder;
        const auto packed = encoder.EncodeTokens(tokens, false, {0, blockSymbols});
        ASSERT_TRUE(packed.has_value());
        const Bytes content = encoder.History();
        CcfArchiveWriter writer(false);
        writer.AddPacked("forms", content, *packed, 0);
        EXPECT_TRUE(ExtractsAs(writer.Bytes(), "forms", content));
    }
}

// The decoder copies in chunks and decodes in runs between its window checks; these
// copies sit where that could go wrong: across the window's end, from a full window back
// (a source just ahead of the target, still holding the bytes of the lap before),
// overlapping their own output at every short distance, and on into a third lap, where
// a run that went past the flush point would overwrite bytes not yet handed out.
TEST(CcfEncoder, CopiesAcrossTheWindowEndAndFromAFullWindowBack)
{
    constexpr uint32_t kWindow = 0x100000;
    std::mt19937 random(5);
    std::vector<CcfToken> tokens;
    uint64_t produced = 0;
    const auto add = [&](uint32_t length, uint32_t distance) {
        tokens.push_back({length, distance, static_cast<uint8_t>(random())});
        produced += length ? length : 1;
    };
    // Literals and copies from anywhere in the window (random data, so the laps differ).
    const auto fill = [&](uint64_t end) {
        while (produced < end) {
            const uint64_t reach = std::min<uint64_t>(produced, kWindow);
            if (produced + 200 > end || reach < 300 || random() % 8 == 0)
                add(0, 0);
            else
                add(200, 257 + static_cast<uint32_t>(random() % (reach - 256)));
        }
    };
    fill(kWindow - 1500);
    for (uint32_t distance = 1; distance <= 17; ++distance) {  // crosses the window's end
        add(150, distance);
        add(0, 0);
    }
    for (const uint32_t back : {0u, 1u, 2u, 3u, 7u, 8u, 9u, 15u, 16u, 17u, 300u, 5000u}) {
        for (const uint32_t length : {5u, 8u, 9u, 16u, 31u, 260u}) {
            add(length, kWindow - back);
            add(0, 0);
        }
    }
    for (const uint32_t length : {2u, 3u, 4u, 7u, 9u, 64u, 255u})
        for (uint32_t distance = 1; distance <= 9; ++distance)
            add(length, distance);
    fill(2 * uint64_t{kWindow} + 5000);

    CcfEncoder encoder;
    const auto packed = encoder.EncodeTokens(tokens, false, {0, 4096});
    ASSERT_TRUE(packed.has_value());
    const Bytes content = encoder.History();
    ASSERT_EQ(content.size(), produced);
    CcfArchiveWriter writer(false);
    writer.AddPacked("laps", content, *packed, 0);
    EXPECT_TRUE(ExtractsAs(writer.Bytes(), "laps", content));
}

TEST(CcfEncoder, RefusesCopiesTheFormatCannotCode)
{
    const CcfToken cases[] = {
        {2, 300, 0},        // two bytes only reach 256 back
        {3, 8192, 0},       // from 8 KiB back a copy is at least 4 long
        {4, 262144, 0},     // from 256 KiB back at least 5
        {259, 100, 0},      // longer than 258 near by
        {10, 0x100001, 0},  // beyond the window
        {10, 0, 0},
    };
    for (const CcfToken& token : cases) {
        SCOPED_TRACE(std::to_string(token.length) + " at " + std::to_string(token.distance));
        CcfEncoder encoder;
        EXPECT_FALSE(encoder.EncodeTokens(std::span<const CcfToken>(&token, 1), false, {}).has_value());
    }
}
