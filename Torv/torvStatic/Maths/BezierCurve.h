#pragma once
#include "torvStatic/Maths/Vector3.h"

// The cubic curve the cinematic camera moves along: from start to end, pulled
// towards control 1 and then control 2. All four points are the origin until set.
class BezierCurve final {
public:
    void SetStart(float x, float y, float z);
    void SetEnd(float x, float y, float z);
    void SetControl1(float x, float y, float z);
    void SetControl2(float x, float y, float z);
    // 0 gives the start, 1 the end; t is not clamped, so values outside 0..1 extrapolate.
    Vector3 PointAt(float t) const;

private:
    Vector3 m_start;
    Vector3 m_end;
    Vector3 m_control1;
    Vector3 m_control2;
};
