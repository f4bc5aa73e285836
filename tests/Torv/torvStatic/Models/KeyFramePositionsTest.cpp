// The key frames of one model file, with the frames the file repeats kept once.
#include "torvStatic/Models/KeyFramePositions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Frame = std::vector<float>;

std::vector<float> Joined(const std::vector<Frame>& frames)
{
    std::vector<float> floats;
    for (const Frame& frame : frames)
        floats.insert(floats.end(), frame.begin(), frame.end());
    return floats;
}

}  // namespace

TEST(KeyFramePositions, ARepeatedFrameIsKeptOnceAndEveryFrameReadsAsTheFileGaveIt)
{
    const Frame a{0, 1, 2, 3, 4, 5}, b{0, 1, 2, 3, 4, 6}, c{-0.0f, 1, 2, 3, 4, 5}, d{9, 9, 9, 9, 9, 9};
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        size_t stored;
    };
    const Case cases[] = {
        {"all apart", {a, b, d}, 3},
        {"a held pose and a way back", {a, a, b, d, b, a}, 3},
        {"one float apart is apart", {a, b}, 2},
        {"minus zero is another value", {a, c}, 2},
        {"one frame", {d}, 1},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyFramePositions positions(Joined(c.frames), 6);
        EXPECT_EQ(positions.FrameCount(), c.frames.size());
        EXPECT_EQ(positions.StoredFrameCount(), c.stored);
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            const std::span<const float> read = positions.Frame(frame);
            EXPECT_EQ(Frame(read.begin(), read.end()), c.frames[frame]) << "frame " << frame;
        }
        EXPECT_TRUE(positions.Frame(c.frames.size()).empty());
    }
}

TEST(KeyFramePositions, SetsOfTheSameFramesAreEqualAndOthersAreNot)
{
    const Frame a{1, 2, 3}, b{4, 5, 6};
    EXPECT_EQ(KeyFramePositions(Joined({a, b, a}), 3), KeyFramePositions(Joined({a, b, a}), 3));
    EXPECT_FALSE(KeyFramePositions(Joined({a, b, a}), 3) == KeyFramePositions(Joined({a, b, b}), 3));
    EXPECT_FALSE(KeyFramePositions(Joined({a, b}), 3) == KeyFramePositions(Joined({a, b, a}), 3));
}
