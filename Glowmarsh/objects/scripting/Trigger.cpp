/*
 * Decides when a trigger's reactions run. Collide serves the box and sphere kinds with the hero's
 * position, UpdatePiece serves the timer kind, and both check the active state and call Rearm
 * before they reach a virtual reaction. Whether the trigger is armed is not tested on that path: a
 * reaction has to look at IsArmed itself and end its firing with Disarm. Enable and disable
 * messages set the state and the armed flag together.
 */
#include "Glowmarsh/objects/scripting/Trigger.h"

#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/GameClassRegistry.h"
#include "torvStatic/EngineServices.h"

namespace {

// Off and start state are both onState + 1, so neither is the active one. With onState 4 they are
// 5, the active state is 6 and the disabled state 7.
CoreTraits CoreOf(const TriggerTraits& traits)
{
    return {
        .block = GameClassRegistry::BlockOf(traits.typeId),
        .onState = traits.onState,
        .offState = traits.DefaultState(),
        .startState = traits.DefaultState(),
        .stateCodes = StateCodes::Any,
        .addressedByName = true,
        .horizontalStep = Trigger::kStep,
        .verticalStep = Trigger::kStep,
    };
}

}  // namespace

// The traits are kept by reference, so the row passed in must outlive the trigger.
Trigger::Trigger(const TriggerTraits& traits)
    : PieceCore(CoreOf(traits)),
      m_traits(traits),
      m_kind(traits.initialKind),
      m_timerPeriodMs(traits.timerPeriodMs)
{
    // The record's enabled byte means nothing to a trigger: its message is sent
    // whenever it names a target.
    m_message.SetEnabled(true);
}

void Trigger::SetKind(int32_t kind)
{
    // A refused kind leaves the earlier one standing: with lastKind 2, a 3 keeps the initial kind.
    if (Accepts(m_traits, kind))
        m_kind = kind;
}

void Trigger::SetHeading(float degrees)
{
    GameObject::SetHeading(degrees);
    // The corners turn from where they stand, so a second call adds to the first, and a size set
    // later overwrites the turn on its axis.
    TurnBox(-degrees);
}

void Trigger::SetRearmDelay(float ms)
{
    if (m_repeat)
        m_rearmDelayMs = ms;
}

bool Trigger::Holds(const Vector3& point) const
{
    if (m_kind == kBox)
        return m_volume.BoxHolds(m_position, point);
    if (m_kind != kSphere)
        return false;
    const float distance = m_position.DistanceTo(point);
    // With a radius of 2 the three reaches are 2.14325, 2.64325 and 2. The comparison is strict,
    // so a point exactly at the reach is outside, unlike one on a box's face.
    switch (m_traits.sphere) {
    case SphereReach::RadiusAndMargin: return distance < m_volume.Radius() + kSphereMargin;
    case SphereReach::Fixed: return distance < kFixedReach;
    case SphereReach::Radius: return distance < m_volume.Radius();
    }
    return false;
}

bool Trigger::Collide(Vector3& heroPosition, SoundManager& sounds)
{
    if (!IsActive())
        return false;
    // Comes before the volume test, so a trigger whose delay has just run out can fire in this
    // same pass.
    Rearm();
    if (m_kind == kBox || m_kind == kSphere) {
        if (Holds(heroPosition))
            OnInside(sounds);
        else
            OnOutside(sounds);
    }
    return false;  // a trigger never holds the hero up
}

void Trigger::Rearm()
{
    // Strictly longer: with a delay of 1000, a reading of exactly 1000 does not re-arm yet.
    if (m_repeat && m_rearmClock.ElapsedMs() > m_rearmDelayMs)
        m_armed = true;
}

void Trigger::UpdatePiece(const EngineServices& services)
{
    StepMove(services);
    if (m_kind == kTimer && IsActive()) {
        // Re-armed here as well as in the collision pass, which a level without a
        // hero never runs.
        Rearm();
        OnTimer(services);
    }
    OnUpkeep(services);
}

void Trigger::AfterHeroLookup(const EngineServices& /*services*/)
{
    // Started here because the constructor knows only the class's initial kind, which SetKind may
    // still change.
    if (m_kind == kTimer && m_traits.hasTimerClock)
        m_timerClock.Start();
}

void Trigger::PauseClocks(bool paused)
{
    if (!m_traits.hasTimerClock)
        return;
    if (paused)
        m_timerClock.Pause();
    else
        m_timerClock.Resume();
}

void Trigger::PostScriptedMessage()
{
    m_message.Fire(*this, 0.0f);
}

void Trigger::Disarm()
{
    // Without repeat, Rearm never arms the trigger again; only an enable message does.
    if (m_repeat)
        m_rearmClock.Restart();
    m_armed = false;
}

void Trigger::TurnBox(float degrees)
{
    if (m_traits.turnsBox && m_kind == kBox)
        m_volume.TurnCorners(degrees);
}

void Trigger::TurnBackward()
{
    TurnQuarterBack();
    // The opposite sign to TurnForward, so a turn there and back restores the corners, rounding
    // aside.
    TurnBox(90.0f);
}

void Trigger::TurnForward()
{
    TurnQuarter();
    TurnBox(-90.0f);
}

// Enable and disable act, like the scheme's ids, only when the whole text names the
// trigger.
bool Trigger::HandleClassMessage(const GameMessage& message)
{
    const bool enable = message.id == Block().Id(kEnableOffset);
    if (!enable && message.id != Block().Id(kDisableOffset))
        return ForwardToManager(message);
    if (!NamedByWholeText(message))
        return ForwardToManager(message);
    SetState(enable ? m_traits.ActiveState() : m_traits.DisabledState());
    // Enabling arms even a non-repeating trigger that has already fired; disabling also disarms.
    m_armed = enable;
    return true;
}
