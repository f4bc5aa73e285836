/*
 * Checks the conversion between x, y offsets and a distance with an angle in degrees, in both
 * directions. Angles run anticlockwise from positive x, so up is 90 and down is -90. The last test
 * chains the two conversions to rotate an offset.
 */
#include "torvStatic/Maths/PolarHelper.h"

#include <gtest/gtest.h>

TEST(PolarHelper, ToPolar)
{
    struct Case {
        const char* what;
        float x, y;
        float distance, angle;
    };
    const Case cases[] = {
        {"up", 0, 1, 1, 90},
        {"left", -1, 0, 1, 180},
        {"down", 0, -2, 2, -90},
        {"3-4-5", 3, 4, 5, 53.130102f},
        {"origin", 0, 0, 0, 0},
    };
    const PolarHelper polar;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The origin case expects zeros, so starting from -1 shows that both results are really
        // written.
        float distance = -1;
        float angle = -1;
        polar.ToPolar(c.x, c.y, &distance, &angle);
        EXPECT_NEAR(distance, c.distance, 1e-5f);
        // Degrees are larger numbers than the distances here, so their rounding gets a wider
        // tolerance.
        EXPECT_NEAR(angle, c.angle, 1e-4f);
    }
}

TEST(PolarHelper, FromPolar)
{
    struct Case {
        const char* what;
        float distance, angle;
        float x, y;
    };
    const Case cases[] = {
        {"up", 2, 90, 0, 2},
        {"left", 1, 180, -1, 0},
        {"down", 1, -90, 0, -1},
        {"3-4-5", 5, 53.130102f, 3, 4},
    };
    const PolarHelper polar;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float x = -1;
        float y = -1;
        polar.FromPolar(c.distance, c.angle, &x, &y);
        EXPECT_NEAR(x, c.x, 1e-5f);
        EXPECT_NEAR(y, c.y, 1e-5f);
    }
}

// The way objects turn an offset by their heading.
TEST(PolarHelper, TurningAnOffsetByAHeading)
{
    const PolarHelper polar;
    float distance = 0;
    float angle = 0;
    polar.ToPolar(3, 4, &distance, &angle);
    float x = 0;
    float y = 0;
    // The angle becomes 53.13 + 90 = 143.13 degrees at distance 5, which takes (3, 4) to (-4, 3).
    polar.FromPolar(distance, angle + 90, &x, &y);
    EXPECT_NEAR(x, -4, 1e-5f);
    EXPECT_NEAR(y, 3, 1e-5f);
}
