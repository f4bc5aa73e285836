// The bat attack's numbers and its bats without models: the table by difficulty (a
// difficulty outside 1-3 reads the nearest row), the random start points and their
// turning, and one bat's life from waiting to gone, struck or arrived.
#include "Glowmarsh/objects/minigames/BatFlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Glowmarsh/objects/minigames/BatTable.h"

namespace {

using State = BatFlock::State;

BatFlock::Flight FlightAt60()
{
    BatFlock::Flight flight;
    flight.fps = 60.0f;
    flight.target = Vector3(0.0f, BatFlock::kAboveCrossbow, 0.0f);
    flight.spear = Vector3(0.0f, -500.0f, 0.0f);  // far from every bat
    flight.speed = 3.5f;
    flight.hitRadius = 2.5f;
    return flight;
}

// Steps bat 0 until it reaches the state; the number of steps, or -1 after `limit`.
int StepsTo(BatFlock& flock, BatFlock::Flight& flight, State state, int limit = 100000)
{
    for (int n = 0; n < limit; ++n) {
        if (flock.At(0).state == state)
            return n;
        flock.Step(0, flight);
        flight.batClockMs += 1000.0 / flight.fps;
    }
    return -1;
}

}  // namespace

TEST(BatTable, RowsByDifficultyAndOutsideOneToThreeTheNearest)
{
    struct Row {
        int difficulty;
        size_t bats;
        float speedFactor, damage, hitRadius;
        int shots;
        float firstDelay, lastDelay;
    };
    constexpr Row kRows[] = {
        {1, 5, 0.4125f, 10.0f, 2.5f, 99, 1000.0f, 11000.0f},   {2, 10, 0.825f, 25.0f, 1.75f, 20, 1000.0f, 19000.0f},
        {3, 20, 1.0f, 50.0f, 1.25f, 25, 2500.0f, 50000.0f},    {0, 5, 0.4125f, 10.0f, 2.5f, 99, 1000.0f, 11000.0f},
        {-7, 5, 0.4125f, 10.0f, 2.5f, 99, 1000.0f, 11000.0f},  {4, 20, 1.0f, 50.0f, 1.25f, 25, 2500.0f, 50000.0f},
        {127, 20, 1.0f, 50.0f, 1.25f, 25, 2500.0f, 50000.0f},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.difficulty);
        const BatRow& row = BatTable::ForDifficulty(r.difficulty);
        EXPECT_EQ(row.bats, r.bats);
        EXPECT_FLOAT_EQ(row.speedFactor, r.speedFactor);
        EXPECT_FLOAT_EQ(row.damage, r.damage);
        EXPECT_FLOAT_EQ(row.hitRadius, r.hitRadius);
        EXPECT_EQ(row.shots, r.shots);
        EXPECT_FLOAT_EQ(row.spawnDelaysMs[0], r.firstDelay);
        EXPECT_FLOAT_EQ(row.spawnDelaysMs[row.bats - 1], r.lastDelay);
        for (size_t i = 1; i < row.bats; ++i)
            EXPECT_GT(row.spawnDelaysMs[i], row.spawnDelaysMs[i - 1]) << i;
    }
}

