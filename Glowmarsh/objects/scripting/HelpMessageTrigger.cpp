/*
 * Shows and hides a help text in answer to the hero's place or a timer, and plays an alert with
 * it. OnInside and OnTimer call Show when the trigger is armed and nothing is shown yet; OnOutside
 * and OnTimer call Hide once ShowTimeOver agrees. The mark m_shown links the two halves, and
 * m_timerClock measures both the wait and the show time. Load has to run before Show if the alert
 * is to be heard.
 */
#include "Glowmarsh/objects/scripting/HelpMessageTrigger.h"

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/core/LevelHero.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {
constexpr uint8_t kHelpPlayOnce = 1;
}  // namespace

const TriggerTraits HelpMessageTrigger::kTraits = {
    .typeId = LevelTypeIds::kHelpMessageTrigger,
    .onState = kOnState,
    .lastKind = kTimer,
    .initialKind = 0,
    .turnsBox = true,
    .hasTimerClock = true,
};

HelpMessageTrigger::HelpMessageTrigger() : Trigger(kTraits) {}

void HelpMessageTrigger::SetHelpText(std::string_view text)
{
    // Without a NUL, find gives npos and substr keeps the whole text, so both cuts work for text
    // of any length.
    text = text.substr(0, text.find('\0'));
    m_helpText.assign(text.substr(0, kHelpTextCapacity));
}

void HelpMessageTrigger::Load(const EngineServices& services)
{
    SoundManager& sounds = services.sounds;
    // The sound is created first because the two calls after it take no id and work on the current
    // sound.
    m_alertId = sounds.CreateNamedSound(kAlertName, SoundManager::kSample2D);
    sounds.LoadCurrent(kAlertFile);
    sounds.SetCurrentPlayMode(kHelpPlayOnce);
}

void HelpMessageTrigger::Unload(const EngineServices& services)
{
    services.sounds.StopSound(m_alertId);
    services.sounds.ReleaseSound(m_alertId);
    // Zero is the mark for no alert, which Show tests before it plays.
    m_alertId = 0;
}

void HelpMessageTrigger::OnInside(SoundManager& sounds)
{
    if (!m_shown && IsArmed())
        Show(sounds);
}

void HelpMessageTrigger::OnOutside(SoundManager& /*sounds*/)
{
    if (m_shown && ShowTimeOver())
        Hide();
}

void HelpMessageTrigger::OnTimer(const EngineServices& services)
{
    // Up to and including the period nothing happens, so a text already shown is not hidden here
    // either.
    if (m_timerClock.ElapsedMs() <= TimerPeriod())
        return;
    if (!m_shown && IsArmed())
        Show(services.sounds);
    else if (m_shown && ShowTimeOver())
        Hide();
}

void HelpMessageTrigger::OnStateChanged(int32_t /*previous*/)
{
    m_timerClock.Restart();
    // Only the message bar is cleared: m_shown stays set, and Show cannot run again until Hide has
    // cleared it.
    if (State() == kDisabledState && m_shown && GetHero())
        GetHero()->ShowMessage(false, "");
}

bool HelpMessageTrigger::ShowTimeOver() const
{
    // With a period of 5000 and a show time of 3000 this is false up to 8000 on the clock and true
    // after it. The period is added for every kind, not just the timer.
    return m_timerClock.ElapsedMs() > TimerPeriod() + m_showTimeMs;
}

void HelpMessageTrigger::Show(SoundManager& sounds)
{
    // A missing hero skips only the text; the mark, the alert, the scripted message and the
    // disarming still follow.
    if (LevelHero* hero = GetHero())
        hero->ShowMessage(true, m_helpText);
    m_shown = true;
    if (m_alertId != 0) {  // without it, the volume would go to whichever sound is current
        sounds.PlaySound(m_alertId);
        sounds.SetCurrentVolume(kAlertVolume);
    }
    // The box and the sphere count the show time from now; the timer runs on.
    if (Kind() != kTimer)
        m_timerClock.Restart();
    PostScriptedMessage();
    Disarm();
}

void HelpMessageTrigger::Hide()
{
    if (LevelHero* hero = GetHero())
        hero->ShowMessage(false, "");
    m_shown = false;
}
