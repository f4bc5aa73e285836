/*
 * Swings a hammer under a hover pad and hurts a hero its head touches. A message stores a state
 * code, and OnStateChanged starts or resets the swing from that code. While swinging, UpdateHazard
 * advances the phase, derives the angle from it and the two head points from the angle, then tests
 * those against the hero position Collide last stored in the base class. DrawHazard turns the
 * model by the same angle, so picture and hit test agree.
 */
#include "Glowmarsh/objects/obstacles/HoverHammerObstacle.h"

#include <GL/gl.h>

#include <cmath>

#include "Base/Content/ObstacleContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/Angles.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

namespace HoverHammerOffset {
constexpr int32_t kSwing = 10;
constexpr int32_t kStop = 11;
}  // namespace HoverHammerOffset

constexpr float kBodyRaise = 1.6f;     // the hero's body point above his feet
constexpr float kPointsLowered = 0.5f;  // the hit test's points below the head points
constexpr float kHoverHammerSwishVolume = 75.0f;
constexpr float kSoundRange = 25.0f;
// The order counts: AddJetsAndGlows makes jets of the first two and glows of the last two.
const Vector3 kEmitters[4] = {{0.0f, -0.1f, 4.0f}, {0.0f, -0.1f, -4.0f}, {0.0f, 1.8f, 3.925f},
                                  {0.0f, 1.8f, -3.925f}};

HoverTraits HammerTraits()
{
    HoverTraits traits;
    traits.typeId = LevelTypeIds::kHoverHammerObstacle;
    traits.onState = HoverHammerObstacle::kOnState;
    traits.offState = HoverHammerObstacle::kOffState;
    traits.startState = HoverHammerObstacle::kOffState;
    traits.pad = ObstacleContent::kHammerPad;
    traits.lift = 0.5f;
    return traits;
}

}  // namespace

HoverHammerObstacle::HoverHammerObstacle() : HoverPad(HammerTraits()) {}

void HoverHammerObstacle::SetSwingSpeed(float speed)
{
    // NaN fails this test too and is refused; 0 is accepted and holds the hammer at its phase.
    if (speed >= 0.0f)
        m_speed = speed;
}

void HoverHammerObstacle::StartSwing()
{
    // The swing code must be stored before this call; in any other state nothing happens.
    if (State() != kSwingState)
        return;
    m_phase = 0.0f;
    m_angle = 0.0f;
    m_swinging = true;
}

// At rest the angle is 0, the hammer hanging straight down, though phase 0 of a running swing
// stands for -135 degrees. The first update after a start therefore takes the hammer to that end.
void HoverHammerObstacle::StopSwing()
{
    m_phase = 0.0f;
    m_angle = 0.0f;
    m_swinging = false;
}

void HoverHammerObstacle::OnStateChanged(int32_t)
{
    if (State() == kSwingState)
        StartSwing();
    else if (State() == kStopState || State() == kOffState)
        StopSwing();
}

bool HoverHammerObstacle::HandleClassMessage(const GameMessage& message)
{
    const int32_t offset = message.id - Block().Base();
    if (offset == HoverHammerOffset::kSwing)
        StoreState(kSwingState);
    else if (offset == HoverHammerOffset::kStop)
        StoreState(kStopState);
    else
        return ForwardToManager(message);
    return true;
}

float HoverHammerObstacle::AngleAt(float phase)
{
    // The squared sine slows the hammer at both ends and repeats every 180 degrees of phase: 0
    // gives -135, 90 gives 135 and 180 gives -135 again, so a full 360 is two swings there and
    // back.
    const float s = std::sin(phase * Angles::kRadiansPerDegree);
    return s * s * 270.0f - 135.0f;
}

void HoverHammerObstacle::HeadPoints(const Vector3& pad, float heading, float angle, Vector3& a, Vector3& b)
{
    // The two points lie 17.5 degrees either side of the hammer's line. At angle 0 they are about
    // 1.28 to each side of the pivot and 4.05 below it.
    const auto point = [&](float side) {
        const float x = kHeadReach * std::cos((angle - side) * Angles::kRadiansPerDegree);
        const float y = kHeadReach * std::sin((angle - side) * Angles::kRadiansPerDegree);
        if (heading == 90.0f)
            return Vector3(pad.x, pad.y + y, pad.z - x);
        if (heading == 180.0f)
            return Vector3(pad.x - x, pad.y + y, pad.z);
        if (heading == 270.0f)
            return Vector3(pad.x, pad.y + y, pad.z + x);
        return Vector3(pad.x + x, pad.y + y, pad.z);
    };
    a = point(107.5f);
    b = point(72.5f);
}

