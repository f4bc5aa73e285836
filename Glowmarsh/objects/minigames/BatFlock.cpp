/*
 * Moves a flock of attacking bats through their lives, one bat and one update at a time, in
 * coordinates relative to the crossbow. Arm sets how many table entries are in play; start points
 * are then set or drawn and turned to the heading, and Reset copies them to the current positions,
 * so it has to come after them. Step drives the states and reports what happened as events. Bats
 * hit by the spear and bats that arrive run through the same fade-out.
 */
#include "Glowmarsh/objects/minigames/BatFlock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Glowmarsh/objects/piece/Angles.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"

namespace {

constexpr float kBobRate = 2.8f * Angles::kPi;  // radians a second
constexpr float kSwayRate = Angles::kPi / 4.0f;
constexpr float kStrikeLift = 0.5f;     // the spear strikes about the bat's body
constexpr float kTiltRate = 90.0f;      // degrees a second
constexpr float kAttackTilt = -22.5f;

// Takes off at most one turn, which is enough because a step adds far less than that: at 60 fps a
// bob step is about 0.15 radians.
float Wrapped(float phase)
{
    return phase > Angles::kTwoPi ? phase - Angles::kTwoPi : phase;
}

// Exact comparison: a heading of 89.99 matches nothing, so headings must arrive as the very values
// listed.
bool HeadingIs(float heading, std::initializer_list<float> any)
{
    return std::any_of(any.begin(), any.end(), [heading](float h) { return heading == h; });
}

}  // namespace

void BatFlock::Arm(const BatRow& row)
{
    m_count = std::min(row.bats, m_bats.size());
    for (size_t i = 0; i < m_count; ++i)
        m_bats[i].spawnDelayMs = row.spawnDelaysMs[i];
}

void BatFlock::SetStart(size_t i, const Vector3& point)
{
    if (i < m_bats.size())
        m_bats[i].start = point;
}

void BatFlock::DrawStarts()
{
    for (size_t i = 0; i < m_count; ++i) {
        const int x = std::rand() % 80 - 40;
        const int y = std::rand() % 28 + 25;
        m_bats[i].start = Vector3(static_cast<float>(x), static_cast<float>(y), kSpawnDepth);
    }
}

void BatFlock::TurnStarts(float degrees)
{
    for (Bat& bat : m_bats)
        HeadingTurn::Turn(bat.start.x, bat.start.z, -degrees);
}

void BatFlock::TurnCurrent(float degrees)
{
    for (Bat& bat : m_bats)
        HeadingTurn::Turn(bat.at.x, bat.at.z, -degrees);
}

void BatFlock::Reset()
{
    for (size_t i = 0; i < m_count; ++i) {
        Bat& bat = m_bats[i];
        bat.at = bat.start;
        bat.state = State::Waiting;
        bat.alpha = 0.0f;
        bat.fading = false;
        bat.reached = false;
    }
}

bool BatFlock::AllGone() const
{
    return std::all_of(m_bats.begin(), m_bats.begin() + static_cast<long>(m_count),
                       [](const Bat& bat) { return bat.state == State::Gone; });
}

// Rule A (fading in) also holds at the half-way headings 45, 135, 225 and 315.
void BatFlock::Face(Bat& bat, const Vector3& toTarget, const Flight& flight, bool fadingIn) const
{
    const float across = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
    if (across == 0.0f)
        return;  // straight up or down: no bearing to face
    // The arc cosine loses the sign of z: a target along -x gives 0, along +x 180, along either z
    // direction 90. The heading, or the bat's side of the crossbow, then picks the mirror half.
    // The clamp keeps rounding from pushing the ratio past 1, where acos gives NaN.
    const float a = std::acos(std::clamp(-toTarget.x / across, -1.0f, 1.0f)) * 180.0f / Angles::kPi;
    const float h = flight.heading;
    const bool ahead = fadingIn ? HeadingIs(h, {0.0f, 45.0f}) : h == 0.0f;
    const bool behind = fadingIn ? HeadingIs(h, {180.0f, 225.0f}) : h == 180.0f;
    const bool sideways = fadingIn ? HeadingIs(h, {90.0f, 270.0f, 135.0f, 315.0f}) : HeadingIs(h, {90.0f, 270.0f});
    if (ahead)
        bat.yaw = a - 90.0f;
    else if (behind)
        bat.yaw = -a - 90.0f;
    else if (sideways)
        bat.yaw = flight.crossbow.z + bat.at.z <= flight.crossbow.z ? a - 90.0f : -a - 90.0f;
}

