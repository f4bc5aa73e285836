/*
 * Drops a rock from a hover pad, killing a hero under it and knocking one at its edge aside.
 * Collide compares the hero with the turned boxes and the rock's height, but only sets flags,
 * since it is given no EngineServices. UpdateHazard later turns the flags into damage, hero states
 * and sound, and React clears them. The rock's cycle itself is advanced while drawing, in
 * DrawHazard.
 */
#include "Glowmarsh/objects/obstacles/HoverRockStompObstacle.h"

#include <GL/gl.h>

#include <string>

#include "Base/Content/ObstacleContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

namespace HoverRockStompOffset {
constexpr int32_t kStart = 10;
constexpr int32_t kStop = 11;
constexpr int32_t kReactions = 16;
constexpr int32_t kConsumed = 17;
}  // namespace HoverRockStompOffset

constexpr float kHoverRockReach = 1.5f;  // how far above his feet the rock reaches the hero
constexpr float kKnockMargin = 0.3f;  // the knock reaches a little higher than the crush
const Vector3 kStompEmitters[4] = {
    {-6.25f, -0.5f, 0.0f}, {6.25f, -0.5f, 0.0f}, {-6.25f, 1.8f, 0.0f}, {6.25f, 1.8f, 0.0f}};
constexpr TileBox kPadBox{-6.25f, -11.0f, -3.125f, 6.25f, 2.0f, 3.125f};
// Same width and height as the crush box but deeper along z, which leaves a strip in front and
// behind where the rock can knock but not crush.
constexpr TileBox kKnockBox{-3.25f, 0.0f, -2.0f, 3.25f, 5.0f, 1.75f};
constexpr TileBox kCrushBox{-3.25f, 0.0f, -1.25f, 3.25f, 5.0f, 1.25f};

HoverTraits RockStompTraits()
{
    HoverTraits traits;
    traits.typeId = LevelTypeIds::kHoverRockStompObstacle;
    traits.onState = HoverRockStompObstacle::kOnState;
    traits.offState = HoverRockStompObstacle::kOffState;
    traits.startState = HoverRockStompObstacle::kNewState;
    traits.pad = ObstacleContent::kRockStompPad;
    traits.lift = 0.8f;
    // Knocks are timed by m_knockWatch, so the pad's shared damage watch is not started.
    traits.damageWatchAtStart = false;
    return traits;
}

// Which way a hero heading faces along the pad's short axis: +1, -1 or 0 on the
// table's boundaries. The hero faces (0, 0, -1) turned by his heading.
int Facing(bool acrossZ, float h)
{
    if (acrossZ) {
        if (h > 90.0f && h < 270.0f)
            return 1;
        return (h >= 0.0f && h < 90.0f) || (h > 270.0f && h < 360.0f) ? -1 : 0;
    }
    // Headings of exactly 0 or 180 run along the pad's plane and give 0, so KnockPush finds no
    // push for them.
    if (h > 180.0f && h < 360.0f)
        return 1;
    return h > 0.0f && h < 180.0f ? -1 : 0;
}

}  // namespace

HoverRockStompObstacle::HoverRockStompObstacle() : HoverPad(RockStompTraits())
{
    // The boxes are copied because TurnAttached turns them in place, each turn adding to the last.
    m_padBox = kPadBox;
    m_knockBox = kKnockBox;
    m_crushBox = kCrushBox;
}

void HoverRockStompObstacle::OnStateChanged(int32_t)
{
    if (State() == kStompState)
        StartStomp();
    else if (State() == kStopState)
        StopStomp();
}

bool HoverRockStompObstacle::HandleClassMessage(const GameMessage& message)
{
    // The consumed message matches no action, yet falls through to return true, so it is not
    // forwarded.
    const int32_t offset = message.id - Block().Base();
    if (offset == HoverRockStompOffset::kStart)
        StartStomp();
    else if (offset == HoverRockStompOffset::kStop)
        StopStomp();
    else if (offset == HoverRockStompOffset::kReactions)
        MarkReactions();
    else if (offset != HoverRockStompOffset::kConsumed)
        return ForwardToManager(message);
    return true;
}

void HoverRockStompObstacle::TurnAttached(float polarDegrees, bool)
{
    m_padBox.Turn(polarDegrees);
    m_knockBox.Turn(polarDegrees);
    m_crushBox.Turn(polarDegrees);
}

// Chooses the push that moves the hero away from the pad's plane. With the pad at heading 0 and
// the hero on its +z side, a hero heading of 180 faces +z and gives Forward, while 0 faces the pad
// and gives Back. Pad headings are compared exactly, and one off the quarter turns gives None.
HoverRockStompObstacle::Push HoverRockStompObstacle::KnockPush(float padHeading, const Vector3& pad,
                                                              const Vector3& hero, float heroHeading)
{
    bool plusSide = false;
    bool acrossZ = true;
    if (padHeading == 0.0f) {
        plusSide = hero.z > pad.z;
    } else if (padHeading == 180.0f) {
        // A hero exactly on the plane counts as the plus side here, but as the minus side at
        // heading 0; 270 and 90 differ in the same way.
        plusSide = !(hero.z < pad.z);
    } else if (padHeading == 90.0f) {
        plusSide = hero.x > pad.x;
        acrossZ = false;
    } else if (padHeading == 270.0f) {
        plusSide = !(hero.x < pad.x);
        acrossZ = false;
    } else {
        return Push::None;
    }
    const int facing = Facing(acrossZ, heroHeading);
    if (facing == 0)
        return Push::None;
    // Facing away from the plane he is pushed forward, facing it back: away either way.
    return (facing > 0) == plusSide ? Push::Forward : Push::Back;
}

