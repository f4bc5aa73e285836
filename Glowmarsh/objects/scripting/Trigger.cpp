#include "Glowmarsh/objects/scripting/Trigger.h"

#include "Base/AsciiCase.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/MessageText.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "Glowmarsh/objects/player/HeroLookup.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Runtime/FrameRateController.h"

Trigger::Trigger(const TriggerTraits& traits)
    : m_traits(traits),
      m_block(LevelClassTable::BlockOf(traits.typeId)),
      m_kind(traits.initialKind),
      m_timerPeriodMs(traits.timerPeriodMs),
      m_state(traits.DefaultState())
{
    // The record's enabled byte means nothing to a trigger: its message is sent
    // whenever it names a target.
    m_message.SetEnabled(true);
    m_mover.SetHorizontalStep(kStep);
    m_mover.SetVerticalStep(kStep);
}

void Trigger::SetKind(int32_t kind)
{
    if (Accepts(m_traits, kind))
        m_kind = kind;
}

void Trigger::SetHeading(float degrees)
{
    GameObject::SetHeading(degrees);
    if (m_traits.turnsBox && m_kind == kBox)
        m_volume.TurnCorners(-degrees);
}

void Trigger::SetState(int32_t code)
{
    const int32_t previous = m_state;
    m_state = code;
    OnStateChanged(previous);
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
    if (m_repeat && m_rearmClock.ElapsedMs() > m_rearmDelayMs)
        m_armed = true;
}

void Trigger::Update(const EngineServices& services)
{
    if (!m_parity.IsSet())
        return;
    if (m_firstUpdate)
        FirstUpdate();
    if (services.input.IsKeyDown(InputDevice::kActionPause))
        TogglePause();
    if (m_paused)
        return;
    m_mover.Step(*this, services.frameRate.GetFPS());
    if (m_kind == kTimer && IsActive()) {
        // Re-armed here as well as in the collision pass, which a level without a
        // hero never runs.
        Rearm();
        OnTimer(services);
    }
    OnUpkeep(services);
}

void Trigger::FirstUpdate()
{
    m_hero = LookUpHero(Manager());
    if (m_kind == kTimer && m_traits.hasTimerClock)
        m_timerClock.Start();
    m_firstUpdate = false;
}

void Trigger::TogglePause()
{
    m_paused = !m_paused;
    if (!m_traits.hasTimerClock)
        return;
    if (m_paused)
        m_timerClock.Pause();
    else
        m_timerClock.Resume();
}

void Trigger::Render(const EngineServices& /*services*/, const Frustum& /*frustum*/)
{
    m_parity.Flip();
}

void Trigger::PostScriptedMessage()
{
    m_message.Fire(*this, 0.0f);
}

void Trigger::Disarm()
{
    if (m_repeat)
        m_rearmClock.Restart();
    m_armed = false;
}

void Trigger::SetOff()
{
    SetState(m_traits.DefaultState());
    m_flag = false;
}

void Trigger::TurnQuarter(bool back)
{
    if (back)
        TurnQuarterBack();
    else
        GameObject::TurnQuarter();
    if (m_traits.turnsBox && m_kind == kBox)
        m_volume.TurnCorners(back ? 90.0f : -90.0f);
}

bool Trigger::NamedByWholeText(const GameMessage& message) const
{
    return EqualsIgnoreCase(message.Text(), GetName());
}

bool Trigger::NamedByFirstToken(const GameMessage& message) const
{
    return EqualsIgnoreCase(MessageText::FirstToken(message.Text()), GetName());
}

bool Trigger::HandleMessage(const GameMessage& message)
{
    const BlockMessage kind = m_block.Classify(message.id);
    switch (kind) {
    case BlockMessage::Reset:
        SetOff();
        return true;
    case BlockMessage::Broadcast:
        return true;
    case BlockMessage::Foreign:
        return ForwardToManager(message);
    case BlockMessage::HorizontalStep:
    case BlockMessage::VerticalStep:
        return m_mover.Apply(*this, kind, message);  // the text is the number
    case BlockMessage::MoveTo:
        // A move-to without any name is malformed; the mover drops it.
        if (!MessageText::FirstToken(message.Text()).empty() && !NamedByFirstToken(message))
            return ForwardToManager(message);
        return m_mover.Apply(*this, kind, message);
    case BlockMessage::ClassSpecific:
        if (message.id != m_block.Id(kEnableOffset) && message.id != m_block.Id(kDisableOffset))
            return HandleClassMessage(message);
        break;
    default:
        break;
    }
    if (!NamedByWholeText(message))
        return ForwardToManager(message);
    return HandleSchemeMessage(kind, message);
}

// The ids addressed by the whole text, once the text has named this trigger.
bool Trigger::HandleSchemeMessage(BlockMessage kind, const GameMessage& message)
{
    switch (kind) {
    case BlockMessage::On:
        SetState(m_traits.onState);
        m_flag = true;
        return true;
    case BlockMessage::Off:
        SetOff();
        return true;
    case BlockMessage::FlagSet:
        m_flag = true;
        return true;
    case BlockMessage::FlagClear:
        m_flag = false;
        return true;
    case BlockMessage::TurnBack:
    case BlockMessage::Turn:
        TurnQuarter(kind == BlockMessage::TurnBack);
        return true;
    case BlockMessage::ClassSpecific:
        if (message.id == m_block.Id(kEnableOffset)) {
            SetState(m_traits.ActiveState());
            m_armed = true;
        } else {
            SetState(m_traits.DisabledState());
            m_armed = false;
        }
        return true;
    default:
        return m_mover.Apply(*this, kind, message);  // the nudges
    }
}
