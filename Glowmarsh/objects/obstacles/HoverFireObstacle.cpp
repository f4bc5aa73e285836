/*
 * Runs a hover pad with a single fire jet, which shares its cycle, sounds and loudness rule with
 * the path burners through FireBurner. Start and stop act at once, whether they come as a state or
 * as a message. Collide marks a hero inside the flame box; UpdateHazard then deals the damage,
 * steps the jet and drops the mark, so a new mark is needed before each further hit.
 */
#include "Glowmarsh/objects/obstacles/HoverFireObstacle.h"

#include <cstdio>

#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Particles/ParticleSystem.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

namespace HoverFireOffset {
constexpr int32_t kStartCycle = 10;
constexpr int32_t kStopCycle = 11;
constexpr int32_t kLight = 16;
constexpr int32_t kPutOut = 20;
constexpr int32_t kConsumed = 21;
constexpr int32_t kInFlame = 22;
}  // namespace HoverFireOffset

constexpr float kHoverFlamePolar = 90.0f;
constexpr float kFlameAzimuth = 180.0f;  // at heading 0: along the pad's +z
constexpr TileBox kFlameBox{-0.625f, -2.5f, -0.1f, 0.625f, 2.5f, 8.0f};
const Vector3 kJetOffset{0.0f, 0.5f, 0.9f};
const Vector3 kUnderJetOffset{0.0f, -0.1f, 0.0f};
const Vector3 kGlowOffset{0.0f, 1.4f, 0.25f};
constexpr float kSoundReach = 2.45f;

HoverTraits HoverFireTraits()
{
    HoverTraits traits;
    traits.typeId = LevelTypeIds::kHoverFireObstacle;
    traits.onState = HoverFireObstacle::kOnState;
    traits.offState = HoverFireObstacle::kOffState;
    traits.startState = HoverFireObstacle::kOffState;
    traits.pad = ObstacleContent::kFireJetPad;
    traits.humBelow = -3.0f;
    traits.humAbove = 3.0f;
    traits.damageWatchAtStart = false;
    return traits;
}

bool IsFireState(int32_t code)
{
    // Tests a range, so it relies on this class's codes lying together between the on code and the
    // stop code.
    return code >= HoverFireObstacle::kOnState && code <= HoverFireObstacle::kStopState;
}

}  // namespace

HoverFireObstacle::HoverFireObstacle() : HoverPad(HoverFireTraits())
{
    m_flameBox = kFlameBox;
}

void HoverFireObstacle::SetBurnTime(float ms)
{
    // A negative time is ignored; 0 is taken and ends the flame almost as soon as it lights.
    if (ms >= 0.0f)
        m_jet.SetBurnTime(ms);
}

void HoverFireObstacle::SetInterval(float ms)
{
    // An interval of 0 would give the cycle no length: the jet keeps its own.
    if (ms >= 0.0f)
        m_jet.SetInterval(ms);
}

void HoverFireObstacle::SetPhase(float phase)
{
    // A negative phase is ignored; a phase of 1 or more makes the cycle ignite at its next step.
    if (phase >= 0.0f)
        m_jet.SetProgress(phase);
}

void HoverFireObstacle::StartCycle()
{
    // Lights the jet at once and leaves the progress alone, so the cycle's own ignition still
    // comes when the progress passes 1.
    m_jet.SetBurning(true);
    m_jet.SetCycling(true);
}

void HoverFireObstacle::StopCycle()
{
    m_jet.SetBurning(false);
    m_jet.SetCycling(false);
}

void HoverFireObstacle::OnStateChanged(int32_t previous)
{
    // Only its four codes are kept; any other leaves the code it had, which is then
    // applied again.
    if (!IsFireState(State()) && IsFireState(previous)) {
        StoreState(previous);
        return;
    }
    // The on code matches neither branch and leaves the jet as it is.
    if (State() == kCycleState)
        StartCycle();
    else if (State() == kOffState || State() == kStopState)
        StopCycle();
}

bool HoverFireObstacle::HandleClassMessage(const GameMessage& message)
{
    // Offsets 16 and 20 light the jet and put it out without touching its cycling flag. Offset 21
    // is taken without effect, and one with no branch here goes to the manager.
    const int32_t offset = message.id - Block().Base();
    if (offset == HoverFireOffset::kStartCycle)
        StartCycle();
    else if (offset == HoverFireOffset::kStopCycle)
        StopCycle();
    else if (offset == HoverFireOffset::kLight)
        m_jet.SetBurning(true);
    else if (offset == HoverFireOffset::kPutOut)
        m_jet.SetBurning(false);
    else if (offset == HoverFireOffset::kInFlame)
        m_jet.heroInFlame = true;
    else if (offset != HoverFireOffset::kConsumed)
        return ForwardToManager(message);
    return true;
}

