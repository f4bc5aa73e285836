#include "Launcher/SessionController.h"

#include "Launcher/SessionHost.h"

SessionController::SessionController(PlayerRoster& roster, SessionHost& host, GameRunner& game, GuidSource& guids,
                                     const CalendarClock& clock, RecordingSteps* steps)
    : m_host(host),
      m_steps(steps ? *steps : m_ownSteps),
      m_progress(roster, host),
      m_recorder(roster, host, guids, clock, m_progress, m_steps),
      m_unrecorded(host),
      m_takeOver(roster, host, game, m_recorder, m_unrecorded),
      m_starter(roster, host, game, guids, m_takeOver, m_progress),
      m_watch(host, game, m_starter, m_recorder, m_unrecorded)
{
}

void SessionController::OnPlay()
{
    if (m_watch.InPlay())
        return;
    if (m_starter.Play(m_host.Choice()))
        m_watch.Begin();
}

bool SessionController::TakeOverHandoverFiles()
{
    return !m_watch.InPlay() && m_takeOver.TakeOver() != HandoverTakeOver::Outcome::Busy;
}
