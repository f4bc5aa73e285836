// The entry check's CRC folds sixteen bytes a step where the processor can: every length
// and alignment, and a CRC carried on from bytes before, must give zlib's value.
#include "torvStatic/Archive/ArchiveCrc32.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>
#include <zlib.h>

TEST(ArchiveCrc32, GivesZlibsCrcForEveryLengthAlignmentAndStart)
{
    std::mt19937 random(5);
    std::vector<uint8_t> bytes(70000);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    // Lengths around the folding's steps (16 and 64 bytes) and a long run.
    std::vector<size_t> sizes;
    for (size_t size = 0; size <= 200; ++size)
        sizes.push_back(size);
    sizes.insert(sizes.end(), {255, 256, 257, 1023, 4096, 4111, 65536, 69990});
    for (const size_t offset : {size_t{0}, size_t{1}, size_t{7}}) {
        for (const size_t size : sizes) {
            for (const uint32_t before : {0u, 0x12345678u, 0xFFFFFFFFu}) {
                SCOPED_TRACE("offset " + std::to_string(offset) + ", size " + std::to_string(size) + ", before "
                             + std::to_string(before));
                const auto expected = static_cast<uint32_t>(crc32(before, bytes.data() + offset, static_cast<uInt>(size)));
                ASSERT_EQ(ArchiveCrc32::Of(bytes.data() + offset, size, before), expected);
            }
        }
    }
}

TEST(ArchiveCrc32, CarriesOnAcrossPieces)
{
    std::vector<uint8_t> bytes(1000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 37 + (i >> 5));
    const uint32_t whole = ArchiveCrc32::Of(bytes.data(), bytes.size());
    for (const size_t cut : {size_t{1}, size_t{63}, size_t{64}, size_t{500}, size_t{999}})
        EXPECT_EQ(ArchiveCrc32::Of(bytes.data() + cut, bytes.size() - cut, ArchiveCrc32::Of(bytes.data(), cut)), whole)
            << "cut at " << cut;
}
