// The hero's rules of play that run in its frame: the use key, the run/walk and health
// item keys, the running item, the points and their pop-ups, the radar's blips and
// ping, and the order in which the frame serves them with the HUD.
#include "Glowmarsh/objects/player/Hero.h"

#include <algorithm>

#include "Glowmarsh/core/GameObjectManager.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

constexpr double kPowerUpRepeatMs = 200.0;
constexpr float kPointsDelayMs = 1000.0f;
constexpr float kDelayedPointsDelayMs = 1100.0f;

// The use key serves the prompt kinds in this order; kinds 5 and 6 have no action.
struct UseRow {
    Hero::Prompt kind;
    UseAction action;
};
constexpr UseRow kUseOrder[] = {
    {Hero::Prompt::PullLever, UseAction::PullLever},       {Hero::Prompt::ToggleLever, UseAction::ToggleLever},
    {Hero::Prompt::PushButton, UseAction::PushButton},     {Hero::Prompt::ToggleButton, UseAction::ToggleButton},
    {Hero::Prompt::LightFuse, UseAction::LightFuse},       {Hero::Prompt::Defuse, UseAction::Defuse},
};

}  // namespace

// A step 12 of the frame, after the moves: the death scene, then the HUD's health and
// lives, the loss checks, the clock, the power-ups, the freed count, the points and
// the radar.
void Hero::RulesStep(const EngineServices& services, float fps)
{
    const double now = services.gameClock.ElapsedMs();
    if (!m_creditsMode)
        DeathSequence(services);
    FeedHud();
    if (!m_creditsMode)
        LossChecks(services);
    m_clock.Step(now);
    m_clock.FeedHud(m_hud);
    if (m_powerUps.IsItemInUse())
        AddHealth(m_powerUps.Restore(fps));
    m_powerUps.FeedHud(m_hud, m_motion.movementMode == HeroMotion::kRunMode);
    if (m_wumpetsFreed != m_freedShown) {
        m_hud.SetWumpetsSaved(m_wumpetsFreed);
        m_hud.SetWumpetsTotal(m_wumpetsRequired);
        m_freedShown = m_wumpetsFreed;
    }
    m_score.CreditDue(now);
    int32_t points = 0;
    if (m_score.TakeChange(points))
        m_hud.SetScore(points);
    if (m_radar.Step(m_motion.heading, static_cast<int>(Difficulty())) && m_state != HeroState::Dying)
        m_sounds.Play(services.sounds, HeroSounds::RadarPing);
}

// The jump key with a prompt up: each prompt kind that is set acts on the object of
// the use target name, if it still exists.
void Hero::UseKey(const EngineServices& services)
{
    GameObjectManager* manager = Manager();
    for (const UseRow& row : kUseOrder) {
        if (!IsPromptKindSet(row.kind) || !manager)
            continue;
        if (GameObject* target = manager->FindObject(m_useTarget))
            target->Use(row.action, services.sounds, services.gameClock);
    }
}

// On the ground in camera mode 1: PU1 switches between running and walking, PU2 takes
// a health item while none runs.
void Hero::PowerUpKeys(const EngineServices& services)
{
    InputDevice& input = services.input;
    if (input.IsKeyDown(InputDevice::kActionPowerUp1) && m_keyRepeat.ElapsedMs() > kPowerUpRepeatMs) {
        m_motion.movementMode =
            m_motion.movementMode == HeroMotion::kRunMode ? HeroMotion::kWalkMode : HeroMotion::kRunMode;
        m_keyRepeat.Restart();
        input.SetKeyState(InputDevice::kActionPowerUp1, 0);
    }
    if (input.IsKeyDown(InputDevice::kActionPowerUp2) && m_powerUps.IsEnabled(1) && !m_powerUps.IsItemInUse() &&
        m_keyRepeat.ElapsedMs() > kPowerUpRepeatMs) {
        input.SetKeyState(InputDevice::kActionPowerUp2, 0);
        if (m_powerUps.UseHealthItem())
            m_score.AddItemUsed();
        m_keyRepeat.Restart();
    }
}

void Hero::AddPoints(int32_t amount, const EngineServices& services)
{
    if (m_state == HeroState::Dying) {
        // The death scene's pickups win the life back by restoring the colour.
        static constexpr float kByDifficulty[] = {0.0057f, 0.004f, 0.0023f};
        const int difficulty = static_cast<int>(Difficulty());
        if (difficulty < 1 || difficulty > 3)
            return;
        const float raise = static_cast<float>(amount) * kByDifficulty[difficulty - 1];
        Colour colour = GetColour();
        for (float* c : {&colour.r, &colour.g, &colour.b, &colour.a})
            *c = std::min(*c + raise, 1.0f);
        SetColour(colour);
        return;
    }
    const int32_t popup = m_score.Award(amount, services.gameClock.ElapsedMs(), kPointsDelayMs);
    if (!m_creditsMode)
        m_hud.ShowScorePopup(popup, services.movies);
}

void Hero::AddPointsDelayed(int32_t amount, const EngineServices& services)
{
    // Below 1 counts as a negative award: 0 pops up 0.
    const int32_t popup = m_score.Award(amount, services.gameClock.ElapsedMs(), kDelayedPointsDelayMs);
    if (!m_creditsMode)
        m_hud.ShowScorePopup(popup, services.movies);
}

void Hero::AddBonusSeconds(int32_t seconds)
{
    m_clock.AddBonusSeconds(seconds);
    if (GameObjectManager* manager = Manager())
        manager->AddCountdownSeconds(seconds);
}

void Hero::AddWumpetsFreed(int32_t count)
{
    m_wumpetsFreed += count;
    m_score.AddSaved(count);
}

void Hero::RequestLevelExit(const char* code)
{
    m_requests.exit = true;
    m_requests.exitCode.assign(code ? std::string_view(code).substr(0, kExitCodeCapacity) : std::string_view());
}

void Hero::AddRadarBlip(HeroRadar::Kind kind, float x, float /*y*/, float z)
{
    m_radar.Add(kind, x, z, m_motion.world, m_motion.heading);
}

void Hero::ShowOnRadar(RadarBlip kind, float x, float y, float z)
{
    switch (kind) {
    case RadarBlip::Goal: AddRadarBlip(HeroRadar::Goal, x, y, z); return;
    case RadarBlip::Reward: AddRadarBlip(HeroRadar::Reward, x, y, z); return;
    case RadarBlip::Minion: AddRadarBlip(HeroRadar::Minion, x, y, z); return;
    }
}