void HoverFireObstacle::TurnAttached(float polarDegrees, bool)
{
    m_flameBox.Turn(polarDegrees);
    AimJet();
}

// The jet points ahead of the pad at the four headings; at any other it keeps its aim.
void HoverFireObstacle::AimJet()
{
    if (!PathClamp::IsGridHeading(m_heading))
        return;
    // At heading 270 this gives 180 - 270 = -90, which becomes 270. The result is kept even while
    // there is no emitter, as LoadHazard creates the jet with it.
    m_azimuth = kFlameAzimuth - m_heading;
    if (m_azimuth < 0.0f)
        m_azimuth += 360.0f;
    if (m_jetFlame)
        m_jetFlame->SetDirection(kHoverFlamePolar, m_azimuth);
}

bool HoverFireObstacle::Collide(Vector3& heroPosition, SoundManager& sounds)
{
    HoverPad::Collide(heroPosition, sounds);
    // The box is tested against m_hero, read after the base call, and not against the position
    // passed in.
    m_jet.heroInFlame = m_flameBox.Holds(m_position, m_hero);
    return false;
}

// Where the jet is heard from: 2.45 off the pad along one axis, by the heading.
Vector3 HoverFireObstacle::SoundPoint() const
{
    // Exact comparisons are enough: at a heading other than the four, Loudness does not measure
    // the distance, so the +z point used then has no effect on the volume.
    if (m_heading == 90.0f)
        return m_position - Vector3(kSoundReach, 0.0f, 0.0f);
    if (m_heading == 180.0f)
        return m_position - Vector3(0.0f, 0.0f, kSoundReach);
    if (m_heading == 270.0f)
        return m_position + Vector3(kSoundReach, 0.0f, 0.0f);
    return m_position + Vector3(0.0f, 0.0f, kSoundReach);
}

void HoverFireObstacle::UpdateHazard(const EngineServices& services)
{
    LevelHero* hero = GetHero();
    // Judges the flame as it stood before this update's step. The watch restarts even when the
    // difficulty takes no health.
    if (m_damageWatch.ElapsedMs() > kDamagePeriodMs && m_jet.heroInFlame && m_jet.IsBurning() && hero &&
        hero->GetHealth() > 0) {
        if (const std::optional<float> damage = kDamage.At(m_difficulty))
            hero->TakeDamage(*damage, services);
        m_damageWatch.Start();
    }
    // Wiped first so that a jet outside its cycle reports no events from an older step.
    m_lastStep = {};
    if (m_jet.IsCycling()) {
        const std::optional<float> loudness = FireBurner::Loudness(BurnerVoice::HoverJet, SoundPoint(), m_heading, hero);
        m_lastStep = m_jet.Step(services.frameRate.GetFPS(), loudness, services.sounds);
    }
    // Dropped whether or not it led to a hit, so a hero who has moved away does not stay marked if
    // Collide is not called again.
    m_jet.heroInFlame = false;
    Hum(services.sounds);
}

void HoverFireObstacle::LoadHazard(const EngineServices& services)
{
    char jetName[16];
    // Gives "particle00", ten characters and a terminator, which fit the 16.
    std::snprintf(jetName, sizeof jetName, "particle%.2d", 0);
    // The pointer is used in two places: m_jetFlame for the aim, the burner's own copy for the
    // particle count.
    m_jetFlame = AddEmitter(jetName, ObstacleEmitters::kFlame, kJetOffset, kHoverFlamePolar, m_azimuth, services);
    m_jet.SetEmitter(m_jetFlame);
    AddEmitter(ParticleEmitters::NameOf(GetName(), 1), ObstacleEmitters::kPadJet, kUnderJetOffset, 180.0f, 180.0f,
               services);
    AddEmitter(ParticleEmitters::NameOf(GetName(), 2), ObstacleEmitters::kPadGlow, kGlowOffset, 180.0f, 180.0f,
               services);
}

void HoverFireObstacle::LoadHazardSounds(const EngineServices& services)
{
    m_jet.LoadSounds(services, "Fire1BurnStart", "Fire1BurnLoop");
    // A jet lit before this call goes dark here. Its cycling flag stays, so a running cycle lights
    // it once the progress passes 1.
    m_jet.SetBurning(false);
}

void HoverFireObstacle::ReleaseHazard(const EngineServices& services)
{
    // The sounds stop while their ids are still held. Both borrowed pointers are then cleared, so
    // AimJet and SetBurning leave the emitter alone until the next load.
    m_jet.StopSounds(services.sounds);
    m_jet.ReleaseSounds(services);
    m_jet.SetEmitter(nullptr);
    m_jetFlame = nullptr;
}
