// The key frames of one model file, with the frames the file repeats kept once, in 16
// bits a position.
#include "torvStatic/Models/KeyFramePositions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using Frame = std::vector<float>;

// StoredBytes is expected to charge these eight bytes for each run on top of two bytes a kept
// value, so three runs add 24.
constexpr size_t kRunBytes = 2 * sizeof(uint32_t);  // where a run of values starts, how many

// The constructor takes one flat array and a count of floats a frame, so frames are laid end to
// end. They must share that length, or the frames after an odd one would be cut at the wrong
// places.
std::vector<float> Joined(const std::vector<Frame>& frames)
{
    std::vector<float> floats;
    for (const Frame& frame : frames)
        floats.insert(floats.end(), frame.begin(), frame.end());
    return floats;
}

// Copies the values out through the view's size and index operator, so that a whole frame can be
// compared in one expectation.
Frame Read(const KeyFramePositions& positions, size_t frame)
{
    const KeyFramePositions::FrameView view = positions.Frame(frame);
    Frame read;
    for (size_t index = 0; index < view.size(); ++index)
        read.push_back(view[index]);
    return read;
}

// Frames of `vertices` vertices that wander irregularly about `centre` by up to `reach`.
std::vector<Frame> Wandering(size_t frames, size_t vertices, float centre, float reach)
{
    std::vector<Frame> wandering(frames);
    // The frame number is scaled by axis: x turns 1.3 radians a frame, y 2.6 and z 3.9. The axes
    // therefore move out of step, and since a sine stays within -1 and 1, each value stays within
    // `reach` of `centre`.
    for (size_t frame = 0; frame < frames; ++frame)
        for (size_t index = 0; index < vertices * 3; ++index)
            wandering[frame].push_back(centre + reach * std::sin(0.37f * static_cast<float>(index) +
                                                                 1.3f * static_cast<float>(frame * (index % 3 + 1))));
    return wandering;
}

}  // namespace

TEST(KeyFramePositions, ARepeatedFrameIsKeptOnceAndEveryFrameReadsAsTheFileGaveIt)
{
    // c differs from a only in the sign of its first zero. Float comparison calls the two equal,
    // so the read-back check below cannot tell them apart; only the stored count of 2 shows that
    // they are kept separately.
    const Frame a{0, 1, 2, 3, 4, 5}, b{0, 1, 2, 3, 4, 6}, c{-0.0f, 1, 2, 3, 4, 5}, d{9, 9, 9, 9, 9, 9};
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        size_t stored;
    };
    // In the held pose, six frames hold the three different ones a, b and d. The last a and the
    // second b do not follow their twins, so a repeat has to be found among all earlier frames and
    // not just the one before.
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
            // Compared exactly, without a tolerance: these small whole numbers have to come
            // through the 16-bit steps unchanged.
            EXPECT_EQ(Read(positions, frame), c.frames[frame]) << "frame " << frame;
        }
        // The count itself is the first index past the end. For the empty set that is frame 0,
        // which must give an empty view too.
        EXPECT_TRUE(positions.Frame(c.frames.size()).empty());
    }
}

TEST(KeyFramePositions, SetsOfTheSameFramesAreEqualAndOthersAreNot)
{
    const Frame a{1, 2, 3}, b{4, 5, 6};
    EXPECT_EQ(KeyFramePositions(Joined({a, b, a}), 3), KeyFramePositions(Joined({a, b, a}), 3));
    // Both sides hold the same two different frames, so only the order in which frames refer to
    // them sets them apart.
    EXPECT_FALSE(KeyFramePositions(Joined({a, b, a}), 3) == KeyFramePositions(Joined({a, b, b}), 3));
    // The same two frames are stored on both sides again, but one set plays a third frame.
    EXPECT_FALSE(KeyFramePositions(Joined({a, b}), 3) == KeyFramePositions(Joined({a, b, a}), 3));
}

