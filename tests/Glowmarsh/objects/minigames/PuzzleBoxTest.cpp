// The puzzles' boxes: bounds held inclusively, widened sideways on request, and turned
// with the heading the way the puzzle's models turn, heights untouched.
#include <gtest/gtest.h>

#include "Glowmarsh/objects/minigames/PuzzleBox.h"

namespace {

constexpr float kNear = 1e-4f;

void ExpectBox(const PuzzleBox& box, const Vector3& min, const Vector3& max, const char* what)
{
    // Names the case in the message of whichever of the six checks fails.
    SCOPED_TRACE(what);
    EXPECT_NEAR(box.min.x, min.x, kNear);
    EXPECT_NEAR(box.min.y, min.y, kNear);
    EXPECT_NEAR(box.min.z, min.z, kNear);
    EXPECT_NEAR(box.max.x, max.x, kNear);
    EXPECT_NEAR(box.max.y, max.y, kNear);
    EXPECT_NEAR(box.max.z, max.z, kNear);
}

TEST(PuzzleBox, HoldsItsBoundsAboutThePuzzleAndWidensOnlySideways)
{
    // The box is relative to the puzzle. About `at` it spans x 9 to 11, y 5 to 8 and z -8 to -6; a
    // grow of 0.5 moves x out to 11.5 and z to -5.5 but leaves the top at 8.
    const PuzzleBox box{{-1.0f, 0.0f, 2.0f}, {1.0f, 3.0f, 4.0f}};
    const Vector3 at(10.0f, 5.0f, -10.0f);
    struct Case {
        const char* what;
        Vector3 p;
        float grow;
        bool held;
    };
    const Case cases[] = {
        {"a corner", {9.0f, 5.0f, -8.0f}, 0.0f, true},
        {"the far corner", {11.0f, 8.0f, -6.0f}, 0.0f, true},
        {"just past x", {11.01f, 6.0f, -7.0f}, 0.0f, false},
        {"just below", {10.0f, 4.99f, -7.0f}, 0.0f, false},
        {"past x, widened", {11.4f, 6.0f, -7.0f}, 0.5f, true},
        {"past z, widened", {10.0f, 6.0f, -5.6f}, 0.5f, true},
        {"above, widened: heights stay", {10.0f, 8.2f, -7.0f}, 0.5f, false},
        {"the box's own place, not the puzzle's", {0.0f, 1.0f, 3.0f}, 0.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.Holds(at, c.p, c.grow), c.held) << c.what;
}

TEST(PuzzleBox, TurnsLikeTheModelsAndStaysAxisAligned)
{
    // glRotatef(90, 0, 1, 0) takes (x, z) to (z, -x).
    PuzzleBox box{{1.0f, -0.5f, 3.0f}, {2.0f, 2.0f, 5.0f}};
    // The corners (1, 3) and (2, 5) go to (3, -1) and (5, -2), so the z bounds change places and
    // have to be sorted again for min to stay below max.
    box.Turn(90.0f);
    ExpectBox(box, {3.0f, -0.5f, -2.0f}, {5.0f, 2.0f, -1.0f}, "a quarter turn");
    // Turns add up: each call starts from the box the last one left, so the order of these steps
    // matters.
    box.Turn(90.0f);
    ExpectBox(box, {-2.0f, -0.5f, -5.0f}, {-1.0f, 2.0f, -3.0f}, "half a turn");
    box.Turn(-180.0f);
    ExpectBox(box, {1.0f, -0.5f, 3.0f}, {2.0f, 2.0f, 5.0f}, "turned back");
    // The turn back restored the first box, so this is 270 from the start: (x, z) goes to (-z, x).
    box.Turn(270.0f);
    ExpectBox(box, {-5.0f, -0.5f, 1.0f}, {-3.0f, 2.0f, 2.0f}, "the record's heading 270");
}

}  // namespace
