#include "Launcher/SessionController.h"

#include "Launcher/SessionHost.h"

#include "Platform/GameFile.h"

namespace {

// The folder of the launcher's files and the game's hand-over files.
constexpr const char* kProfilesFolder = "Data\\Profiles";

}  // namespace

SessionController::SessionController(PlayerRoster& roster, SessionHost& host, GameRunner& game, GuidSource& guids,
                                     const CalendarClock& clock, RecordingSteps* steps)
    : m_host(host),
      m_steps(steps ? *steps : m_ownSteps),
      m_progress(roster, host),
      m_recorder(roster, host, guids, clock, m_progress, m_steps),
      m_unrecorded(host, m_steps),
      m_takeOver(roster, host, game, m_recorder, m_unrecorded),
      m_starter(roster, host, game, guids, m_takeOver, m_progress),
      m_watch(host, game, m_starter, m_recorder, m_unrecorded)
{
    // A file-size limit would otherwise end the launcher in the middle of a write,
    // without a word and with a result neither recorded nor kept: as a failed write it
    // takes the road of any other, told in a box, with the result kept.
    TreatFileSizeLimitAsWriteError();
}

void SessionController::OnPlay()
{
    if (m_watch.InPlay())
        return;
    if (m_starter.Play(m_host.Choice()))
        m_watch.Begin();
}

bool SessionController::StartUp(const std::function<void()>& readFiles)
{
    const bool resultStays = m_takeOver.MeetLeftRecording();
    readFiles();
    return AfterTakeOver(resultStays ? HandoverTakeOver::Outcome::ResultLeft : m_takeOver.TakeOverFiles());
}

bool SessionController::TakeOverHandoverFiles()
{
    return !m_watch.InPlay() && AfterTakeOver(m_takeOver.TakeOver());
}

bool SessionController::AfterTakeOver(HandoverTakeOver::Outcome outcome)
{
    if (outcome == HandoverTakeOver::Outcome::Busy)
        return false;
    // What a launcher or game killed while it wrote a file (a result's copy, a damaged
    // file's copy, the claim, the request) left of it: no program reads these halves.
    RemoveStaleReplacementsIn(kProfilesFolder);
    return true;
}
