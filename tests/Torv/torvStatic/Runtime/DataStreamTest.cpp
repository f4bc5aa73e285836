/*
 * Drives a DataStream through scripted reads, seeks and end checks and compares each result with a
 * table. Each table row gets a fresh stream over the same eight-byte buffer, and its steps run in
 * order on that stream, so a later step also proves where the earlier ones left the position. The
 * read steps compare the whole destination byte by byte. Separate tests cover a null buffer or
 * destination, and closing.
 */
#include "torvStatic/Runtime/DataStream.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {
enum class Op { Read, Seek, AtEnd };

// Read: a = item size, b = item count, result = whole items, and the stream must
// have copied `copied` bytes starting at buffer offset `from`.
// Seek: a = offset, b = origin, result = 0 or -1. AtEnd: result = 1, 0 or -1.
struct Step {
    Op op;
    // Wide enough for both negative offsets and 0x80000001, which a braced initializer could not
    // narrow to int32_t. The test casts to the parameter type at the call.
    int64_t a;
    int64_t b;
    int32_t result;
    // Means nothing when `copied` is 0.
    int32_t from = 0;
    int32_t copied = 0;
};

struct Case {
    const char* what;
    // The size told to the stream, not the buffer's real length of eight; it may be negative.
    int32_t size;
    std::vector<Step> steps;
};

// Differs from all the buffer bytes, 0x10 to 0x17, so an unwritten byte cannot pass for a copied
// one.
constexpr uint8_t kUntouched = 0xEE;

// Origins are 0 for the start, 1 for the current position and 2 for the end. A position past the
// end is kept, not clamped: with 6 bytes, seeking 10 from the end gives 16, and -12 from there
// gives 4, so the next read returns buffer[4].
const std::vector<Case> kCases = {
    {"a partial trailing item is copied but not counted",
     6,
     {{Op::Read, 4, 2, 1, 0, 6}, {Op::AtEnd, 0, 0, 1}, {Op::Read, 1, 1, 0, 6, 0}}},
    {"zero item size or count moves nothing",
     6,
     {{Op::Read, 0, 5, 0, 0, 0}, {Op::Read, 4, 0, 0, 0, 0}, {Op::Read, 1, 2, 2, 0, 2}}},
    {"reads continue where the last stopped",
     6,
     {{Op::Read, 2, 1, 1, 0, 2}, {Op::Read, 1, 3, 3, 2, 3}, {Op::Read, 4, 1, 0, 5, 1}, {Op::AtEnd, 0, 0, 1}}},
    {"seeking before the start fails and keeps the position",
     6,
     {{Op::Read, 1, 2, 2, 0, 2},
      {Op::Seek, -1, 0, -1},
      {Op::Seek, -3, 1, -1},
      {Op::Seek, -7, 2, -1},
      {Op::Read, 1, 1, 1, 2, 1}}},
    {"each origin",
     6,
     {{Op::Seek, 3, 0, 0},
      {Op::Read, 1, 1, 1, 3, 1},
      {Op::Seek, 1, 1, 0},
      {Op::Read, 1, 1, 1, 5, 1},
      {Op::Seek, -4, 2, 0},
      {Op::Read, 1, 1, 1, 2, 1}}},
    {"seeking to the end",
     6,
     {{Op::AtEnd, 0, 0, 0}, {Op::Seek, 0, 2, 0}, {Op::AtEnd, 0, 0, 1}, {Op::Read, 1, 1, 0, 6, 0}}},
    {"seeking past the end succeeds and reads nothing",
     6,
     {{Op::Seek, 10, 2, 0},
      {Op::AtEnd, 0, 0, 1},
      {Op::Read, 1, 1, 0, 0, 0},
      {Op::Seek, -12, 1, 0},
      {Op::Read, 1, 1, 1, 4, 1}}},
    {"an unknown origin fails", 6, {{Op::Seek, 1, 3, -1}, {Op::Seek, 0, -1, -1}, {Op::Read, 1, 1, 1, 0, 1}}},
    {"an empty buffer is at its end at once", 0, {{Op::AtEnd, 0, 0, 1}, {Op::Read, 1, 1, 0, 0, 0}}},
    {"a negative size counts as empty",
     -5,
     {{Op::AtEnd, 0, 0, 1}, {Op::Read, 1, 1, 0, 0, 0}, {Op::Seek, 0, 2, 0}, {Op::AtEnd, 0, 0, 1}}},
    // 2 x 0x80000001 is 2 in 32 bits: a wrapped product would read one item.
    {"item size x count does not wrap", 6, {{Op::Read, 2, 0x80000001, 3, 0, 6}, {Op::AtEnd, 0, 0, 1}}},
    {"a position that would overflow fails",
     6,
     {{Op::Seek, 0x7FFFFFFF, 0, 0},
      {Op::Seek, 1, 1, -1},
      {Op::Seek, 0x7FFFFFFF, 2, -1},
      {Op::AtEnd, 0, 0, 1},
      {Op::Read, 1, 1, 0, 0, 0}}},
};

