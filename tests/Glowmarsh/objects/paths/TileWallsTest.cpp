// The walls and posts of the curve, the T, the crossroads and the closed stubs (level
// start, dead end), as their tables hold them, at each heading: cases written at
// heading 0 and turned with the tile, so a row whose walls or posts are not the turned
// heading-0 row fails.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "Glowmarsh/objects/paths/PathCurve.h"
#include "Glowmarsh/objects/paths/PathFourIntersection.h"
#include "Glowmarsh/objects/paths/PathStubs.h"
#include "Glowmarsh/objects/paths/PathTIntersection.h"
#include "Glowmarsh/objects/tiles/TileWalls.h"

namespace {

// Where the walls leave a hero: the distances they hold him at, and the moves tried.
struct WallMoves {
    static constexpr float kHeld = 3.75f - 1.28925f;        // 2.46075
    static constexpr float kOffPost = 6.25f - 2.67943f;     // 3.78925 from a corner post along the diagonal
    static constexpr float kBend = 2.46075f / 1.41421356f;  // on the outer bend along the diagonal

    // A hero at heading 0, relative to the tile, and where the walls leave it.
    struct Move {
        const char* what;
        Vector3 in, out;
    };

    struct PieceCase {
        const char* piece;
        const TileWallTable& table;
        std::vector<Move> moves;
    };

    // Turns a heading-0 point the way glRotatef(heading, 0, 1, 0) turns the tile's model.
    static Vector3 Turned(const Vector3& p, float heading)
    {
        const double r = heading * 3.14159265358979 / 180.0;
        const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
        return Vector3(p.x * c + p.z * s, p.y, -p.x * s + p.z * c);
    }

    static void ExpectNear(const Vector3& got, const Vector3& want)
    {
        EXPECT_NEAR(got.x, want.x, 2e-3f);
        EXPECT_NEAR(got.y, want.y, 2e-3f);
        EXPECT_NEAR(got.z, want.z, 2e-3f);
    }
};

}  // namespace

TEST(TileWalls, EachPieceHoldsTheHeroAtEveryGridHeading)
{
    const WallMoves::PieceCase cases[] = {
        {"curve", PathCurve::Walls(),
         {{"pressed against the outer x side", {3.5f, 0, 0}, {WallMoves::kHeld, 0, 0}},
          {"pressed against the outer z side", {0, 0, -3.5f}, {0, 0, -WallMoves::kHeld}},
          {"cutting the outer bend", {2.4f, 0, -2.4f}, {WallMoves::kBend, 0, -WallMoves::kBend}},
          {"cutting the inner corner", {-4, 0, 4}, {-WallMoves::kOffPost, 0, WallMoves::kOffPost}},
          {"on the open arm towards -x", {-5, 0, 0}, {-5, 0, 0}},
          {"on the open arm towards +z", {0, 0, 5}, {0, 0, 5}}}},
        {"T", PathTIntersection::Walls(),
         {{"pressed against the closed side", {0, 0, -3.5f}, {0, 0, -WallMoves::kHeld}},
          {"cutting the stem's right corner", {4, 0, 4}, {WallMoves::kOffPost, 0, WallMoves::kOffPost}},
          {"cutting the stem's left corner", {-4, 0, 4}, {-WallMoves::kOffPost, 0, WallMoves::kOffPost}},
          {"on the bar's open end", {5, 0, 0}, {5, 0, 0}},
          {"up the stem", {0, 0, 5}, {0, 0, 5}}}},
        {"crossroads", PathFourIntersection::Walls(),
         {{"cutting a corner", {4, 0, 4}, {WallMoves::kOffPost, 0, WallMoves::kOffPost}},
          {"cutting the opposite corner", {-4, 0, -4}, {-WallMoves::kOffPost, 0, -WallMoves::kOffPost}},
          {"into the pillar", {1, 0, 0}, {1.78925f, 0, 0}},
          {"into the pillar from above: pushed in the ground plane only", {0, 0.5f, 1}, {0, 0.5f, 1.6003f}},
          {"exactly on the pillar's centre: no line to push along", {0, 0, 0}, {0, 0, 0}},
          {"on an arm", {0, 0, 5}, {0, 0, 5}}}},
        {"closed stub", PathStubs::Walls(),
         {{"pressed against the right side", {3.5f, 0, 0}, {WallMoves::kHeld, 0, 0}},
          {"pressed against the left side", {-3.5f, 0, 2}, {-WallMoves::kHeld, 0, 2}},
          {"against the back wall", {0, 0, -3.5f}, {0, 0, -WallMoves::kHeld}},
          {"towards the open end", {0, 0, 5.5f}, {0, 0, 5.5f}}}},
    };
    const Vector3 at(100.0f, 3.0f, -40.0f);
    for (const WallMoves::PieceCase& piece : cases)
        for (const float heading : {0.0f, 90.0f, 180.0f, 270.0f})
            for (const WallMoves::Move& move : piece.moves) {
                SCOPED_TRACE(std::string(piece.piece) + " at " + std::to_string(heading) + ": " + move.what);
                Vector3 hero = at + WallMoves::Turned(move.in, heading);
                TileWalls::Apply(piece.table, heading, at, hero);
                WallMoves::ExpectNear(hero, at + WallMoves::Turned(move.out, heading));
            }
}

// Tiles lie at the four grid headings; at any other only the crossroads, whose posts
// do not depend on the heading, still holds the hero.
TEST(TileWalls, AnOffGridHeadingHoldsOnlyAtTheCrossroads)
{
    const Vector3 at(0.0f, 0.0f, 0.0f);
    for (const float heading : {45.0f, -90.0f, 360.0f, 89.9f}) {
        SCOPED_TRACE(heading);
        for (const TileWallTable* table : {&PathCurve::Walls(), &PathTIntersection::Walls(), &PathStubs::Walls()}) {
            Vector3 hero(3.7f, 0.0f, -3.7f);
            TileWalls::Apply(*table, heading, at, hero);
            WallMoves::ExpectNear(hero, Vector3(3.7f, 0.0f, -3.7f));
        }
        Vector3 hero(4.0f, 0.0f, 4.0f);
        TileWalls::Apply(PathFourIntersection::Walls(), heading, at, hero);
        WallMoves::ExpectNear(hero, Vector3(WallMoves::kOffPost, 0.0f, WallMoves::kOffPost));
    }
}

// The curve and T posts push in all three axes: a hero jumping into one is lifted or
// lowered with the push, not only moved aside.
TEST(TileWalls, CurveAndTPostsPushInThreeDimensions)
{
    const Vector3 at(0.0f, 0.0f, 0.0f);
    for (const TileWallTable* table : {&PathCurve::Walls(), &PathTIntersection::Walls()}) {
        Vector3 hero(-5.0f, 1.0f, 5.0f);
        TileWalls::Apply(*table, 0.0f, at, hero);
        const Vector3 post(-6.25f, 0.0f, 6.25f);
        EXPECT_NEAR(hero.DistanceTo(post), TileWalls::kPostRadius, 1e-4f);
        EXPECT_GT(hero.y, 1.0f);
    }
}
