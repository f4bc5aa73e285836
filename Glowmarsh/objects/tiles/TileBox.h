#pragma once
#include "torvStatic/Maths/Vector3.h"

class PieceModel;

// A floor piece's bounding box, relative to its position: x and z from the base model's
// extents as the file holds them (not turned by the heading), y from 2 below the floor
// to 2.5 above it. The hero counts as on the piece only inside it.
struct TileBox {
    static constexpr float kBelow = -2.0f;
    static constexpr float kAbove = 2.5f;

    float minX = 0.0f, minY = 0.0f, minZ = 0.0f;
    float maxX = 0.0f, maxY = 0.0f, maxZ = 0.0f;

    // From the loaded base model; a model that failed to load leaves the box at zero
    // size, which then holds only the piece's own position. Sloping tiles reach further
    // below and above their position.
    void FromModel(const PieceModel& base, float below = kBelow, float above = kAbove);
    // All bounds inclusive, about the piece at `at`.
    bool Holds(const Vector3& at, const Vector3& p) const;
    // Grown by `grow` in x and z; y from at.y + below to at.y + above.
    bool HoldsGrown(const Vector3& at, const Vector3& p, float grow, float below, float above) const;
    // Grown by `grow` in x and z, whatever the height.
    bool HoldsGround(const Vector3& at, const Vector3& p, float grow) const;
    // Turns both corners about the piece by `degrees` of polar angle (HeadingTurn)
    // and sorts them again so that the first holds the minima.
    void Turn(float degrees);
};
