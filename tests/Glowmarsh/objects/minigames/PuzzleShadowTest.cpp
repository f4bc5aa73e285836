// The hero's shadow on a puzzle's floor, as the games follow it: shown within the walkway
// widened by its margin, from just under the game's position to well over it, standing
// under the hero where the walkway kept him, on the game's floor; carried along with the
// game's eased move; and sized by the height the hero came at.
#include <gtest/gtest.h>

#include "Glowmarsh/objects/minigames/PuzzleShadow.h"

namespace {

// The puzzle the shadow lies in: its walkway about the game's position.
struct ShadowedPuzzle {
    static constexpr float kNear = 1e-4f;
    static inline const PuzzleBox kWalk{{-3.75f, -2.0f, -6.25f}, {3.75f, 2.5f, 6.25f}};
    static inline const Vector3 kAt{10.0f, 4.0f, -20.0f};
};

TEST(PuzzleShadow, ShowsOverTheWalkwayAndJustBesideItOnly)
{
    struct Case {
        const char* what;
        Vector3 hero;
        bool shown;
    };
    const Case cases[] = {
        {"in the middle", {10.0f, 5.0f, -20.0f}, true},
        {"beside the wall, within the margin", {10.0f + 3.75f + 0.85f, 5.0f, -20.0f}, true},
        {"past the margin", {10.0f + 3.75f + 0.86f, 5.0f, -20.0f}, false},
        {"past the far end's margin", {10.0f, 5.0f, -20.0f - 6.25f - 0.86f}, false},
        {"half a unit under the floor", {10.0f, 3.5f, -20.0f}, true},
        {"lower", {10.0f, 3.49f, -20.0f}, false},
        {"seven and a half over it", {10.0f, 11.5f, -20.0f}, true},
        {"higher", {10.0f, 11.51f, -20.0f}, false},
        {"the walkway's own place, not the game's", {0.0f, 1.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleShadow shadow;
        shadow.Follow(ShadowedPuzzle::kWalk, ShadowedPuzzle::kAt, c.hero, c.hero);
        EXPECT_EQ(shadow.Shown(), c.shown);
    }
}

TEST(PuzzleShadow, StandsUnderTheKeptHeroOnTheFloorAndFollowsTheGamesMove)
{
    PuzzleShadow shadow;
    const Vector3 seen(14.5f, 6.0f, -18.0f), kept(12.46f, 6.0f, -18.0f);
    shadow.Follow(ShadowedPuzzle::kWalk, ShadowedPuzzle::kAt, seen, kept);
    ASSERT_TRUE(shadow.Shown());
    EXPECT_NEAR(shadow.At().x, kept.x, ShadowedPuzzle::kNear);
    EXPECT_NEAR(shadow.At().y, ShadowedPuzzle::kAt.y + PuzzleShadow::kLift, ShadowedPuzzle::kNear);
    EXPECT_NEAR(shadow.At().z, kept.z, ShadowedPuzzle::kNear);
    // Two units over the floor: a quarter of the size lost.
    const PuzzleShadow::Quad quad = shadow.QuadOf(7, 0.1f);
    EXPECT_EQ(quad.glName, 7u);
    EXPECT_NEAR(quad.at.y, ShadowedPuzzle::kAt.y + PuzzleShadow::kLift + 0.1f, ShadowedPuzzle::kNear);
    EXPECT_NEAR(quad.half, PuzzleShadow::HalfSize(seen.y, shadow.At().y), ShadowedPuzzle::kNear);

    // The game glides on: the shadow keeps under the hero as he came, on the new floor.
    shadow.FollowMove(Vector3(10.0f, 1.0f, -20.0f));
    EXPECT_NEAR(shadow.At().x, seen.x, ShadowedPuzzle::kNear);
    EXPECT_NEAR(shadow.At().y, 1.0f + PuzzleShadow::kLift, ShadowedPuzzle::kNear);
    EXPECT_NEAR(shadow.At().z, seen.z, ShadowedPuzzle::kNear);

    // Hidden, the move carries nothing along and the last place stays.
    shadow.Hide();
    shadow.FollowMove(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(shadow.Shown());
    EXPECT_NEAR(shadow.At().y, 1.0f + PuzzleShadow::kLift, ShadowedPuzzle::kNear);
}

// The game may glide down under a hero high over it.
TEST(PuzzleShadow, FarAboveTheFloorItShrinksToNothingRatherThanTurnInsideOut)
{
    PuzzleShadow shadow;
    const Vector3 hero(10.0f, 11.5f, -20.0f);
    shadow.Follow(ShadowedPuzzle::kWalk, ShadowedPuzzle::kAt, hero, hero);
    ASSERT_TRUE(shadow.Shown());
    EXPECT_GT(shadow.QuadOf(1).half, 0.0f);
    shadow.FollowMove(Vector3(10.0f, 1.0f, -20.0f));  // 10.45 under the hero
    EXPECT_LT(PuzzleShadow::HalfSize(hero.y, shadow.At().y), 0.0f);
    EXPECT_EQ(shadow.QuadOf(1).half, 0.0f);
}

}  // namespace
