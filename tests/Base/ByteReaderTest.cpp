/*
 * Exercises a reader that walks a byte buffer from front to back, putting little-endian values
 * into out parameters and returning whether each read fitted. The tests cover the good path, a
 * failure in mid-buffer, and each kind of read run short from the start. One failed read spoils
 * the reader for good, so the order of calls within a test matters.
 */
#include "Base/ByteReader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

TEST(ByteReader, ReadsLittleEndian)
{
    const std::vector<uint8_t> bytes = {0xAB,                    // U8
                                        0x34, 0x12,              // U16 0x1234
                                        0xEF, 0xBE, 0xAD, 0xDE,  // U32 0xDEADBEEF
                                        0xFE, 0xFF, 0xFF, 0xFF,  // I32 -2
                                        0x00, 0x00, 0xC0, 0xBF,  // F32 -1.5
                                        0x01, 0x02, 0x03,        // Bytes
                                        0x00, 0x00, 0x09};       // skipped, then U8
    ByteReader in(bytes);
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    int32_t i32 = 0;
    float f32 = 0;
    std::array<uint8_t, 3> raw{};
    ASSERT_TRUE(in.U8(u8) && in.U16(u16) && in.U32(u32) && in.I32(i32) && in.F32(f32) && in.Bytes(raw));
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(f32, -1.5f);
    EXPECT_EQ(raw, (std::array<uint8_t, 3>{1, 2, 3}));
    // 1 + 2 + 4 + 4 + 4 + 3 = 18 of the 21 bytes are consumed, leaving two to skip and the final
    // 9.
    EXPECT_EQ(in.Position(), 18u);
    EXPECT_EQ(in.Remaining(), 3u);

    ASSERT_TRUE(in.Skip(2));
    ASSERT_TRUE(in.U8(u8));
    EXPECT_EQ(u8, 9);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_TRUE(in.Ok());
}

// A short read fails without consuming or writing anything, and so does every read
// after it, even one that would have fitted.
TEST(ByteReader, ShortReadFailsAndSticks)
{
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    ByteReader in(bytes);
    uint16_t u16 = 0;
    ASSERT_TRUE(in.U16(u16));

    // 77 marks the variable, so a failed read that wrote anything, even zero, would show.
    uint32_t u32 = 77;
    EXPECT_FALSE(in.U32(u32));
    EXPECT_EQ(u32, 77u);
    EXPECT_FALSE(in.Ok());
    EXPECT_EQ(in.Position(), 2u);
    // Three bytes are still unread, but a failed reader reports none left, while Position stays
    // where the last good read ended.
    EXPECT_EQ(in.Remaining(), 0u);

    uint8_t u8 = 77;
    EXPECT_FALSE(in.U8(u8));
    EXPECT_EQ(u8, 77);
    std::array<uint8_t, 1> raw = {77};
    EXPECT_FALSE(in.Bytes(raw));
    EXPECT_EQ(raw[0], 77);
    // Requests for no bytes would fit anywhere, so these two show that the failed state alone
    // refuses them.
    EXPECT_FALSE(in.Bytes({}));
    EXPECT_FALSE(in.Skip(0));
    EXPECT_EQ(in.Position(), 2u);
}

TEST(ByteReader, EveryKindOfReadCanRunShort)
{
    struct Case {
        const char* what;
        size_t available;
        bool (*read)(ByteReader&);
    };
    // The cases before the last have one byte too few, the nearest miss: 3 for a four-byte value,
    // 4 for five bytes.
    const Case cases[] = {
        {"U8", 0, [](ByteReader& in) { uint8_t v; return in.U8(v); }},
        {"U16", 1, [](ByteReader& in) { uint16_t v; return in.U16(v); }},
        {"U32", 3, [](ByteReader& in) { uint32_t v; return in.U32(v); }},
        {"I32", 3, [](ByteReader& in) { int32_t v; return in.I32(v); }},
        {"F32", 3, [](ByteReader& in) { float v; return in.F32(v); }},
        {"Bytes", 4, [](ByteReader& in) { std::array<uint8_t, 5> v; return in.Bytes(v); }},
        {"Skip", 4, [](ByteReader& in) { return in.Skip(5); }},
        {"huge Skip", 4, [](ByteReader& in) { return in.Skip(std::numeric_limits<size_t>::max()); }},
    };
    const std::vector<uint8_t> bytes(4, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ByteReader in(std::span<const uint8_t>(bytes).first(c.available));
        EXPECT_FALSE(c.read(in));
        EXPECT_FALSE(in.Ok());
        EXPECT_EQ(in.Position(), 0u);
    }
}