BatFlock::Events BatFlock::Step(size_t i, const Flight& flight)
{
    Events events;
    Bat& bat = m_bats.at(i);
    const auto where = [&bat, &flight] { return flight.crossbow + bat.at; };
    const auto toTarget = [&flight, &where] { return flight.target - where(); };
    if (bat.state == State::Waiting) {
        if (flight.batClockMs > bat.spawnDelayMs)
            bat.state = State::Spawning;
    } else if (bat.state == State::Spawning) {
        bat.fading = false;
        bat.alpha = 0.0f;
        bat.at = bat.start;
        events.screech = true;
        bat.state = State::FadingIn;
    } else if (bat.state == State::FadingIn) {
        // The clamp to 1 ends the fade, after about 240 steps at 60 fps; the step after that makes
        // the bat fly.
        if (bat.alpha < 1.0f) {
            bat.alpha = std::min(bat.alpha + kFadeInRate / flight.fps, 1.0f);
            Vector3 d = toTarget();
            d.Normalise();
            Face(bat, d, flight, true);
        } else {
            bat.state = State::Flying;
        }
    }
    // Relies on the order of the enum: Flying, Arrived, Struck and FadingOut all move, so a bat
    // keeps gliding on while it fades.
    if (bat.state >= State::Flying && bat.state <= State::FadingOut) {
        Vector3 d = toTarget();
        const float distance = d.Length();
        d.Normalise();  // a zero vector stays zero: a bat on its target stays there
        Face(bat, d, flight, false);
        const float speed = flight.speed * (distance < kCloseDistance ? 3.0f : 1.0f);
        bat.at = bat.at + d * (speed / flight.fps);
        if (distance < kArriveDistance && bat.state == State::Flying) {
            bat.reached = true;
            bat.state = State::Arrived;
        }
    }
    // Runs in the same step as an arrival above, so Arrived is never seen between steps. A spear
    // hit enters at Struck instead and skips the attacking pose.
    if (bat.state == State::Arrived) {
        bat.state = State::Struck;
        bat.pose = Pose::Attacking;
    } else if (bat.state == State::Struck) {
        bat.fading = true;
        bat.state = State::FadingOut;
    } else if (bat.state == State::FadingOut && bat.alpha == 0.0f) {
        // Alpha reaches exactly 0 because the fade below clamps it, about 30 steps from full at 60
        // fps.
        bat.fading = false;
        bat.state = State::Gone;
        events.attacked = bat.reached;
        if (events.attacked)
            return events;  // the game may start over here
    }
    const bool inAir = bat.state != State::Waiting && bat.state != State::Gone;
    if (inAir) {
        events.onRadar = true;
        events.where = where();
        bat.bobPhase = Wrapped(bat.bobPhase + kBobRate / flight.fps);
        bat.swayPhase = Wrapped(bat.swayPhase + kSwayRate / flight.fps);
    }
    if (bat.fading)
        bat.alpha = std::max(bat.alpha - kFadeOutRate / flight.fps, 0.0f);
    // Measured from a point 0.5 above the bat after this step's move; a hit here starts the fade
    // on the next step.
    if (inAir && (where() + Vector3(0.0f, kStrikeLift, 0.0f) - flight.spear).Length() < flight.hitRadius) {
        bat.state = State::Struck;
        events.struck = true;
    }
    return events;
}

float BatFlock::TiltForDrawing(size_t i, float fps)
{
    Bat& bat = m_bats.at(i);
    // At 60 fps this is 1.5 degrees a drawing, so the full attack tilt takes 15 drawings; calling
    // it twice a frame would double the pace.
    const float step = kTiltRate / fps;
    if (bat.pose == Pose::Attacking)
        bat.tilt = std::max(bat.tilt - step, kAttackTilt);
    else
        bat.tilt = std::min(bat.tilt + step, 0.0f);
    return bat.tilt;
}
