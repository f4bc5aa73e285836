// The hero's calls that one of its parts answers alone: they pass straight through,
// so the hero's header need not know the parts.
#include "Glowmarsh/objects/player/HeroParts.h"

#include <cstdint>

// ---------------------------------------------------------------- the collision pass's writes

void Hero::SetGravity(bool enabled)
{
    // While this is false, Fall and Drift return at once: the hero neither drops nor moves by a
    // knock-back, and the push keeps its value undamped.
    m_parts->motion.gravity = enabled;
}

void Hero::SetOnSurface(bool onSurface)
{
    // Chooses how hard Drift brakes a knock-back. With dt 0.02, a sideways push of 5 drops to 4.6
    // on a surface but only to 4.96 in the air.
    m_parts->motion.onSurface = onSurface;
}

void Hero::SetMovementX(float x)
{
    // Writes one axis of the motion's point and, unlike SetPosition, leaves the object's own
    // position alone, so x can be corrected while y and z keep their movement.
    m_parts->motion.world.x = x;
}

void Hero::SetMovementY(float y)
{
    m_parts->motion.world.y = y;
}

void Hero::SetMovementZ(float z)
{
    m_parts->motion.world.z = z;
}

// ---------------------------------------------------------------- movement, body and camera

Vector3 Hero::GetPosition() const
{
    return m_parts->motion.world;
}

float Hero::GetHeading() const
{
    // Degrees, not wrapped: after repeated turns the value can lie below 0 or above 360.
    return m_parts->motion.heading;
}

bool Hero::IsJumping() const
{
    // True from StartJump until Rise ends the climb after about half a second; the fall that
    // follows reports false, and airborne covers it instead.
    return m_parts->motion.jumping;
}

void Hero::ResetToIdleAnimation()
{
    m_parts->body.ResetToIdle();
}

bool Hero::PlayGestureWithPhn(int32_t gesture)
{
    return m_parts->gestures.Play(gesture);
}

void Hero::ReapplyJoystickBindings(InputDevice& input)
{
    m_parts->controls.ReapplyJoystickBindings(input);
}

uint8_t Hero::GetCameraMode() const
{
    return static_cast<uint8_t>(m_parts->camera.GetMode());
}

void Hero::SetCameraMode1(CameraList& cameras)
{
    m_parts->camera.SetMode1(cameras, m_parts->motion.world);
}

void Hero::SetCameraMode2(CameraList& cameras)
{
    m_parts->camera.SetMode2(cameras, m_parts->motion.world);
}

void Hero::SetFollowDistance(float distance)
{
    m_parts->camera.SetFollowDistance(distance);
}

const HeroGemSounds& Hero::GetGemSounds() const
{
    return m_parts->sounds.GemSounds();
}

// ---------------------------------------------------------------- points and score

const HeroScore& Hero::Score() const
{
    return m_parts->score;
}

void Hero::SetPoints(int32_t points)
{
    m_parts->score.SetPoints(points);
}

void Hero::SetBronzeThreshold(int32_t score)
{
    m_parts->score.SetThreshold(HeroScore::Bronze, score);
}

void Hero::SetSilverThreshold(int32_t score)
{
    m_parts->score.SetThreshold(HeroScore::Silver, score);
}

void Hero::SetGoldThreshold(int32_t score)
{
    m_parts->score.SetThreshold(HeroScore::Gold, score);
}

void Hero::SetGreenThreshold(int32_t score)
{
    m_parts->score.SetThreshold(HeroScore::Green, score);
}

int32_t Hero::GetPoints() const
{
    return m_parts->score.Points();
}

void Hero::SpendPoints(int32_t amount)
{
    m_parts->score.Spend(amount);
}

void Hero::AddOptOut()
{
    m_parts->score.AddOptOut();
}

void Hero::AddBatKill()
{
    m_parts->score.AddBatKill();
}

// ---------------------------------------------------------------- the level's clock

const LevelClock& Hero::Clock() const
{
    return m_parts->clock;
}

int32_t Hero::GetElapsedMs() const
{
    return m_parts->clock.ElapsedMs();
}

void Hero::SetTimeLimit(int32_t ms)
{
    m_parts->clock.SetTimeLimit(ms);
}

void Hero::SetBonusTimeLimit(int32_t ms)
{
    m_parts->clock.SetBonusTimeLimit(ms);
}

void Hero::DeductTime(int32_t seconds)
{
    // Takes seconds, whereas the two limits above are set in milliseconds.
    m_parts->clock.DeductTime(seconds);
}

// ---------------------------------------------------------------- power-ups and radar

void Hero::AddPowerUp(int slot)
{
    // Slots run from 1 to 4 and any other number is ignored; the count stops at 99, or at 1 for
    // slot 4.
    m_parts->powerUps.Add(slot);
}

void Hero::RemovePowerUp(int slot)
{
    m_parts->powerUps.Remove(slot);
}

void Hero::SetPowerUpCount(int slot, int8_t count)
{
    // A negative count leaves the slot as it was; zero switches it off.
    m_parts->powerUps.SetCount(slot, count);
}

const HeroRadar& Hero::Radar() const
{
    return m_parts->radar;
}