TEST(KeyFramePositions, EveryPositionReadsWithinHalfAStepOfItsAxisAndTakesTwoBytes)
{
    struct Case {
        const char* what;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"a creature's sway", Wandering(12, 40, 0.0f, 3.7f)},
        {"far from the origin", Wandering(6, 25, 1500.0f, 0.8f)},
        {"a level-wide piece", Wandering(4, 30, -20.0f, 900.0f)},
        {"a shiver", Wandering(5, 10, 2.0f, 1e-4f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyFramePositions positions(Joined(c.frames), c.frames.front().size());
        // The byte count below holds only if no frame repeats and no float stands still, so these
        // are asserted first and end the test if they fail.
        ASSERT_EQ(positions.StoredFrameCount(), c.frames.size());
        const size_t floats = c.frames.front().size();
        ASSERT_EQ(positions.MovingFloatCount(), floats);
        ASSERT_EQ(positions.RunCount(), 3u) << "each axis's values in one run";
        // The first case has 12 frames of 120 floats: 12 * 120 * 2 bytes of values and 24 of runs
        // make 2904.
        EXPECT_EQ(positions.StoredBytes(), c.frames.size() * floats * sizeof(uint16_t) + 3 * kRunBytes);
        // Each axis is judged by its own range over all frames. Far from the origin the range is
        // at most 1.6, which allows about 0.000024 for the step, while float rounding near 1500
        // allows about 0.00036 and decides the tolerance there.
        for (size_t axis = 0; axis < 3; ++axis) {
            // Starting from the infinities the wrong way round lets the first value replace both
            // bounds.
            float lowest = std::numeric_limits<float>::infinity(), highest = -lowest;
            for (const Frame& frame : c.frames)
                for (size_t index = axis; index < frame.size(); index += 3) {
                    lowest = std::min(lowest, frame[index]);
                    highest = std::max(highest, frame[index]);
                }
            // Half a step of at most span / 65534, and the float's own rounding there.
            const float tolerance = (highest - lowest) / 65534.0f +
                                    2.0f * std::max(std::abs(lowest), std::abs(highest)) *
                                        std::numeric_limits<float>::epsilon();
            for (size_t frame = 0; frame < c.frames.size(); ++frame) {
                const Frame read = Read(positions, frame);
                for (size_t index = axis; index < read.size(); index += 3)
                    ASSERT_NEAR(read[index], c.frames[frame][index], tolerance)
                        << "frame " << frame << ", float " << index;
            }
        }
    }
}

// A value whose steps no frame changes is kept once, and every frame reads it as before;
// a value two frames give in different floats that fall on one step stands still too.
TEST(KeyFramePositions, AValueStillThroughEveryFrameIsKeptOnce)
{
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        std::vector<Frame> read;  // empty: as given
        size_t moving;
        size_t runs;  // of values of one axis, moving or still, a vertex apart
    };
    // Runs are counted along one axis and break where moving turns to still. In "moving, still,
    // moving" x gives three runs and the still y and z one each, so 5. Where x spans 0 to 65534 a
    // step is exactly 1: going from 0 to 1 moves, while 10 and 10.25 share a step, count as still
    // and both read as 10.
    const Case cases[] = {
        {"every value moves", {{0, 1, 2}, {3, 4, 5}}, {}, 3, 3},
        {"one vertex stands", {{0, 1, 2, 7, 8, 9}, {3, 4, 5, 7, 8, 9}, {6, 1, 0, 7, 8, 9}}, {}, 3, 6},
        {"only x moves", {{0, 5, 2, 1, 5, 3}, {3, 5, 2, 4, 5, 3}}, {}, 2, 3},
        {"a held frame has nothing to move", {{0, 5, 2}, {0, 5, 2}}, {}, 0, 3},
        {"one step apart moves", {{0, 0, 0, 65534, 0, 0}, {1, 0, 0, 65534, 0, 0}}, {}, 1, 4},
        {"moving, still, moving", {{0, 0, 0, 5, 0, 0, 65534, 0, 0}, {1, 0, 0, 5, 0, 0, 65533, 0, 0}}, {}, 2, 5},
        {"floats apart on one step", {{0, 0, 0, 10, 0, 0, 65534, 0, 0}, {0, 0, 0, 10.25f, 0, 0, 65534, 0, 0}},
         {{0, 0, 0, 10, 0, 0, 65534, 0, 0}, {0, 0, 0, 10, 0, 0, 65534, 0, 0}}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t floats = c.frames.front().size();
        const KeyFramePositions positions(Joined(c.frames), floats);
        EXPECT_EQ(positions.MovingFloatCount(), c.moving);
        EXPECT_EQ(positions.RunCount(), c.runs);
        const size_t stored = positions.StoredFrameCount();
        // A moving float costs one value for each stored frame, a still one a single value in all.
        // "one vertex stands" stores 3 frames with 3 moving and 3 still floats: (3 * 3 + 3) * 2
        // bytes plus 6 runs of 8 make 72.
        EXPECT_EQ(positions.StoredBytes(),
                  (stored * c.moving + floats - c.moving) * sizeof(uint16_t) + c.runs * kRunBytes);
        const std::vector<Frame>& read = c.read.empty() ? c.frames : c.read;
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            EXPECT_EQ(Read(positions, frame), read[frame]) << "frame " << frame;
        }
    }
}