bool HoverHammerObstacle::HeroHit() const
{
    const Vector3 lower(0.0f, kPointsLowered, 0.0f);
    const Vector3 a = m_hitA - lower;
    const Vector3 b = m_hitB - lower;
    // Feet and body are both tested, so a head passing at chest height also counts.
    const Vector3 body = m_hero + Vector3(0.0f, kBodyRaise, 0.0f);
    return m_hero.DistanceTo(a) < kHitRadius || m_hero.DistanceTo(b) < kHitRadius || body.DistanceTo(a) < kHitRadius ||
           body.DistanceTo(b) < kHitRadius;
}

void HoverHammerObstacle::Swish(SoundManager& sounds) const
{
    // In both ranges the angle runs from 0 up to 135 and back to 0, so only that side of the swing
    // sounds.
    const bool onItsWay = (m_phase > 45.0f && m_phase < 135.0f) || (m_phase > 225.0f && m_phase < 315.0f);
    if (!onItsWay || m_swish.Id() == 0)
        return;
    const float d = Vector3(m_position.x, m_hero.y, m_position.z).DistanceTo(m_hero);
    if (!sounds.IsSoundPlaying(m_swish.Id()))
        sounds.PlaySound(m_swish.Id());
    // Falls off linearly: 75 beside the pad, 45 at distance 10. The caller's range check keeps it
    // above 0.
    sounds.SetSoundVolume(m_swish.Id(), (kSoundRange - d) * 0.04f * kHoverHammerSwishVolume);
}

void HoverHammerObstacle::UpdateHazard(const EngineServices& services)
{
    if (m_swinging) {
        // At speed 0.1 and 60 frames a second this adds 0.3 degrees a frame.
        m_phase += m_speed * kSwingRate / services.frameRate.GetFPS();
        if (m_phase >= 360.0f)
            m_phase -= 360.0f;
        m_angle = AngleAt(m_phase);
        HeadPoints(m_position, m_heading, m_angle, m_hitA, m_hitB);
        LevelHero* hero = GetHero();
        // HeroHit needs the points computed just above, or it would test last frame's hammer.
        if (HeroHit() && hero && m_damageWatch.ElapsedMs() > kDamagePeriodMs) {
            if (const std::optional<float> damage = kDamage.At(m_difficulty))
                hero->TakeDamage(*damage, services);
            m_damageWatch.Start();
        }
    }
    const float d = Vector3(m_position.x, m_hero.y, m_position.z).DistanceTo(m_hero);
    const bool near = m_hero.y > m_position.y - 10.0f && m_hero.y < m_position.y + 5.0f && d < kSoundRange;
    if (near) {
        Swish(services.sounds);
        Hum(services.sounds);
    }
}

void HoverHammerObstacle::LoadHazard(const EngineServices& services)
{
    m_hammer.Load(services, "data\\Models\\Cavern\\PathHobs_ST_Hammer.c3d", ObstacleContent::kHammer.name);
    AddJetsAndGlows(kEmitters, ObstacleEmitters::kPadJet.startSize, services);
}

void HoverHammerObstacle::LoadHazardSounds(const EngineServices& services)
{
    m_swish.Load(services, "HammerSwish", ObstacleContent::kSwishFile, PieceSound::kPlayOnce);
}

void HoverHammerObstacle::DrawHazard(const EngineServices& services)
{
    // Applied inside the pad's own placement, so the swing follows the heading; the opposite turn
    // afterwards restores the matrix for the caller.
    glRotatef(m_angle, 0.0f, 0.0f, 1.0f);
    m_hammer.Draw(services);
    glRotatef(-m_angle, 0.0f, 0.0f, 1.0f);
}

void HoverHammerObstacle::ReleaseHazard(const EngineServices& services)
{
    m_hammer.Release(services);
    if (m_swish.Id() != 0)
        services.sounds.StopSound(m_swish.Id());
    m_swish.Release(services);
}
