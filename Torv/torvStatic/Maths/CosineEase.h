#pragma once
#include "torvStatic/Maths/Vector3.h"

// The timed smooth move every movable object makes on its move-to message: from a
// start to a target over a duration in ms of game time, k = 1 - (cos(pi t / T) + 1) / 2,
// slow at both ends. The owner steps it once per frame while it moves and takes the
// position it returns; the move ends exactly on the target once t passes T.
class CosineEase final {
public:
    // A new start while a move runs begins from wherever the caller says it is now.
    void Start(const Vector3& from, const Vector3& to, float durationMs);
    bool IsMoving() const { return m_moving; }
    // Advances by one frame of 1000/fps ms (fps <= 0 counts as 60) and returns the
    // position. A duration of 0 or less ends on the target at the first step. Does
    // nothing when no move runs.
    Vector3 Step(float fps);
    Vector3 Position() const { return m_position; }
    const Vector3& Target() const { return m_target; }
    // k of the curve at `progress` (0 to 1) of the move; the camera's glide follows it too.
    // Not cut off past 1: the curve runs on, back toward 0.
    static float Factor(float progress);

private:
    void Finish();

    Vector3 m_start;
    Vector3 m_target;
    Vector3 m_position;
    float m_durationMs = 0.0f;
    float m_elapsedMs = 0.0f;
    bool m_moving = false;
};
