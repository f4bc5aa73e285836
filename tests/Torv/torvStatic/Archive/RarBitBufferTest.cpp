// The register-held bit reader of the decoder's hot loops must read what the plain cursor
// reads, from any starting bit, and hand back the exact position it reached.
#include "torvStatic/Archive/RarBitBuffer.h"
#include "torvStatic/Archive/RarBitCursor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

TEST(RarBitBuffer, ReadsWhatTheCursorReadsAndEndsWhereItEnds)
{
    std::mt19937 random(3);
    std::vector<uint8_t> bytes(4096 + 64);  // the slack past the data, as the input has
    for (size_t i = 0; i < 4096; ++i)
        bytes[i] = static_cast<uint8_t>(random());
    for (const size_t startBit : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{13}, size_t{1001}}) {
        SCOPED_TRACE("from bit " + std::to_string(startBit));
        RarBitCursor cursor(bytes.data(), startBit);
        RarBitBuffer buffer(cursor);
        // Codes (up to 15 bits, topped up first) and numbers of 0-16 bits, as the decoder takes them.
        while (cursor.BitPosition() < 4096 * 8 - 64) {
            if (random() % 2) {
                buffer.RefillFor(RarBitBuffer::kCodeBits);
                ASSERT_EQ(buffer.Peek16() & 0xFFFE, cursor.Peek16() & 0xFFFE) << "at bit " << cursor.BitPosition();
                const unsigned length = 1 + random() % RarBitBuffer::kCodeBits;
                buffer.Take(length);
                cursor.Take(length);
            } else {
                buffer.Refill();
                const unsigned n = random() % 17;
                ASSERT_EQ(buffer.Bits(n), cursor.Bits(n)) << n << " bits at bit " << cursor.BitPosition();
            }
            ASSERT_EQ(buffer.BitPosition(), cursor.BitPosition());
        }
        EXPECT_EQ(buffer.Cursor().Peek16(), cursor.Peek16());
    }
}
