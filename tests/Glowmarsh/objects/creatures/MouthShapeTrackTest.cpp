// The .phn reader: tracks made by the tools' own writer, and files cut, padded or
// grown past what the game keeps.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "Glowmarsh/objects/face/MouthShapeTrack.h"
#include "support/InstallationFolder.h"
#include "tools/mkphn/PhnWriter.h"

namespace {

std::vector<uint8_t> Counting(size_t frames)
{
    std::vector<uint8_t> shapes(frames);
    for (size_t i = 0; i < frames; ++i)
        shapes[i] = static_cast<uint8_t>(i % 32 + 1);
    return shapes;
}

std::vector<uint8_t> FileOfSize(size_t size)
{
    std::vector<uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

}  // namespace

TEST(MouthShapeTrack, WrittenTracksReadBackFrameForFrame)
{
    const std::vector<uint8_t> shapes = {1, 6, 32, 0, 4, 33, 255, 12};
    MouthShapeTrack track;
    track.Load(PhnWriter::Write(shapes), false);
    ASSERT_EQ(track.Length(), static_cast<int32_t>(shapes.size()));
    for (size_t i = 0; i < shapes.size(); ++i)
        EXPECT_EQ(track.At(i), shapes[i]) << i;
}

// A file of S bytes holds S - 33 frames: the header, then frames up to the last byte,
// which is read and never stored.
TEST(MouthShapeTrack, FramesFollowTheFileSize)
{
    struct Case {
        const char* what;
        size_t size;
        int32_t frames;
    };
    const Case cases[] = {
        {"empty", 0, 0},          {"header cut short", 20, 0},  {"header only", 32, 0},
        {"33 bytes", 33, 0},      {"34 bytes", 34, 1},          {"40 bytes", 40, 7},
        {"633 bytes", 633, 600},  {"634 bytes", 634, 600},      {"huge", 100000, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouthShapeTrack track;
        track.Load(FileOfSize(c.size), false);
        EXPECT_EQ(track.Length(), c.frames);
        if (c.frames > 0) {
            EXPECT_EQ(track.At(0), 32);  // the byte after the header
            EXPECT_EQ(track.At(static_cast<size_t>(c.frames - 1)), static_cast<uint8_t>(32 + c.frames - 1));
        }
    }
}

TEST(MouthShapeTrack, AShiftedLoadAddsTwentyThree)
{
    MouthShapeTrack track;
    track.Load(PhnWriter::Write(std::vector<uint8_t>{1, 9, 240}), true);
    ASSERT_EQ(track.Length(), 3);
    EXPECT_EQ(track.At(0), 24);
    EXPECT_EQ(track.At(1), 32);
    EXPECT_EQ(track.At(2), 7);  // a byte wraps as it is stored
}

// A shorter track leaves the entries past its length as the longer one left them; only
// the length says what plays.
TEST(MouthShapeTrack, AShorterTrackKeepsTheOlderEntriesPastItsLength)
{
    MouthShapeTrack track;
    track.Load(PhnWriter::Write(Counting(10)), false);
    track.Load(PhnWriter::Write(std::vector<uint8_t>{20, 21}), false);
    EXPECT_EQ(track.Length(), 2);
    EXPECT_EQ(track.At(1), 21);
    EXPECT_EQ(track.At(5), 6);
    EXPECT_EQ(track.At(MouthShapeTrack::kCapacity), 0);  // past the capacity reads nothing
}

TEST(MouthShapeTrack, FilesAreReadLooseAndCutAtSixHundredFrames)
{
    InstallationFolder folder;
    folder.Write("Data/Models/Common/MouthShapes/Gest_Wave.phn", PhnWriter::Write(Counting(12)));
    folder.Write("Data/Models/Common/MouthShapes/Long.phn", PhnWriter::Write(Counting(5000)));
    MouthShapeTrack track;
    EXPECT_TRUE(track.LoadFile("Data\\Models\\Common\\MouthShapes\\Gest_Wave.phn", false));
    EXPECT_EQ(track.Length(), 12);
    EXPECT_EQ(track.At(11), 12);
    EXPECT_TRUE(track.LoadFile("data\\models\\common\\mouthshapes\\LONG.PHN", false));
    EXPECT_EQ(track.Length(), 600);
    EXPECT_EQ(track.At(599), static_cast<uint8_t>(599 % 32 + 1));
    EXPECT_FALSE(track.LoadFile("Data\\Models\\Common\\MouthShapes\\Missing.phn", false));
    EXPECT_EQ(track.Length(), 0);
}
