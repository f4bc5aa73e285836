/*
 * Checks a timed move between two points that eases in and out along half a cosine wave. Start
 * sets the ends and a duration in milliseconds, and each Step takes the frame rate, moves time on
 * by 1000 / fps and returns the new position. The tests recompute the expected place with EaseAt
 * and Along, then cover the end of a move, unusable durations and rates, and a restart midway.
 */
#include "torvStatic/Maths/CosineEase.h"

#include "Vector3Expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const Vector3 kFrom(2, 4, -6);
const Vector3 kTo(12, -16, 24);

constexpr float kCurveNear = 1e-4f;

// The point a share k of the way: 0 gives kFrom, 1 gives kTo and 0.5 gives (7, -6, 9).
Vector3 Along(float k)
{
    return kFrom + (kTo - kFrom) * k;
}

// The share of the way covered at time t: 0 at the start, 0.5 at half the duration, 1 at the end.
float EaseAt(double t, double duration)
{
    return static_cast<float>(1.0 - (std::cos(t / duration * 3.1415926535898) + 1.0) * 0.5);
}
}  // namespace

TEST(CosineEase, IdleUntilStarted)
{
    CosineEase ease;
    EXPECT_FALSE(ease.IsMoving());
    Vector3Expect::Eq(ease.Step(50), Vector3());
    Vector3Expect::Eq(ease.Position(), Vector3());

    ease.Start(kFrom, kTo, 1000);
    EXPECT_TRUE(ease.IsMoving());
    Vector3Expect::Eq(ease.Position(), kFrom);
    Vector3Expect::Eq(ease.Target(), kTo);
}

// T = 1000 ms at a steady 50 fps: 20 ms a step.
TEST(CosineEase, FollowsTheCurveAndEndsWhenTimePassesTheDuration)
{
    CosineEase ease;
    ease.Start(kFrom, kTo, 1000);
    Vector3Expect::Near(ease.Step(50), Along(EaseAt(20, 1000)), kCurveNear);
    // Step 1 was taken above, so this brings the time to 10 * 20 = 200 ms.
    for (int step = 2; step <= 10; ++step)
        ease.Step(50);
    Vector3Expect::Near(ease.Position(), Along(EaseAt(200, 1000)), kCurveNear);
    for (int step = 11; step <= 25; ++step)
        ease.Step(50);
    Vector3Expect::Near(ease.Position(), Along(0.5f), kCurveNear);

    // Fifty steps reach t = 1000 exactly. The move ends only once time is past the duration, so it
    // still counts as moving although it already stands at the target.
    for (int step = 26; step <= 50; ++step)
        ease.Step(50);
    EXPECT_TRUE(ease.IsMoving()) << "t = 1000 has not passed T";
    Vector3Expect::Near(ease.Position(), kTo, kCurveNear);

    Vector3Expect::Eq(ease.Step(50), kTo);
    EXPECT_FALSE(ease.IsMoving()) << "t = 1020 has";
    Vector3Expect::Eq(ease.Step(50), kTo);
    Vector3Expect::Eq(ease.Position(), kTo);
}

TEST(CosineEase, EndsExactlyOnTheTargetAtAnyRate)
{
    // Rates whose steps do not land on T itself, so rounding cannot move the last step.
    for (const float fps : {7.0f, 30.0f, 61.3f, 143.0f}) {
        SCOPED_TRACE(fps);
        CosineEase ease;
        ease.Start(kFrom, kTo, 750);
        int steps = 0;
        // The cap keeps a move that never ends from hanging the test.
        while (ease.IsMoving() && steps < 1000) {
            ease.Step(fps);
            ++steps;
        }
        // The last step is the first one past the duration. At 7 fps a step is about 142.86 ms,
        // 750 holds 5.25 of them, so the sixth ends the move.
        EXPECT_EQ(steps, static_cast<int>(std::floor(750 / (1000 / fps))) + 1);
        Vector3Expect::Eq(ease.Position(), kTo);
    }
}

TEST(CosineEase, NoDurationEndsOnTheTargetAtTheFirstStep)
{
    // NaN compares false with everything, so it needs its own case beside zero and negative
    // durations.
    for (const float duration : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(duration);
        CosineEase ease;
        ease.Start(kFrom, kTo, duration);
        const Vector3 position = ease.Step(60);
        EXPECT_FALSE(ease.IsMoving());
        Vector3Expect::Eq(position, kTo);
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
        Vector3Expect::Eq(position, expected);
    }
}

TEST(CosineEase, NewStartWhileMovingBeginsAfresh)
{
    CosineEase ease;
    ease.Start(kFrom, kTo, 1000);
    for (int step = 0; step < 25; ++step)
        ease.Step(50);
    // After 25 steps of 20 ms, half of the 1000 ms, this is about (7, -6, 9).
    const Vector3 midway = ease.Position();
    const Vector3 elsewhere(0, 0, 0);
    ease.Start(midway, elsewhere, 400);
    Vector3Expect::Eq(ease.Position(), midway);
    Vector3Expect::Eq(ease.Target(), elsewhere);
    for (int step = 0; step < 10; ++step)
        ease.Step(50);
    // 200 ms into the new 400 ms move: halfway from midway, not from the first start.
    Vector3Expect::Near(ease.Position(), midway * 0.5f, kCurveNear);
}
