/*
 * Checks a cubic curve set by a start, two controls and an end, read back through PointAt. Each
 * test places the points, then compares positions worked out by hand. The ends are compared
 * exactly, while points between them allow 1e-5 for float rounding.
 */
#include "torvStatic/Maths/BezierCurve.h"

#include <gtest/gtest.h>

namespace {
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}
}  // namespace

TEST(BezierCurve, NewCurveIsAllOrigin)
{
    const BezierCurve curve;
    ExpectNear(curve.PointAt(0.3f), Vector3());
}

TEST(BezierCurve, EndsAreExact)
{
    BezierCurve curve;
    curve.SetStart(1.5f, -2, 7);
    curve.SetControl1(40, 40, 40);
    curve.SetControl2(-40, 9, 3);
    curve.SetEnd(-3, 0.25f, 11);
    // At t = 0 and t = 1 the other three weights vanish, so the far-off controls must leave no
    // trace in the ends.
    const Vector3 start = curve.PointAt(0);
    const Vector3 end = curve.PointAt(1);
    EXPECT_EQ(start.x, 1.5f);
    EXPECT_EQ(start.y, -2);
    EXPECT_EQ(start.z, 7);
    EXPECT_EQ(end.x, -3);
    EXPECT_EQ(end.y, 0.25f);
    EXPECT_EQ(end.z, 11);
}

TEST(BezierCurve, EvenlySpacedPointsOnALine)
{
    BezierCurve curve;
    // Points spaced evenly along a line make the curve linear in t: x = 3t, so t = 0.25 gives
    // 0.75.
    curve.SetStart(0, 0, 0);
    curve.SetControl1(1, 2, -1);
    curve.SetControl2(2, 4, -2);
    curve.SetEnd(3, 6, -3);
    struct Case {
        float t;
        float x;
    };
    // Not clamped: beyond 0..1 the curve carries on along the line.
    const Case cases[] = {{0.5f, 1.5f}, {0.25f, 0.75f}, {2.0f, 6.0f}, {-1.0f, -3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(curve.PointAt(c.t), Vector3(c.x, 2 * c.x, -c.x));
    }
}

TEST(BezierCurve, ControlOneLeadsNearTheStart)
{
    // An arch: up from the start towards control 1, across to control 2, down to the end.
    BezierCurve curve;
    curve.SetStart(0, 0, 0);
    curve.SetControl1(0, 4, 0);
    curve.SetControl2(4, 4, 0);
    curve.SetEnd(4, 0, 0);
    // Weights at t = 0.25: 27/64, 27/64, 9/64, 1/64.
    ExpectNear(curve.PointAt(0.25f), Vector3(0.625f, 2.25f, 0));
    // The weights mirror those at 0.25, so x = 4 * (27 + 27) / 64 = 3.375.
    ExpectNear(curve.PointAt(0.75f), Vector3(3.375f, 2.25f, 0));
}
