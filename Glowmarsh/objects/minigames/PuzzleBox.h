#pragma once
#include "torvStatic/Maths/Vector3.h"

// A box of a puzzle's (its start zone, its outline, a block of a walkway) about the
// puzzle's position, axis-aligned at any quarter heading.
struct PuzzleBox {
    Vector3 min;
    Vector3 max;

    // All bounds inclusive, about the puzzle at `at`; `growXZ` widens it sideways.
    bool Holds(const Vector3& at, const Vector3& p, float growXZ = 0.0f) const;
    // Turns the box with the puzzle's heading by `degrees` (as glRotatef turns the
    // models), keeping it axis-aligned; its heights stay.
    void Turn(float degrees);
};