bool HoverRockStompObstacle::Collide(Vector3& heroPosition, SoundManager& sounds)
{
    // Must come first: it refreshes m_hero, which everything below reads.
    HoverPad::Collide(heroPosition, sounds);
    const Vector3& hero = m_hero;
    // At other headings the last distance is kept, and the stomp's volume goes by it.
    if (PathClamp::IsGridHeading(m_heading))
        m_stompDistance = m_position.DistanceTo(hero);
    if (!m_padBox.Holds(m_position, hero))
        return false;
    const std::optional<float> rock = m_cycle.RockHeight();
    if (rock && m_crushBox.HoldsGround(m_position, hero, 0.0f)) {
        // Crushes when the rock's height less the drop is under 1.5 above the hero's feet. Both
        // flags are written either way, so a rock still high clears them.
        const bool under = *rock + m_position.y - kRockDrop < hero.y + kHoverRockReach;
        m_reactionPending = under;
        m_lifeLost = under;
    }
    // A pending reaction rules out a knock, so a crushed hero is not pushed as well.
    if (m_reactionPending)
        return false;
    if (!rock || !m_knockBox.HoldsGround(m_position, hero, 0.0f))
        return false;
    // The margin lets the knock begin earlier: with the feet at 0, a rock bottom at 1.7 knocks but
    // does not yet crush.
    if (!(*rock + m_position.y - kRockDrop - kKnockMargin < hero.y + kHoverRockReach)) {
        m_reactionPending = false;
        m_push = Push::None;
        return false;
    }
    Knock(hero);
    return false;
}

void HoverRockStompObstacle::Knock(const Vector3& hero)
{
    const LevelHero* levelHero = GetHero();
    if (!levelHero || !(m_knockWatch.ElapsedMs() > kKnockPeriodMs))
        return;
    // With no push direction the hero takes no damage either, and the knock watch is left running.
    const Push push = KnockPush(m_heading, m_position, hero, levelHero->GetHeading());
    if (push == Push::None)
        return;
    m_reactionPending = true;
    // Health must exceed the damage for a knock; at equal health or less the hero loses the life
    // directly, without a push or TakeDamage.
    if (levelHero->GetHealth() > static_cast<int32_t>(kKnockDamage)) {
        m_push = push;
        m_damagePending = true;
        m_knockWatch.Start();
    } else {
        m_lifeLost = true;
    }
}

void HoverRockStompObstacle::React(const EngineServices& services)
{
    LevelHero* hero = GetHero();
    if (m_lifeLost && hero)
        hero->SetState(LevelHero::kLifeLost, services);
    if (m_push == Push::Back && hero)
        hero->SetState(LevelHero::kPushedBack, services);
    if (m_push == Push::Forward && hero)
        hero->SetState(LevelHero::kPushedForward, services);
    // Cleared even when there is no hero, so a stale reaction cannot fire later.
    m_lifeLost = false;
    m_push = Push::None;
    m_reactionPending = false;
}

void HoverRockStompObstacle::UpdateHazard(const EngineServices& services)
{
    if (m_damagePending) {
        if (LevelHero* hero = GetHero())
            hero->TakeDamage(kKnockDamage, services);
        m_damagePending = false;
    }
    Hum(services.sounds);
    // TakeStomp stands first so that it is called on every update, even when the hero is out of
    // earshot or the sound failed to load.
    if (m_cycle.TakeStomp() && m_stompDistance < kStompRange && m_stompSound != 0) {
        const float share = (kStompRange - m_stompDistance) / kStompRange;
        services.sounds.PlaySound(m_stompSound);
        // Squaring the share makes the sound fade quickly: at half the range it plays at 25, not
        // 50.
        services.sounds.SetSoundVolume(m_stompSound, share * share * 100.0f);
        ++m_stompsHeard;
    }
    if (m_reactionPending)
        React(services);
}

void HoverRockStompObstacle::LoadHazard(const EngineServices& services)
{
    m_cycle.Load(services, CavernModelPath(ObstacleContent::kStompRock.file), ObstacleContent::kStompRock.name,
                 CavernModelPath(ObstacleContent::kStompWinch.file), ObstacleContent::kStompWinch.name);
    AddJetsAndGlows(kStompEmitters, ObstacleEmitters::kPadJet.startSize, services);
}

void HoverRockStompObstacle::LoadHazardSounds(const EngineServices& services)
{
    m_stompSound = services.sounds.CreateSound(SoundManager::kSample2D);
    // An id of 0 means no sound was created; UpdateHazard and ReleaseHazard both check for it.
    if (m_stompSound == 0)
        return;
    services.sounds.LoadCurrentAs(ObstacleContent::kStompFile, "RockStompRock1");
    services.sounds.SetCurrentPlayMode(1);
}

void HoverRockStompObstacle::DrawHazard(const EngineServices& services)
{
    // Moves the origin down to the rock for the cycle's drawing; the reverse shift below restores
    // the matrix.
    glTranslatef(0.0f, -10.8f, -0.9f);
    // Advances the cycle as well as drawing it, so a second draw in one frame would step the rock
    // twice.
    m_cycle.AdvanceAndDraw(services, m_paused);
    glTranslatef(0.0f, 10.8f, 0.9f);
}

void HoverRockStompObstacle::ReleaseHazard(const EngineServices& services)
{
    m_cycle.Release(services);
    if (m_stompSound != 0) {
        services.sounds.StopSound(m_stompSound);
        services.sounds.ReleaseSound(m_stompSound);
    }
    // Zeroed so that a second release or a late update leaves the released sound alone.
    m_stompSound = 0;
}
