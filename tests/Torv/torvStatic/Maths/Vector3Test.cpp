/*
 * Checks the vector type the other maths tests build on: arithmetic, lengths, normalising, angles,
 * cross products and rotations about the axes. Results that are exact in float are compared with
 * Eq, and those that pass through roots, divisions or trigonometry with a tolerance. Several tests
 * run tables of named cases, where SCOPED_TRACE puts the name of the case into a failure. Zero
 * vectors and results written over their own input are covered as well.
 */
#include "torvStatic/Maths/Vector3.h"

#include "Vector3Expect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr float kNear = 1e-6f;
}  // namespace

TEST(Vector3, Arithmetic)
{
    Vector3Expect::Eq(Vector3(), Vector3(0, 0, 0));
    const Vector3 a(1, 2, 3);
    const Vector3 b(4, -6, 0.5f);
    Vector3Expect::Eq(a + b, Vector3(5, -4, 3.5f));
    Vector3Expect::Eq(a - b, Vector3(-3, 8, 2.5f));
    Vector3Expect::Eq(a * -2.0f, Vector3(-2, -4, -6));
    // A third has no exact float form, so a division worked through 1/3 may be off by rounding.
    Vector3Expect::Near(Vector3(3, -6, 9) / 3.0f, Vector3(1, -2, 3), kNear);

    Vector3 sum = a;
    // The value of the += expression must be the updated sum, not the vector as it stood before.
    const Vector3 result = (sum += b);
    Vector3Expect::Eq(sum, Vector3(5, -4, 3.5f));
    Vector3Expect::Eq(result, sum);

    Vector3 target;
    target.Set(b);
    Vector3Expect::Eq(target, b);
}

TEST(Vector3, LengthsAndDistances)
{
    const Vector3 v(2, 3, 6);
    // 4 + 9 + 36 = 49, whose root is 7.
    EXPECT_FLOAT_EQ(v.Length(), 7.0f);
    EXPECT_FLOAT_EQ(v.GetLength(), 7.0f);

    const Vector3 from(1, 2, 3);
    const Vector3 to(4, 6, 3);
    // The differences are 3, 4 and 0, so the distance is 5 whichever end it is measured from.
    EXPECT_FLOAT_EQ(from.DistanceTo(to), 5.0f);
    EXPECT_FLOAT_EQ(to.DistanceTo(from), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance(from, to), 5.0f);
}

