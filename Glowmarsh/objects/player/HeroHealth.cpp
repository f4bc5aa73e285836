// The hero's state code, health and lives: the state changes, damage with its cries,
// healing, the landing's damage, the low-health heartbeat and the HUD's health and lives.
#include "Glowmarsh/objects/player/HeroParts.h"

#include <algorithm>
#include <cmath>

#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Sound/SoundManager.h"

void Hero::SetLives(int8_t lives)
{
    // A negative count is ignored, so the -1 that SetState stores when the last life is gone
    // cannot be set from here. Counts above 9 are cut: 12 becomes 9.
    if (lives >= 0)
        m_lives = std::min<int32_t>(lives, 9);
}

void Hero::SetHealth(int8_t health, const EngineServices& services)
{
    m_health = health;
    if (health <= 0)
        SetState(HeroState::LifeLost, services);
}

void Hero::SetState(HeroState state, const EngineServices& services)
{
    // The range test relies on the order of the enum, with Scripted first and Dying last. The
    // switch below reads m_state, not the argument.
    if (state >= HeroState::Scripted && state <= HeroState::Dying)
        m_state = state;
    switch (m_state) {
    case HeroState::Normal:
        m_parts->body.ResetToIdle();
        break;
    case HeroState::LifeLost:
        // LifeLost is only passed through: both branches go on to Dying at once. With lives left,
        // the death steps start at Enter and the controls go off. With none left, m_lives becomes
        // -1, and LossChecks takes Dying together with -1 as the loss of the level.
        if (m_lives > 0) {
            m_state = HeroState::Dying;
            m_deathStep = DeathStep::Enter;
            services.input.SetKeyState(InputDevice::kActionPowerUp1, 1);
            SetControlEnabled(false);
            m_pitch = m_roll = 0.0f;
            SetCameraMode1(services.cameras);
            ShowPrompt(Prompt::Defuse, false, "");
        } else {
            m_state = HeroState::Dying;
            m_lives = -1;
        }
        break;
    case HeroState::PushedBack:
    case HeroState::PushedForward:
        if (!m_parts->motion.PushedBefore())
            m_parts->sounds.PlayOnce(services.sounds, HeroSounds::Bump);
        m_parts->motion.Push(m_state == HeroState::PushedBack, 5.0f);
        break;
    case HeroState::Scripted:
    case HeroState::Dying:
        break;
    }
}

void Hero::AddHealth(float amount)
{
    // Capped at full health: 90 plus 25 gives 100.
    m_health = std::min(m_health + amount, 100.0f);
}

void Hero::TakeDamage(float amount, const EngineServices& services)
{
    m_health -= amount;
    // A deadly hit stops at zero and returns before a cry is chosen.
    if (m_health <= 0.0f) {
        m_health = 0.0f;
        SetState(HeroState::LifeLost, services);
        return;
    }
    HeroSounds::Slot slot = HeroSounds::kSlots;
    // Hits of up to 20 choose the cry by the health that is left, larger ones by their own size. A
    // hit of 10 that leaves 60 plays Hurt2, while a hit of 25 plays Hurt1 whatever is left. kSlots
    // stands for no cry.
    if (amount <= 20.0f)
        slot = m_health < 33.0f ? HeroSounds::Hurt3 : m_health < 66.0f ? HeroSounds::Hurt2
             : m_health < 100.0f ? HeroSounds::Hurt1 : HeroSounds::kSlots;
    else if (amount <= 33.0f)
        slot = HeroSounds::Hurt1;
    else if (amount <= 66.0f)
        slot = HeroSounds::Hurt2;
    else if (amount < 100.0f)
        slot = HeroSounds::Hurt3;
    if (slot != HeroSounds::kSlots)
        m_parts->sounds.Play(services.sounds, slot);
}

void Hero::TakeRadialDamage(const Vector3& at, float radius, float maximum, const EngineServices& services)
{
    const float d = Vector3::Distance(at, m_parts->motion.world);
    // Written as a negation so that a NaN distance is turned away too. The radius test keeps the
    // division below from a zero divisor.
    if (!(d <= radius) || radius <= 0.0f)
        return;
    // Falls off evenly from the centre to the rim: with radius 10 and maximum 80, a hero 2.5 away
    // takes (1 - 0.25) * 80 = 60, and is pushed with half of that, 30.
    const float damage = (1.0f - d / radius) * maximum;
    if (damage > m_health) {
        SetState(HeroState::LifeLost, services);
    } else {
        // Keeps the health from before the hit as the shown value, so FeedHud sees a difference
        // and sends the new one.
        m_healthShown = m_health;
        m_health -= damage;
    }
    Vector3 away = m_parts->motion.world - at;
    away.Normalise();
    m_parts->motion.AddPush(away * (damage * 0.5f));
}

void Hero::AddLives(int32_t count)
{
    // The HUD is told here directly, so this path does not need m_livesChanged.
    m_lives = std::min(m_lives + count, 9);
    m_parts->hud.SetLives(static_cast<int8_t>(m_lives));
}

void Hero::RemoveLives(int32_t count)
{
    m_lives = std::max(m_lives - count, 0);
    m_parts->hud.SetLives(static_cast<int8_t>(m_lives));
}

void Hero::LowHealth(const EngineServices& services)
{
    // The test for a playing heartbeat keeps repeated calls from starting it over; it begins again
    // only once the last one has ended.
    if (m_health <= 25.0f && !services.sounds.IsSoundPlaying(m_parts->sounds.Id(HeroSounds::HeartBeat)))
        m_parts->sounds.PlayAt(services.sounds, HeroSounds::HeartBeat, 75.0f);
}

void Hero::LandingDamage(float drop, const EngineServices& services)
{
    static constexpr float kByDifficulty[] = {50.0f, 125.0f, 250.0f};
    const int difficulty = static_cast<int>(Difficulty());
    // The factor is two pi over 100, so a drop of 25 is a quarter turn with cosine 0 and costs 50,
    // 125 or 250 by difficulty. For a difficulty outside 1 to 3, the damage is simply the height
    // lost between take-off and landing.
    float damage = difficulty >= 1 && difficulty <= 3
                       ? (1.0f - std::cos(drop * 0.06283186f)) * kByDifficulty[difficulty - 1]
                       : m_parts->motion.takeOffHeight - m_parts->motion.landingHeight;
    // Small drops are free. A drop of 10 comes to about 9.5 on difficulty 1 and is ignored, but to
    // about 24 on difficulty 2 and hurts.
    if (damage < 20.0f)
        return;
    m_health -= damage;
    if (m_health <= 0.0f) {
        m_health = 0.0f;
        SetState(HeroState::LifeLost, services);
        return;
    }
    m_parts->sounds.Play(services.sounds, damage <= 33.0f ? HeroSounds::Hurt1
                                   : damage <= 66.0f ? HeroSounds::Hurt2 : HeroSounds::Hurt3);
}

// Health and lives; the clocks, power-ups and score feed theirs in RulesStep.
void Hero::FeedHud()
{
    // Called repeatedly, this sends health only when it differs from the value last shown, and
    // lives only when their flag is set.
    if (m_health != m_healthShown) {
        m_parts->hud.SetHealth(m_health);
        m_healthShown = m_health;
    }
    if (m_livesChanged) {
        m_parts->hud.SetLives(static_cast<int8_t>(m_lives));
        m_livesChanged = false;
    }
}