void CheckRead(DataStream& stream, const std::array<uint8_t, 8>& buffer, const Step& step)
{
    // Larger than the buffer, so bytes copied beyond the expected count land here and fail the
    // comparison.
    std::array<uint8_t, 16> destination;
    destination.fill(kUntouched);
    EXPECT_EQ(stream.Read(destination.data(), static_cast<uint32_t>(step.a), static_cast<uint32_t>(step.b)), step.result);
    for (int32_t i = 0; i < static_cast<int32_t>(destination.size()); ++i) {
        const uint8_t expected = i < step.copied ? buffer[static_cast<size_t>(step.from + i)] : kUntouched;
        EXPECT_EQ(destination[static_cast<size_t>(i)], expected) << "destination byte " << i;
    }
}
}  // namespace

TEST(DataStream, EdgeCases)
{
    // Two bytes past the valid size, so a read beyond it would show.
    const std::array<uint8_t, 8> buffer = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        DataStream stream(buffer.data(), c.size);
        for (size_t n = 0; n < c.steps.size(); ++n) {
            SCOPED_TRACE("step " + std::to_string(n));
            const Step& step = c.steps[n];
            switch (step.op) {
            case Op::Read:
                CheckRead(stream, buffer, step);
                break;
            case Op::Seek:
                EXPECT_EQ(stream.Seek(static_cast<int32_t>(step.a), static_cast<int32_t>(step.b)), step.result);
                break;
            case Op::AtEnd:
                EXPECT_EQ(stream.AtEnd(), step.result);
                break;
            }
        }
    }
}

TEST(DataStream, WithoutBufferOrDestinationNothingHappens)
{
    // The size claims 16 bytes, yet the null pointer decides: AtEnd gives -1 here, where an empty
    // but real buffer gives 1.
    DataStream empty(nullptr, 16);
    uint8_t byte = kUntouched;
    EXPECT_EQ(empty.Read(&byte, 1, 1), 0);
    EXPECT_EQ(empty.Seek(4, 0), 0) << "no buffer: the seek reports success";
    EXPECT_EQ(empty.AtEnd(), -1);
    EXPECT_EQ(byte, kUntouched);

    const uint8_t buffer[] = {1, 2, 3};
    DataStream stream(buffer, 3);
    EXPECT_EQ(stream.Read(nullptr, 1, 2), 0);
    EXPECT_EQ(stream.Read(&byte, 1, 1), 1);
    EXPECT_EQ(byte, 1) << "a read without destination consumes nothing";
}

TEST(DataStream, CloseLeavesTheBufferToItsOwner)
{
    std::vector<uint8_t> buffer = {7, 8, 9};
    {
        DataStream stream(buffer.data(), 3);
        // Close reports -1 and leaves the stream usable: the read after it still returns the first
        // byte.
        EXPECT_EQ(stream.Close(), -1);
        uint8_t byte = 0;
        EXPECT_EQ(stream.Read(&byte, 1, 1), 1);
        EXPECT_EQ(byte, 7);
    }
    buffer.push_back(10);  // still the owner's to change and free
    EXPECT_EQ(buffer, (std::vector<uint8_t>{7, 8, 9, 10}));
}
