/*
 * Moves a rectangular platform along a path worked out from elapsed time and carries the hero with
 * it. Move turns the running clock into a phase, and PathPoint turns the phase into a position
 * about the home, m_position. The last two positions stay in m_previous and m_current, and Support
 * adds their difference to the hero, so the ride keeps in step when each Move is followed by one
 * collision pass. Turning the platform also turns the corners of its box, which Load must have
 * measured before.
 */
#include "Glowmarsh/objects/devices/JumpPlatformRectangle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/Angles.h"

namespace {

// The support box: its far x edge is fixed whatever the model, the other sides grow
// by the margin; heights reach a little above and below the surface.
constexpr float kFarX = 3.25f;
constexpr float kSideMargin = 0.75f;
constexpr float kHeightMargin = 0.1f;
// With the side margin this gives the fixed far edge: 2.5 + 0.75 = 3.25.
constexpr float kBoxMaxX = 2.5f;
constexpr float kFloor = -0.5f;
constexpr float kRectangleShadowReach = 2.6f;
// The tilted circles run 1.5 short of the half travel across.
constexpr float kTiltShort = 1.5f;

constexpr PlatformCorner kRectangleOutline[] = {{-2.0f, 1.0f}, {-2.0f, -1.0f}, {2.0f, -1.0f}, {2.0f, 1.0f}};

// Lives as long as the program, as it must, since the base class keeps a reference to it.
constexpr JumpPlatformKind kRectangle{.typeId = LevelTypeIds::kJumpPlatformRectangle,
                                      .onState = JumpPlatformRectangle::kOnState,
                                      .horizontalStep = 12.5f,
                                      .verticalStep = 0.25f,
                                      .visibilityRadius = 2.5f,
                                      .model = DeviceContent::kPlatformRectangle,
                                      .occlusionMargin = 1.75f,
                                      .fastFps = 80.0f,
                                      .slowTolerance = 0.06f,
                                      .fastTolerance = 0.03f,
                                      .shadowShrink = 0.2f,
                                      .outline = kRectangleOutline};

// The comparison is exact, so 360, -90 or 89.9 do not count. The two turn methods wrap the heading
// to keep it on these four values.
bool OnGrid(float heading)
{
    return heading == 0.0f || heading == 90.0f || heading == 180.0f || heading == 270.0f;
}

bool AlongX(float heading)
{
    return heading == 0.0f || heading == 180.0f;
}

bool AlongZ(float heading)
{
    return heading == 90.0f || heading == 270.0f;
}

// Which local axes a mode moves the platform along, for the hero's carry.
bool MovesLocalX(uint8_t mode)
{
    // Mode 3 is in neither list: it only moves up and down, and Support carries that by setting
    // the hero's height.
    return mode == 1 || mode == 4 || mode == 5 || mode == 7 || mode == 8;
}

bool MovesLocalZ(uint8_t mode)
{
    return mode == 2 || mode == 4 || mode == 6 || mode == 7 || mode == 8;
}

}  // namespace

JumpPlatformRectangle::JumpPlatformRectangle() : JumpPlatform(kRectangle) {}

void JumpPlatformRectangle::SetMoveMode(uint8_t mode)
{
    if (mode >= kFirstMode && mode <= kLastMode)
        m_mode = mode;
}

Vector3 JumpPlatformRectangle::PathPoint(uint8_t mode, const Vector3& home, float heading, float travel, float th,
                                         const Vector3& previous)
{
    const float a = travel / 2.0f;
    const float h = heading * Angles::kRadiansPerDegree;
    const Vector3 lx(std::cos(h), 0.0f, -std::sin(h));
    const Vector3 lz(std::sin(h), 0.0f, std::cos(h));
    // Runs from 0 at phase 0 to the full travel at half a cycle and never goes below the home.
    // Together with a swing of the same half size it makes an upright circle whose lowest point is
    // the home.
    const Vector3 rise(0.0f, a * (1.0f - std::cos(th)), 0.0f);
    const float s = std::sin(th);
    if (mode == 3)
        return home + Vector3(0.0f, a * s, 0.0f);
    // The centre lies half the travel from the home along negative z, so the circle meets the home
    // where heading and phase add up to 0.
    if (mode == 4)
        return Vector3(home.x + a * std::sin(h + th), home.y, home.z + a * std::cos(h + th) - a);
    // Returning the previous point makes the platform stand still at such a heading.
    if (!OnGrid(heading))
        return previous;
    switch (mode) {
    case 1: return home + lx * (a * s);
    case 2: return home + lz * (a * s);
    case 5: return home + lx * (a * s) + rise;
    case 6: return home + lz * (a * s) + rise;
    // With the default travel of 12.5 the swing is 6.25 along local x and 4.75 along local z. Mode
    // 8 mirrors it in local x.
    case 7: return home + (lx * a + lz * (a - kTiltShort)) * s + rise;
    case 8: return home + (lx * -a + lz * (a - kTiltShort)) * s + rise;
    }
    return previous;
}

