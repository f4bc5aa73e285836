/*
 * Checks a writer that appends little-endian values to a vector the caller owns. One test compares
 * the bytes with a list written by hand; the other reads them back with ByteReader. The bytes
 * carry no type marks, so the reading loops must follow the same order as the writing ones.
 */
#include "Base/ByteWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "Base/ByteReader.h"

TEST(ByteWriter, WritesLittleEndianAfterWhatIsThere)
{
    // One byte is there beforehand, so a writer that cleared or overwrote the vector would fail.
    std::vector<uint8_t> bytes = {0x55};
    ByteWriter out(bytes);
    out.U8(0xAB);
    out.U16(0x1234);
    out.U32(0xDEADBEEFu);
    out.I32(-2);
    out.F32(1.0f);
    const std::array<uint8_t, 2> raw = {7, 8};
    out.Bytes(raw);
    out.Zeros(3);
    const std::vector<uint8_t> expected = {0x55, 0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF,
                                           0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F, 7,    8,    0,    0,    0};
    EXPECT_EQ(bytes, expected);
}

TEST(ByteWriter, RoundTripsThroughByteReader)
{
    constexpr int32_t kInts[] = {0, -1, -2, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    constexpr float kFloats[] = {0.0f, -0.0f, -1.5f, 3.1415927f, std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::infinity()};
    constexpr uint16_t kU16s[] = {0, 1, 0x8000, 0xFFFF};
    constexpr uint32_t kU32s[] = {0, 1, 0x80000000u, 0xFFFFFFFFu};

    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    for (const int32_t v : kInts)
        out.I32(v);
    for (const float v : kFloats)
        out.F32(v);
    for (const uint16_t v : kU16s)
        out.U16(v);
    for (const uint32_t v : kU32s)
        out.U32(v);
    out.U8(0xFF);
    // Five I32, seven F32, four U16, four U32 and one U8: 20 + 28 + 8 + 16 + 1 = 73 bytes.
    ASSERT_EQ(bytes.size(), 4u * 5 + 4u * 7 + 2u * 4 + 4u * 4 + 1);

    ByteReader in(bytes);
    for (const int32_t v : kInts) {
        int32_t read = 0;
        ASSERT_TRUE(in.I32(read));
        EXPECT_EQ(read, v);
    }
    for (const float v : kFloats) {
        float read = 0;
        ASSERT_TRUE(in.F32(read));
        // The bits are compared because -0.0f == 0.0f, so a lost sign would pass a comparison of
        // values.
        EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(v)) << v;
    }
    for (const uint16_t v : kU16s) {
        uint16_t read = 0;
        ASSERT_TRUE(in.U16(read));
        EXPECT_EQ(read, v);
    }
    for (const uint32_t v : kU32s) {
        uint32_t read = 0;
        ASSERT_TRUE(in.U32(read));
        EXPECT_EQ(read, v);
    }
    uint8_t last = 0;
    ASSERT_TRUE(in.U8(last));
    EXPECT_EQ(last, 0xFF);
    EXPECT_EQ(in.Remaining(), 0u);
}
