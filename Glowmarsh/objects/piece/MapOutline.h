#pragma once
#include <span>

#include "torvStatic/Maths/Vector3.h"

class GameObject;

// A line of a piece's outline on the in-level map, in outline units at heading 0: two
// to a level unit, so +/-12.5 is the edge of a 12.5-wide tile.
struct OutlineSegment {
    float x1, z1, x2, z2;
};

// The frame every floor piece draws its map outline in: centred on the hero, shifted
// by the manager's map offset and turned by its map angle; the piece placed at its
// distance from the hero over the map scale (heights at twice that), turned by its
// heading, in the map colour fading with distance (heights counted four times) to
// nothing 225 away.
class MapOutline final {
public:
    static constexpr float kFullAlphaReach = 25.0f;

    // Opens the frame (three matrices pushed) with the piece's colour set; pieces
    // within `fullReach` of the hero are drawn at more than the map's alpha.
    static void Begin(const GameObject& piece, const Vector3& hero, float fullReach = kFullAlphaReach);
    static void End();
    // GL_LINES of the segments, inside the frame.
    static void Lines(std::span<const OutlineSegment> segments, float mapScale);
    // One outline vertex, inside the frame.
    static void Vertex(float x, float z, float mapScale);
    // One outline vertex with a height in level units over the piece (heights are
    // drawn at twice the map's ground scale, as the pieces' places are).
    static void RaisedVertex(float x, float height, float z, float mapScale);
    // The colour's alpha for a piece at `at` seen from the hero.
    static float Alpha(const Vector3& at, const Vector3& hero, float mapAlpha, float fullReach = kFullAlphaReach);
};
