/*
 * Steps a ring of rocks through one state machine per slot: Dropping, Bouncing, Rolling, then
 * Idle. The caller picks a pattern, drops its rocks into the next slots, then moves the whole ring
 * once a frame and learns which slots struck the ground. Speed grows only during the fall; the
 * later phases scale that final value. While a rock bounces its height is worked out afresh from
 * the distance travelled, but while it rolls the height is stepped down from the previous one, so
 * the roll starts from where the last arc ended. Movement is divided by fps, which must not be
 * zero.
 */
#include "Glowmarsh/objects/obstacles/RollingRocks.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Glowmarsh/objects/piece/HeadingTurn.h"

namespace {

// The rock's bottom rests this far over the floor as it lands, and its middle this far
// over the slope while it bounces.
constexpr float kLandAbove = 0.75f;
constexpr float kBounceAbove = 0.5f;
constexpr float kSlopeFall = 0.2f;  // the walkway drops 0.2 for each unit downhill
constexpr int32_t kArcs = 4;
constexpr float kArcDegrees = 180.0f;
constexpr float kArcRate = 108.0f;  // degrees a second through the first arc
constexpr float kFallBelow = 5.0f;  // a rock this far below the slope lies still

void MoveDownhill(Vector3& p, const SlopeAxis& axis, float distance)
{
    p.x -= axis.uphillX * distance;
    p.z -= axis.uphillZ * distance;
}

float KeepTurn(float degrees)
{
    // At most one turn is taken off, enough while a frame adds less than a full turn: 370 becomes
    // 10, and exactly 360 stays.
    return degrees > 360.0f ? degrees - 360.0f : degrees;
}

}  // namespace

int8_t RollingRocks::NextPattern()
{
    // Each call leaves both members equal, so the next one draws again until rand() gives a
    // different pattern.
    if (m_current == m_previous)
        while (m_current == m_previous)
            m_current = static_cast<int8_t>(std::rand() % static_cast<int>(kPatterns));
    m_previous = m_current;
    return m_current;
}

void RollingRocks::Drop(int8_t pattern, const std::array<Vector3, kLanes>& laneStarts)
{
    bool first = true;
    for (const int8_t lane : kPatternLanes.at(static_cast<size_t>(pattern))) {
        if (lane < 0)
            continue;
        Rock& rock = m_rocks[m_next];
        m_next = (m_next + 1) % kSlots;
        rock.speed = 1.0f;
        rock.spinRate = rock.speed * kSpinPerSpeed;
        rock.spinAngle = 0.0f;
        rock.arcAngle = 0.0f;
        rock.position = laneStarts[static_cast<size_t>(lane)];
        // The bounce count is not cleared here; landing clears it before a bouncing step reads it.
        rock.state = State::Dropping;
        rock.tilt = kSlopeTilt;
        rock.bounceSound = first;
        rock.rumbleSound = first;
        first = false;
    }
}

RollingRocks::Step RollingRocks::Move(const SlopeGeometry& slope, float fps)
{
    Step step;
    for (size_t i = 0; i < kSlots; ++i) {
        Rock& rock = m_rocks[i];
        switch (rock.state) {
        case State::Dropping: MoveDropping(rock, slope, fps, step.knocked[i]); break;
        case State::Bouncing: MoveBouncing(rock, slope, fps, step.knocked[i]); break;
        case State::Rolling: MoveRolling(rock, slope, fps); break;
        case State::Idle: break;
        }
    }
    return step;
}

void RollingRocks::MoveDropping(Rock& rock, const SlopeGeometry& slope, float fps, bool& knocked)
{
    rock.position.y -= rock.speed / fps;
    // With 10 pieces and the origin at height 0 the top is at 22.5, so the rock lands once it is
    // below 23.25.
    if (rock.position.y < slope.TopHeight() + kLandAbove) {
        rock.state = State::Bouncing;
        rock.arcAngle = 0.0f;
        rock.bounces = 0;
        knocked = true;
    }
    // It lands at the speed it fell with; the bounces and the roll keep it.
    rock.speed += 0.5f * rock.speed / fps;
}

void RollingRocks::MoveBouncing(Rock& rock, const SlopeGeometry& slope, float fps, bool& knocked)
{
    rock.spinRate = rock.speed * kSpinPerSpeed;
    // Each arc runs faster than the last: 108 degrees a second, then 216, 324 and 432, so the
    // first takes about 1.67 seconds and the fourth about 0.42.
    rock.arcAngle += kArcRate * static_cast<float>(rock.bounces + 1) / fps;
    if (rock.arcAngle > kArcDegrees) {
        ++rock.bounces;
        rock.arcAngle = 0.0f;
        knocked = true;
    }
    if (rock.bounces >= kArcs)
        rock.state = State::Rolling;
    MoveDownhill(rock.position, slope.axis, (0.25f * static_cast<float>(rock.bounces) + 0.2f) * rock.speed / fps);
    // Ten units travelled put the rock 2 lower. The arc adds a peak of 1, then 2/3, 1/3 and 0; as
    // the fourth ends the angle is back at 0, so rolling begins on the slope's own line.
    const float travelled = slope.LaneStartAlong() - slope.axis.Along(slope.origin, rock.position);
    const float arc = std::sin(rock.arcAngle * std::numbers::pi_v<float> / 180.0f);
    rock.position.y = slope.TopHeight() + kBounceAbove - kSlopeFall * travelled +
                      arc * static_cast<float>(6 - 2 * rock.bounces) / 6.0f;
    rock.spinAngle = KeepTurn(rock.spinAngle + 0.2f * static_cast<float>(rock.bounces + 2) * rock.spinRate / fps);
}

void RollingRocks::MoveRolling(Rock& rock, const SlopeGeometry& slope, float fps)
{
    rock.tilt = kSlopeTilt;
    const float step = rock.speed / fps;
    MoveDownhill(rock.position, slope.axis, step);
    const float u = slope.axis.Along(slope.origin, rock.position);
    // The bands are measured after this frame's step. The first keeps the tilt set above; the
    // others replace it.
    if (u > 6.75f) {
        rock.position.y -= 0.2f * step;
    } else if (u > 5.5f) {
        rock.position.y -= 0.1f * step;
        rock.tilt = 7.5f;
    } else if (u > 1.5f) {
        rock.tilt = 0.0f;
    } else {
        rock.position.y -= 0.9f * step;  // through the break
        rock.tilt = 180.0f;
    }
    rock.spinAngle = KeepTurn(rock.spinAngle + rock.spinRate / fps);
    if (rock.position.y < slope.origin.y - kFallBelow)
        rock.state = State::Idle;
}

bool RollingRocks::Touches(const Vector3& hero) const
{
    for (const Rock& rock : m_rocks) {
        const float dx = rock.position.x - hero.x, dy = rock.position.y - hero.y, dz = rock.position.z - hero.z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < kHitReach)
            return true;
    }
    return false;
}

void RollingRocks::Turn(float polarDegrees)
{
    // Only x and z turn, so a rock in mid-fall or mid-arc keeps its height, speed and state.
    for (Rock& rock : m_rocks)
        HeadingTurn::Turn(rock.position.x, rock.position.z, polarDegrees);
}
