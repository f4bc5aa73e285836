/*
 * Posts a scripted message when the hero is inside or the timer period has passed, provided the
 * trigger is armed. Both paths end in Fire, which disarms after posting, so a further message has
 * to wait until IsArmed holds again.
 */
#include "Glowmarsh/objects/scripting/MessageTrigger.h"

#include "Glowmarsh/level/LevelTypeIds.h"

const TriggerTraits MessageTrigger::kTraits = {
    .typeId = LevelTypeIds::kMessageTrigger,
    .onState = kOnState,
    .lastKind = kTimer,
    .timerPeriodMs = 30000.0f,
    .sphere = SphereReach::RadiusAndMargin,
    .turnsBox = true,
    .hasTimerClock = true,
};

MessageTrigger::MessageTrigger() : Trigger(kTraits) {}

void MessageTrigger::OnInside(SoundManager& /*sounds*/)
{
    if (IsArmed())
        Fire();
}

void MessageTrigger::OnTimer(const EngineServices& /*services*/)
{
    if (m_timerClock.ElapsedMs() > TimerPeriod() && IsArmed())
        Fire();
}

void MessageTrigger::Fire()
{
    PostScriptedMessage();
    Disarm();
}
