#pragma once
// Vector3 checks for the maths tests, one coordinate at a time so that a failure names
// the coordinate that is off.
#include "torvStatic/Maths/Vector3.h"

#include <gtest/gtest.h>

struct Vector3Expect {
    static void Near(const Vector3& actual, const Vector3& expected, float tolerance)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    static void Eq(const Vector3& actual, const Vector3& expected)
    {
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
        EXPECT_EQ(actual.z, expected.z);
    }
};
