// The hero's rules of play that run in its frame: the use key, the run/walk and health
// item keys, the running item, the points and their pop-ups, the radar's blips and
// ping, and the order in which the frame serves them with the HUD.
#include "Glowmarsh/objects/player/HeroParts.h"

#include <algorithm>
#include <optional>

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

// The radar's kind of a blip; none for a value outside the blip kinds.
std::optional<HeroRadar::Kind> RadarKindOf(LevelHero::RadarBlip blip)
{
    switch (blip) {
    case LevelHero::RadarBlip::Goal: return HeroRadar::Goal;
    case LevelHero::RadarBlip::Reward: return HeroRadar::Reward;
    case LevelHero::RadarBlip::Minion: return HeroRadar::Minion;
    }
    return std::nullopt;
}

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
    m_parts->clock.Step(now);
    m_parts->clock.FeedHud(m_parts->hud);
    if (m_parts->powerUps.IsItemInUse())
        AddHealth(m_parts->powerUps.Restore(fps));
    m_parts->powerUps.FeedHud(m_parts->hud, m_parts->motion.movementMode == HeroMotion::kRunMode);
    if (m_wumpetsFreed != m_freedShown) {
        m_parts->hud.SetWumpetsSaved(m_wumpetsFreed);
        m_parts->hud.SetWumpetsTotal(m_wumpetsRequired);
        m_freedShown = m_wumpetsFreed;
    }
    m_parts->score.CreditDue(now);
    int32_t points = 0;
    if (m_parts->score.TakeChange(points))
        m_parts->hud.SetScore(points);
    if (m_parts->radar.Step(m_parts->motion.heading, static_cast<int>(Difficulty())) && m_state != HeroState::Dying)
        m_parts->sounds.Play(services.sounds, HeroSounds::RadarPing);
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
    if (input.IsKeyDown(InputDevice::kActionPowerUp1) && m_parts->keyRepeat.ElapsedMs() > kPowerUpRepeatMs) {
        m_parts->motion.movementMode =
            m_parts->motion.movementMode == HeroMotion::kRunMode ? HeroMotion::kWalkMode : HeroMotion::kRunMode;
        m_parts->keyRepeat.Restart();
        input.SetKeyState(InputDevice::kActionPowerUp1, 0);
    }
    if (input.IsKeyDown(InputDevice::kActionPowerUp2) && m_parts->powerUps.IsEnabled(1) && !m_parts->powerUps.IsItemInUse() &&
        m_parts->keyRepeat.ElapsedMs() > kPowerUpRepeatMs) {
        input.SetKeyState(InputDevice::kActionPowerUp2, 0);
        if (m_parts->powerUps.UseHealthItem())
            m_parts->score.AddItemUsed();
        m_parts->keyRepeat.Restart();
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
    const int32_t popup = m_parts->score.Award(amount, services.gameClock.ElapsedMs(), kPointsDelayMs);
    if (!m_creditsMode)
        m_parts->hud.ShowScorePopup(popup, services.movies);
}

void Hero::AddPointsDelayed(int32_t amount, const EngineServices& services)
{
    // Below 1 counts as a negative award: 0 pops up 0.
    const int32_t popup = m_parts->score.Award(amount, services.gameClock.ElapsedMs(), kDelayedPointsDelayMs);
    if (!m_creditsMode)
        m_parts->hud.ShowScorePopup(popup, services.movies);
}

void Hero::AddBonusSeconds(int32_t seconds)
{
    m_parts->clock.AddBonusSeconds(seconds);
    if (GameObjectManager* manager = Manager())
        manager->AddCountdownSeconds(seconds);
}

void Hero::AddWumpetsFreed(int32_t count)
{
    m_wumpetsFreed += count;
    m_parts->score.AddSaved(count);
}

void Hero::RequestLevelExit(const char* code)
{
    m_parts->requests.exit = true;
    m_parts->requests.exitCode.assign(code ? std::string_view(code).substr(0, kExitCodeCapacity) : std::string_view());
}

void Hero::ShowOnRadar(RadarBlip kind, float x, float /*y*/, float z)
{
    if (const std::optional<HeroRadar::Kind> radarKind = RadarKindOf(kind))
        m_parts->radar.Add(*radarKind, x, z, m_parts->motion.world, m_parts->motion.heading);
}