void JumpPlatformRectangle::Move()
{
    // The clock stands still while no frame rate has been measured, which also avoids a division
    // by zero.
    if (Fps() > 0.0f)
        m_elapsedSeconds += 1.0f / Fps();
    // A zero period would need an infinite rate: the platform holds its start.
    m_phase = m_period != 0.0f ? Angles::kTwoPi * m_elapsedSeconds / m_period + m_startPhase : m_startPhase;
    // Must come before the new point is stored, or the step that Support hands to the hero would
    // be zero.
    m_previous = m_current;
    m_current = PathPoint(m_mode, m_position, m_heading, m_travel, m_phase, m_current);
}

void JumpPlatformRectangle::AdjustExtents()
{
    // Replaces the mesh's own lower bound. With the height margin, a hero down to 0.6 below the
    // surface is still caught and lifted onto it.
    m_min.y = kFloor;
}

void JumpPlatformRectangle::TurnCorners(float degrees)
{
    const float r = degrees * Angles::kRadiansPerDegree;
    const auto turn = [r](Vector3& corner) {
        const float x = corner.x * std::cos(r) - corner.z * std::sin(r);
        const float z = corner.x * std::sin(r) + corner.z * std::cos(r);
        corner.x = x;
        corner.z = z;
    };
    turn(m_min);
    turn(m_max);
    // A turn can swap which corner is the lower one. Corners (-2, -1) and (2, 1) turned by -90
    // become (-1, 2) and (1, -2), and the swap in z restores (-1, -2) and (1, 2). This keeps a
    // true box for multiples of 90 degrees.
    if (m_min.x > m_max.x)
        std::swap(m_min.x, m_max.x);
    if (m_min.z > m_max.z)
        std::swap(m_min.z, m_max.z);
}

void JumpPlatformRectangle::SetHeading(float degrees)
{
    JumpPlatform::SetHeading(degrees);
    // Turns the corners by the whole heading, so it takes them to be as measured at heading 0.
    TurnCorners(-degrees);
    // Placed (the loader sets the heading after the position): until its first step
    // the platform stands at its home, not at the origin.
    if (m_elapsedSeconds == 0.0f)
        m_current = m_previous = m_position;
}

void JumpPlatformRectangle::TurnBackward()
{
    m_heading -= kTurnStep;
    // Going back from 0 gives -90, which becomes 270, a value OnGrid accepts.
    if (m_heading == -kTurnStep)
        m_heading = 360.0f - kTurnStep;
    TurnCorners(kTurnStep);
}

void JumpPlatformRectangle::TurnForward()
{
    m_heading += kTurnStep;
    if (m_heading == 360.0f)
        m_heading = 0.0f;
    TurnCorners(-kTurnStep);
}

bool JumpPlatformRectangle::Support(Vector3& hero)
{
    m_max.x = kBoxMaxX;
    const Vector3& p = m_current;
    const float t = Tolerance();
    // The last test sets how far above the surface the hero may be: at 60 frames a second less
    // than 0.06, above 80 less than 0.03.
    const bool inside = hero.x >= p.x + m_min.x - kSideMargin && hero.x <= p.x + kFarX &&
                        hero.y >= p.y + m_min.y - kHeightMargin && hero.y <= p.y + m_max.y + kHeightMargin &&
                        hero.z >= p.z + m_min.z - kSideMargin && hero.z <= p.z + m_max.z + kSideMargin &&
                        hero.y < p.y + t;
    if (!inside)
        return false;
    hero.y = p.y;
    // The hero rides the platform's last step along the axes its path moves on.
    const Vector3 step = m_current - m_previous;
    if (AlongX(m_heading)) {
        if (MovesLocalX(m_mode))
            hero.x += step.x;
        if (MovesLocalZ(m_mode))
            hero.z += step.z;
    } else if (AlongZ(m_heading)) {
        // At 90 and 270 the platform's own x axis lies along the level's z, so the two modes' axes
        // change places: mode 1 carries the hero in z.
        if (MovesLocalX(m_mode))
            hero.z += step.z;
        if (MovesLocalZ(m_mode))
            hero.x += step.x;
    }
    return true;
}

bool JumpPlatformRectangle::ShadowHolds(const Vector3& hero) const
{
    // A square about the surface, the same at every heading, so it needs none of the turned
    // corners.
    return std::fabs(hero.x - m_current.x) <= kRectangleShadowReach &&
           std::fabs(hero.z - m_current.z) <= kRectangleShadowReach && hero.y >= m_current.y - 1.0f &&
           hero.y <= m_current.y + 5.0f;
}