TEST(KeyFramePositions, AnAxisOfOneValueReadsItAndAValueNotFiniteReadsAsTheAxisSmallest)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // By axis, x holds 0.1, 0.9 and both infinities, y holds 2.7 throughout, and z holds -3, 5, 1
    // and a NaN. A range that took in an infinity or the NaN would spoil every other value of its
    // axis.
    const Frame a{0.1f, 2.7f, -3.0f, 0.9f, 2.7f, nan}, b{infinity, 2.7f, 5.0f, -infinity, 2.7f, 1.0f};
    const KeyFramePositions positions(Joined({a, b}), 6);
    const Frame readA = Read(positions, 0), readB = Read(positions, 1);
    // The range of y is zero wide, so its value must come back exactly and no division by the
    // width may reach the result.
    EXPECT_EQ(readA[1], 2.7f);
    EXPECT_EQ(readB[4], 2.7f);
    EXPECT_NEAR(readA[0], 0.1f, 1e-4f);
    EXPECT_NEAR(readA[3], 0.9f, 1e-4f);
    EXPECT_NEAR(readB[0], 0.1f, 1e-4f) << "x: the smallest finite value is 0.1";
    EXPECT_NEAR(readB[3], 0.1f, 1e-4f);
    // The ends of the z range read exactly, and so does 1, which lies halfway between -3 and 5.
    EXPECT_EQ(readA[2], -3.0f);
    EXPECT_EQ(readA[5], -3.0f) << "z: the smallest finite value is -3";
    EXPECT_EQ(readB[2], 5.0f);
    EXPECT_EQ(readB[5], 1.0f);
}

// A pose blends two frames as read: Blend gives, bit for bit, what blending the two
// frames' read values gives, for every pair, forward and backward weights, a held frame,
// a frame whose floats are not whole vertices, and values that hold still.
TEST(KeyFramePositions, ABlendGivesTheBlendOfTheFramesAsRead)
{
    struct Case {
        size_t floatsPerFrame;
        size_t stillEvery;  // every so many floats hold still through the frames; 0: none
    };
    // 21 floats are seven vertices, 4 are one vertex and a float over. Holding every third float
    // still freezes x alone; every fifth strikes the axes in turn and breaks up their runs.
    for (const auto [floatsPerFrame, stillEvery] : {Case{21, 0}, Case{4, 0}, Case{21, 3}, Case{21, 5}, Case{4, 3}}) {
        SCOPED_TRACE(testing::Message() << floatsPerFrame << " floats, still every " << stillEvery);
        const std::vector<Frame> frames = Wandering(4, floatsPerFrame, 12.0f, 3.5f);
        std::vector<Frame> cut(frames.size());
        for (size_t frame = 0; frame < frames.size(); ++frame) {
            // Wandering counts vertices, so it was asked for three times the floats needed; each
            // frame keeps only its first `floatsPerFrame`.
            cut[frame].assign(frames[frame].begin(), frames[frame].begin() + static_cast<std::ptrdiff_t>(floatsPerFrame));
            for (size_t index = 0; stillEvery > 0 && index < floatsPerFrame; index += stillEvery)
                cut[frame][index] = frames[0][index];  // where the pose holds still
        }
        const KeyFramePositions positions(Joined(cut), floatsPerFrame);
        // The leftover value shows that Blend replaces what the vector held and does not append to
        // it.
        std::vector<float> blended{99.0f};
        for (size_t from = 0; from < cut.size(); ++from)
            for (size_t to = 0; to < cut.size(); ++to)
                for (const float weight : {0.0f, -0.0f, 0.25f, -0.25f, 0.7f, -0.7f, 1.0f}) {
                    SCOPED_TRACE(testing::Message() << from << " to " << to << " by " << weight);
                    const Frame a = Read(positions, from), b = Read(positions, to);
                    Frame expected;
                    // A weight of zero or more starts from a, a negative one from b and goes back.
                    // From 10 to 14, a weight of 0.25 gives 11 and -0.25 gives 13. Minus zero
                    // compares as not below zero, so it starts from a. The comparison is exact, so
                    // Blend's arithmetic has to round as this expression does.
                    for (size_t index = 0; index < a.size(); ++index)
                        expected.push_back((weight >= 0.0f ? a[index] : b[index]) + weight * (b[index] - a[index]));
                    positions.Blend(from, to, weight, blended);
                    ASSERT_EQ(blended, expected);
                }
        // The vector still holds the last pair's blend here, so Blend has to empty it and not just
        // return.
        positions.Blend(0, cut.size(), 0.5f, blended);
        EXPECT_TRUE(blended.empty()) << "a frame past the last blends nothing";
    }
}
