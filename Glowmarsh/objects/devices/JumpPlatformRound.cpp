/*
 * Sinks a hexagonal platform while the hero stands on it and lifts it again while the hero is
 * away. Support does both jobs: it measures the hero against Surface, changes the height through
 * Shift and puts the hero on the new surface. Move is empty, so the height changes only when
 * Support runs.
 */
#include "Glowmarsh/objects/devices/JumpPlatformRound.h"

#include <algorithm>

#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

// A hexagon about the centre.
constexpr PlatformCorner kRoundOutline[] = {{-1.25f, 0.0f}, {-0.625f, -1.0825f}, {0.625f, -1.0825f},
                                            {1.25f, 0.0f},  {0.625f, 1.0825f},   {-0.625f, 1.0825f}};

constexpr JumpPlatformKind kRound{.typeId = LevelTypeIds::kJumpPlatformRound,
                                  .onState = JumpPlatformRound::kOnState,
                                  .visibilityRadius = 2.0f,
                                  .model = DeviceContent::kPlatformRound,
                                  .extentsGrow = 0.5f,
                                  .tintNeedsHero = true,
                                  .outline = kRoundOutline};

}  // namespace

JumpPlatformRound::JumpPlatformRound() : JumpPlatform(kRound) {}

Vector3 JumpPlatformRound::Surface() const
{
    return Vector3(m_position.x, CurrentHeight(), m_position.z);
}

void JumpPlatformRound::Shift(float by)
{
    const float low = std::min(m_lowerLimit, m_upperLimit);
    const float high = std::max(m_lowerLimit, m_upperLimit);
    // The limits are sorted first because std::clamp needs low not above high. With the default
    // speed and limits at 60 frames a second, a step is 0.75 / 60 = 0.0125 within -10 to 0.
    m_height = std::clamp(m_height + by, low, high);
}

bool JumpPlatformRound::Support(Vector3& hero)
{
    const float fps = Fps();
    const Vector3 surface = Surface();
    if ((surface - hero).Length() >= kSupportReach) {
        if (fps > 0.0f)
            Shift(m_riseSpeed / fps);
        return false;
    }
    // A hero above the surface is in the air: the platform waits for the landing.
    if (hero.y >= surface.y + Tolerance())
        return false;
    if (fps > 0.0f)
        Shift(-m_sinkSpeed / fps);
    // Read again after Shift: the surface taken above is the height before this step.
    hero.y = CurrentHeight();
    return true;
}

void JumpPlatformRound::TurnBackward()
{
    m_heading -= kTurnStep;
    if (m_heading == -kTurnStep)
        m_heading = 360.0f - kTurnStep;
}

void JumpPlatformRound::TurnForward()
{
    m_heading += kTurnStep;
    if (m_heading == 360.0f)
        m_heading = 0.0f;
}
