#include "torvStatic/Maths/CosineEase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const Vector3 kFrom(2, 4, -6);
const Vector3 kTo(12, -16, 24);

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectEq(const Vector3& actual, const Vector3& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

Vector3 Along(float k)
{
    return kFrom + (kTo - kFrom) * k;
}

float EaseAt(double t, double duration)
{
    return static_cast<float>(1.0 - (std::cos(t / duration * 3.1415926535898) + 1.0) * 0.5);
}
}  // namespace

TEST(CosineEase, IdleUntilStarted)
{
    CosineEase ease;
    EXPECT_FALSE(ease.IsMoving());
    ExpectEq(ease.Step(50), Vector3());
    ExpectEq(ease.Position(), Vector3());

    ease.Start(kFrom, kTo, 1000);
    EXPECT_TRUE(ease.IsMoving());
    ExpectEq(ease.Position(), kFrom);
    ExpectEq(ease.Target(), kTo);
}

// T = 1000 ms at a steady 50 fps: 20 ms a step.
TEST(CosineEase, FollowsTheCurveAndEndsWhenTimePassesTheDuration)
{
    CosineEase ease;
    ease.Start(kFrom, kTo, 1000);
    ExpectNear(ease.Step(50), Along(EaseAt(20, 1000)));
    for (int step = 2; step <= 10; ++step)
        ease.Step(50);
    ExpectNear(ease.Position(), Along(EaseAt(200, 1000)));
    for (int step = 11; step <= 25; ++step)
        ease.Step(50);
    ExpectNear(ease.Position(), Along(0.5f));

    for (int step = 26; step <= 50; ++step)
        ease.Step(50);
    EXPECT_TRUE(ease.IsMoving()) << "t = 1000 has not passed T";
    ExpectNear(ease.Position(), kTo);

    ExpectEq(ease.Step(50), kTo);
    EXPECT_FALSE(ease.IsMoving()) << "t = 1020 has";
    ExpectEq(ease.Step(50), kTo);
    ExpectEq(ease.Position(), kTo);
}

TEST(CosineEase, EndsExactlyOnTheTargetAtAnyRate)
{
    // Rates whose steps do not land on T itself, so rounding cannot move the last step.
    for (const float fps : {7.0f, 30.0f, 61.3f, 143.0f}) {
        SCOPED_TRACE(fps);
        CosineEase ease;
        ease.Start(kFrom, kTo, 750);
        int steps = 0;
        while (ease.IsMoving() && steps < 1000) {
            ease.Step(fps);
            ++steps;
        }
        EXPECT_EQ(steps, static_cast<int>(std::floor(750 / (1000 / fps))) + 1);
        ExpectEq(ease.Position(), kTo);
    }
}

TEST(CosineEase, NoDurationEndsOnTheTargetAtTheFirstStep)
{
    for (const float duration : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(duration);
        CosineEase ease;
        ease.Start(kFrom, kTo, duration);
        const Vector3 position = ease.Step(60);
        EXPECT_FALSE(ease.IsMoving());
        ExpectEq(position, kTo);
    }
}

TEST(CosineEase, NoFrameRateCountsAsSixty)
{
    CosineEase atSixty;
    atSixty.Start(kFrom, kTo, 1000);
    const Vector3 expected = atSixty.Step(60);
    for (const float fps : {0.0f, -30.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(fps);
        CosineEase ease;
        ease.Start(kFrom, kTo, 1000);
        const Vector3 position = ease.Step(fps);
        EXPECT_TRUE(ease.IsMoving());
        ExpectEq(position, expected);
    }
}

TEST(CosineEase, NewStartWhileMovingBeginsAfresh)
{
    CosineEase ease;
    ease.Start(kFrom, kTo, 1000);
    for (int step = 0; step < 25; ++step)
        ease.Step(50);
    const Vector3 midway = ease.Position();
    const Vector3 elsewhere(0, 0, 0);
    ease.Start(midway, elsewhere, 400);
    ExpectEq(ease.Position(), midway);
    ExpectEq(ease.Target(), elsewhere);
    for (int step = 0; step < 10; ++step)
        ease.Step(50);
    // 200 ms into the new 400 ms move: halfway from midway, not from the first start.
    ExpectNear(ease.Position(), midway * 0.5f);
}