TEST(BatFlock, StartsSeventyAheadAndTurnWithTheCrossbowButQuarterTurnsMoveOnlyTheFlyingBats)
{
    BatFlock flock;
    flock.Arm(BatTable::ForDifficulty(3));
    std::srand(3);
    flock.DrawStarts();
    for (size_t i = 0; i < flock.Count(); ++i) {
        const Vector3& p = flock.At(i).start;
        EXPECT_GE(p.x, -40.0f);
        EXPECT_LE(p.x, 39.0f);
        EXPECT_GE(p.y, 25.0f);
        EXPECT_LE(p.y, 52.0f);
        EXPECT_EQ(p.z, BatFlock::kSpawnDepth);
    }
    // A point beyond the table is ignored.
    flock.SetStart(20, Vector3(1.0f, 2.0f, 3.0f));
    flock.SetStart(0, Vector3(0.0f, 30.0f, -70.0f));
    flock.TurnStarts(90.0f);  // facing -x
    EXPECT_NEAR(flock.At(0).start.x, -70.0f, 1e-3f);
    EXPECT_NEAR(flock.At(0).start.z, 0.0f, 1e-3f);
    flock.Reset();
    flock.TurnCurrent(90.0f);
    EXPECT_NEAR(flock.At(0).at.x, 0.0f, 1e-3f);
    EXPECT_NEAR(flock.At(0).at.z, 70.0f, 1e-3f);
    EXPECT_NEAR(flock.At(0).start.x, -70.0f, 1e-3f);  // the start stays
}

TEST(BatFlock, ABatWaitsFadesInForFourSecondsFliesInAndHurtsOnlyOnceItArrived)
{
    BatFlock flock;
    flock.Arm(BatTable::ForDifficulty(1));
    flock.SetStart(0, Vector3(0.0f, 4.5f, -30.0f));
    flock.Reset();
    BatFlock::Flight flight = FlightAt60();
    const int waited = StepsTo(flock, flight, State::Spawning);
    EXPECT_NEAR(waited, 61, 1);  // the first delay is 1000 ms, passed strictly
    BatFlock::Events events = flock.Step(0, flight);
    EXPECT_TRUE(events.screech);
    EXPECT_EQ(flock.At(0).state, State::FadingIn);
    EXPECT_NEAR(StepsTo(flock, flight, State::Flying), 241, 1);  // 0.25 a second, one more to leave
    EXPECT_EQ(flock.At(0).alpha, 1.0f);
    EXPECT_NEAR(flock.At(0).yaw, 0.0f, 1e-3f);  // flying along +z at heading 0
    ASSERT_GT(StepsTo(flock, flight, State::Struck), 0);  // arrived, then attacking
    EXPECT_TRUE(flock.At(0).reached);
    EXPECT_EQ(flock.At(0).pose, BatFlock::Pose::Attacking);
    bool attacked = false;
    for (int n = 0; n < 200 && flock.At(0).state != State::Gone; ++n)
        attacked = flock.Step(0, flight).attacked || attacked;
    EXPECT_EQ(flock.At(0).state, State::Gone);
    EXPECT_TRUE(attacked);
    EXPECT_TRUE(flock.AllGone() == false);  // the other four still wait
}

TEST(BatFlock, ASpearWithinTheHitRadiusStrikesAndTheBatFadesOutWithoutHurting)
{
    BatFlock flock;
    flock.Arm(BatTable::ForDifficulty(1));
    flock.SetStart(0, Vector3(0.0f, 30.0f, -60.0f));
    flock.Reset();
    BatFlock::Flight flight = FlightAt60();
    ASSERT_GT(StepsTo(flock, flight, State::Flying), 0);
    // Exactly the radius away does not strike; nearer does (about the body, 0.5 up).
    const Vector3 body = flock.At(0).at + Vector3(0.0f, 0.5f, 0.0f);
    flight.spear = body + Vector3(2.6f, 0.0f, 0.0f);
    EXPECT_FALSE(flock.Step(0, flight).struck);
    flight.spear = flock.At(0).at + Vector3(0.0f, 0.5f, 0.0f) + Vector3(2.0f, 0.0f, 0.0f);
    EXPECT_TRUE(flock.Step(0, flight).struck);
    flight.spear = Vector3(0.0f, -500.0f, 0.0f);
    bool attacked = false;
    for (int n = 0; n < 200 && flock.At(0).state != State::Gone; ++n)
        attacked = flock.Step(0, flight).attacked || attacked;
    EXPECT_EQ(flock.At(0).state, State::Gone);
    EXPECT_FALSE(attacked);
    EXPECT_FALSE(flock.At(0).reached);
}
