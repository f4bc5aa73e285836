/*
 * Evaluates a cubic Bezier curve as a weighted sum of its four stored points.
 */
#include "torvStatic/Maths/BezierCurve.h"

void BezierCurve::SetStart(float x, float y, float z)
{
    m_start = Vector3(x, y, z);
}

void BezierCurve::SetEnd(float x, float y, float z)
{
    m_end = Vector3(x, y, z);
}

void BezierCurve::SetControl1(float x, float y, float z)
{
    m_control1 = Vector3(x, y, z);
}

void BezierCurve::SetControl2(float x, float y, float z)
{
    m_control2 = Vector3(x, y, z);
}

Vector3 BezierCurve::PointAt(float t) const
{
    // The weights add up to 1 for every t; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const float s = 1.0f - t;
    const float startWeight = s * s * s;
    const float control1Weight = 3.0f * t * s * s;
    const float control2Weight = 3.0f * t * t * s;
    const float endWeight = t * t * t;
    return m_start * startWeight + m_control1 * control1Weight + m_control2 * control2Weight + m_end * endWeight;
}
