/*
 * Moves a square platform along a cosine and carries the hero on it. Move turns the frame time
 * into a phase and the phase into an offset from the placed height; Surface adds that offset, and
 * Support sets a hero in reach to that height, which is how the hero rides along.
 */
#include "Glowmarsh/objects/devices/JumpPlatformSquare.h"

#include <cmath>

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/Angles.h"

namespace {

constexpr PlatformCorner kSquareOutline[] = {{-1.25f, 1.25f}, {-1.25f, -1.25f}, {1.25f, -1.25f}, {1.25f, 1.25f}};

constexpr JumpPlatformKind kSquare{.typeId = LevelTypeIds::kJumpPlatformSquare,
                                   .onState = JumpPlatformSquare::kOnState,
                                   .visibilityRadius = 2.5f,
                                   .model = DeviceContent::kPlatformSquare,
                                   .outline = kSquareOutline};

}  // namespace

JumpPlatformSquare::JumpPlatformSquare() : JumpPlatform(kSquare) {}

Vector3 JumpPlatformSquare::Surface() const
{
    return Vector3(m_position.x, m_position.y + m_offset, m_position.z);
}

void JumpPlatformSquare::Move()
{
    if (Fps() > 0.0f && m_period != 0.0f) {
        // A full turn takes one period: 0.3 seconds at 60 frames a second is 18 steps of 20
        // degrees.
        m_phase += (Angles::kTwoPi / m_period) / Fps();
        if (m_phase > Angles::kTwoPi)
            m_phase -= Angles::kTwoPi;
    }
    // With an amplitude of 2 this gives 0 at phase 0, -1 at a quarter turn and -2 at half a turn.
    m_offset = (m_amplitude / 2.0f) * std::cos(m_phase) - m_amplitude / 2.0f;
}

bool JumpPlatformSquare::Support(Vector3& hero)
{
    const Vector3 at = Surface();
    const float t = Tolerance();
    const bool over = hero.x >= at.x + m_min.x - kSideMargin && hero.x <= at.x + m_max.x + kSideMargin &&
                      hero.z >= at.z + m_min.z - kSideMargin && hero.z <= at.z + m_max.z + kSideMargin;
    const bool level = hero.y >= at.y + m_min.y && hero.y <= at.y + m_max.y + t;
    if (!over || !level || !(hero.y < at.y + t))
        return false;
    hero.y = at.y;
    return true;
}