TEST(Vector3, Normalise)
{
    struct Case {
        const char* what;
        Vector3 in;
        Vector3 out;
    };
    // Squaring 1e-30 gives 1e-60, far below the smallest float, so a length worked in float comes
    // out as 0. Such a vector is expected to end as zero, like the true zero vector, instead of
    // being divided by nothing.
    const Case cases[] = {
        {"plain", Vector3(0, -3, 4), Vector3(0, -0.6f, 0.8f)},
        {"already unit", Vector3(0, 0, 1), Vector3(0, 0, 1)},
        {"zero has no direction", Vector3(), Vector3()},
        {"too short to measure", Vector3(1e-30f, 0, -1e-30f), Vector3()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector3 v = c.in;
        v.Normalise();
        Vector3Expect::Near(v, c.out, kNear);
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
    }
}

TEST(Vector3, CosAngleTo)
{
    struct Case {
        const char* what;
        Vector3 a;
        Vector3 b;
        float cosine;
    };
    // The cosine is the dot product over both lengths, so scaling a vector does not change it: for
    // (1, 1, 0) and (0, 0.5, 0) it is 0.5 / (1.4142 * 0.5) = 0.7071. A zero vector would make that
    // 0 / 0, and 0 is expected instead.
    const Case cases[] = {
        {"square", Vector3(1, 0, 0), Vector3(0, 5, 0), 0.0f},
        {"same way, other length", Vector3(1, 0, 0), Vector3(3, 0, 0), 1.0f},
        {"opposite", Vector3(-2, 0, 0), Vector3(1, 0, 0), -1.0f},
        {"half a right angle", Vector3(1, 1, 0), Vector3(0, 0.5f, 0), std::sqrt(0.5f)},
        {"zero on the left", Vector3(), Vector3(1, 0, 0), 0.0f},
        {"zero on the right", Vector3(0, 2, 0), Vector3(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.a.CosAngleTo(c.b), c.cosine, kNear);
    }
}

TEST(Vector3, Cross)
{
    Vector3 result;
    const Vector3 x(1, 0, 0);
    const Vector3 y(0, 1, 0);
    Vector3::Cross(&result, &x, &y);
    Vector3Expect::Eq(result, Vector3(0, 0, 1));
    // Swapping the operands flips the sign of the product.
    Vector3::Cross(&result, &y, &x);
    Vector3Expect::Eq(result, Vector3(0, 0, -1));

    // Callers invoke it on a; the vector invoked on plays no part.
    const Vector3 a(2, 3, 4);
    const Vector3 b(5, 6, 7);
    const Vector3 other(100, 100, 100);
    // By hand: 3*7 - 4*6 = -3, 4*5 - 2*7 = 6, 2*6 - 3*5 = -3.
    other.Cross(&result, &a, &b);
    Vector3Expect::Eq(result, Vector3(-3, 6, -3));

    Vector3 inPlace = a;
    // The result may overwrite an operand, so both must be read before anything is stored. Were x
    // stored first, y would come out as 4*5 - (-3)*7 = 41 instead of 6.
    Vector3::Cross(&inPlace, &inPlace, &b);
    Vector3Expect::Eq(inPlace, Vector3(-3, 6, -3));
}

TEST(Vector3, Rotations)
{
    enum class Axis { X, Y, Z };
    struct Case {
        const char* what;
        Axis axis;
        double degrees;
        Vector3 in;
        Vector3 out;
    };
    // Positive angles turn y to z about X, z to x about Y, and x to y about Z. At X 30, a y of 2
    // becomes 2 cos 30 = 1.732 in y and 2 sin 30 = 1 in z.
    const Case cases[] = {
        {"X 90 turns y to z", Axis::X, 90, Vector3(0, 1, 0), Vector3(0, 0, 1)},
        {"X 90 turns z to -y", Axis::X, 90, Vector3(0, 0, 1), Vector3(0, -1, 0)},
        {"X leaves x", Axis::X, 37, Vector3(5, 0, 0), Vector3(5, 0, 0)},
        {"X 30", Axis::X, 30, Vector3(0, 2, 0), Vector3(0, std::sqrt(3.0f), 1)},
        {"Y 90 turns x to -z", Axis::Y, 90, Vector3(1, 0, 0), Vector3(0, 0, -1)},
        {"Y 90 turns z to x", Axis::Y, 90, Vector3(0, 0, 1), Vector3(1, 0, 0)},
        {"Y 180", Axis::Y, 180, Vector3(1, 2, 3), Vector3(-1, 2, -3)},
        {"Y -90", Axis::Y, -90, Vector3(1, 0, 0), Vector3(0, 0, 1)},
        {"Z 90 turns x to y", Axis::Z, 90, Vector3(1, 0, 0), Vector3(0, 1, 0)},
        {"Z 90 turns y to -x", Axis::Z, 90, Vector3(0, 1, 0), Vector3(-1, 0, 0)},
        {"Z 360", Axis::Z, 360, Vector3(1, 2, 3), Vector3(1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector3 inPlace = c.in;
        Vector3 copy;
        switch (c.axis) {
        case Axis::X:
            copy = c.in.RotatedX(c.degrees);
            inPlace.RotateX(c.degrees);
            break;
        case Axis::Y:
            copy = c.in.RotatedY(c.degrees);
            inPlace.RotateY(c.degrees);
            break;
        case Axis::Z:
            copy = c.in.RotatedZ(c.degrees);
            inPlace.RotateZ(c.degrees);
            break;
        }
        Vector3Expect::Near(copy, c.out, 1e-5f);
        // Compared exactly: turning in place and turning a copy must give the very same floats.
        Vector3Expect::Eq(inPlace, copy);
    }
}

TEST(Vector3, RotationAngleIsWorkedInDouble)
{
    // The degree constant lies a hair above pi/180, so in double a quarter turn leaves
    // -3.49e-15 of x; worked in float it would leave -4.4e-8.
    const Vector3 turned = Vector3(1, 0, 0).RotatedY(90);
    // EXPECT_FLOAT_EQ allows a few units in the last place of the value itself, so neither 0 nor
    // the float result would pass here.
    EXPECT_FLOAT_EQ(turned.x, -3.4914812e-15f);
}
