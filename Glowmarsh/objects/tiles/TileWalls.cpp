/*
 * Keeps the hero on a tile by finding the table's row for the heading and applying its walls, then
 * the outer bend, then the posts and the centre pillar. Each step moves the hero in place, so
 * later steps see the result of earlier ones, except for distances measured up front.
 */
#include "Glowmarsh/objects/tiles/TileWalls.h"

#include <array>
#include <cmath>

const TileWallRow* TileWalls::RowFor(const TileWallTable& table, float heading)
{
    if (table.anyHeading)
        return table.rows.empty() ? nullptr : &table.rows.front();
    for (const TileWallRow& row : table.rows)
        if (row.heading == heading)
            return &row;
    return nullptr;
}

void TileWalls::PushOut(const Vector3& post, float radius, bool ground, Vector3& hero)
{
    Vector3 away = hero - post;
    const float length = away.Length();
    // A hero exactly on the post has no direction to be pushed in, and dividing by the zero length
    // would spoil his position.
    if (length == 0.0f || !std::isfinite(length))
        return;
    away = away * (1.0f / length);
    hero.x = post.x + away.x * radius;
    hero.z = post.z + away.z * radius;
    if (!ground)
        hero.y = post.y + away.y * radius;
}

void TileWalls::Apply(const TileWallTable& table, float heading, const Vector3& at, Vector3& hero)
{
    const TileWallRow* row = RowFor(table, heading);
    if (!row)
        return;
    const auto postAt = [&](const TilePost& post) { return Vector3(at.x + post.x, at.y, at.z + post.z); };
    // The curve measures before its walls move the hero; the junctions as it stands.
    const float centreBefore = hero.DistanceTo(at);
    std::array<float, 4> postBefore{};
    for (uint8_t i = 0; i < row->postCount && i < postBefore.size(); ++i)
        postBefore[i] = hero.DistanceTo(postAt(row->posts[i]));

    for (uint8_t i = 0; i < row->wallCount && i < std::size(row->walls); ++i)
        PathClamp::Wall(row->walls[i], at, hero);

    // The distance from before the walls decides whether the bend applies, but the direction comes
    // from the hero as the walls left him. Signs of 1 and -1 select the quadrant towards +x and
    // -z.
    if (table.postsFirst && (row->outerX != 0 || row->outerZ != 0) && centreBefore > kBendRadius) {
        const float dx = hero.x - at.x, dz = hero.z - at.z;
        const bool inOuter = dx * static_cast<float>(row->outerX) > 0.0f && dz * static_cast<float>(row->outerZ) > 0.0f;
        const float ground = std::sqrt(dx * dx + dz * dz);
        if (inOuter && ground > 0.0f) {
            hero.x = at.x + dx / ground * kBendRadius;
            hero.z = at.z + dz / ground * kBendRadius;
        }
    }

    for (uint8_t i = 0; i < row->postCount && i < postBefore.size(); ++i) {
        const Vector3 post = postAt(row->posts[i]);
        // With postsFirst the walls cannot change which posts act; otherwise each post sees the
        // hero after the walls and earlier posts.
        const float distance = table.postsFirst ? postBefore[i] : hero.DistanceTo(post);
        if (distance < kPostRadius)
            PushOut(post, kPostRadius, table.groundPush, hero);
    }
    // A radius of 0 means no pillar. This push leaves the hero's height alone whatever groundPush
    // says.
    if (table.pillarRadius > 0.0f && hero.DistanceTo(at) < table.pillarRadius)
        PushOut(at, table.pillarRadius, true, hero);
}
