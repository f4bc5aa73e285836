#pragma once
#include <cstdint>
#include <span>

#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "torvStatic/Maths/Vector3.h"

// A post that rounds an inner corner of a junction or curve, relative to the tile at
// its floor height.
struct TilePost {
    float x = 0.0f, z = 0.0f;
};

// What holds the hero on a tile at one heading: the one-sided walls across its closed
// sides, the posts at its inner corners and, for a curve, the quadrant of the outer bend
// (signs of x and z relative to the tile; 0 and 0 for none).
struct TileWallRow {
    float heading = 0.0f;
    uint8_t wallCount = 0;
    PathClamp::Side walls[3] = {};
    uint8_t postCount = 0;
    TilePost posts[4] = {};
    int8_t outerX = 0, outerZ = 0;
};

// One tile class's walls as data: a row per heading (only the headings listed hold the
// hero), or one row for every heading (the crossroads, whose posts do not turn).
struct TileWallTable {
    std::span<const TileWallRow> rows;
    bool anyHeading = false;    // row 0 holds at every heading
    bool postsFirst = false;    // the curve: distances to the centre and post taken before the walls
    bool groundPush = false;    // posts push in x and z only (the crossroads)
    float pillarRadius = 0.0f;  // a pillar at the centre, pushing in x and z (0: none)
};

// The walls, outer bend and posts of the path tiles, applied to a hero inside a tile.
class TileWalls final {
public:
    static constexpr float kPostRadius = 2.5f + PathClamp::kHeroRadius;                     // 3.78925
    static constexpr float kBendRadius = PathClamp::kHalfWidth - PathClamp::kHeroRadius;    // 2.46075
    static constexpr float kPillarRadius = 0.5f + PathClamp::kHeroRadius;                   // 1.78925

    // The row that holds at `heading`, or null (an off-grid heading holds nothing).
    static const TileWallRow* RowFor(const TileWallTable& table, float heading);
    static void Apply(const TileWallTable& table, float heading, const Vector3& at, Vector3& hero);
    // Pushes the hero out to `radius` from `post` along the line from it, in all three
    // axes or (ground) in x and z only. A hero exactly on the post has no line to be
    // pushed along and stays.
    static void PushOut(const Vector3& post, float radius, bool ground, Vector3& hero);
};
