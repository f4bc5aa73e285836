#include "Launcher/GameWatch.h"

#include "Handover/SessionRequest.h"
#include "Launcher/GameRunner.h"
#include "Launcher/GameStarter.h"
#include "Launcher/HandoverFiles.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/ResultRecorder.h"
#include "Launcher/SessionClaim.h"
#include "Launcher/SessionHost.h"
#include "Launcher/WriteGate.h"

#include "Platform/GameFile.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

GameWatch::GameWatch(SessionHost& host, GameRunner& game, GameStarter& starter, ResultRecorder& recorder,
                     const UnrecordedResult& unrecorded, WriteGate& gate)
    : m_host(host), m_game(game), m_starter(starter), m_recorder(recorder), m_unrecorded(unrecorded), m_gate(gate)
{
}

void GameWatch::Begin()
{
    m_resultTaken = false;
    m_roadStopped = false;
    m_resultLeft = false;
    m_claimKept = false;
    m_cutKeeping.reset();
    m_missionFinished = false;
    m_state = State::Watching;
    m_host.StartWatch();
    m_host.Minimise();
}

void GameWatch::OnTick()
{
    if (m_state != State::Watching || m_inTick)
        return;
    m_inTick = true;
    Watch();
    m_inTick = false;
}

void GameWatch::Watch()
{
    // Looked at before the files: a game seen gone here has written all it ever will.
    // Once ours has ended, a lock still held is another program's, and so is every file
    // written from now on: nothing more is waited for.
    const bool gone = m_game.HasEnded();
    const bool lockHeld = !gone && m_game.IsLockHeldOrInDoubt();
    if (!TakeResult(gone))
        return;
    const std::vector<SessionOutcome> markers = handover_files::PresentMarkers();
    if (!m_gate.MayWrite())
        return;
    if (markers.empty()) {
        if (gone)
            EndWithoutMarker();
        return;
    }
    // The game writes its marker while it still holds its lock: it is acted on once
    // the game has let the lock go, so the next game never meets the last one.
    if (lockHeld)
        return;
    RemoveHandoverFiles();
    if (m_roadStopped) {
        Finish(PageOfMode());  // a result refused, or one that stays, ends the road here
        return;
    }
    if (markers.size() > 1)
        std::fprintf(stderr, "Launcher: the game left %zu markers; the first in the order victory, loss, quit, "
                             "tutorial is taken\n", markers.size());
    ActOn(markers.front());
}

bool GameWatch::TakeResult(bool gameGone)
{
    if (m_resultLeft)
        return true;  // it stays for the next start: nothing after it is taken from this game
    SessionResult result;
    const SessionResult::ReadStatus status = SessionResult::Read(result);
    if (status == SessionResult::ReadStatus::Missing) {
        m_cutKeeping.reset();  // whoever held the folder meanwhile has kept it
        return true;
    }
    if (status != SessionResult::ReadStatus::Ok && !gameGone)
        return false;  // still being written, perhaps: looked at again next tick
    if (m_cutKeeping) {
        // The keeping a lost hold cut short is made again, as it was: no second result.
        const CutKeeping cut = std::move(*m_cutKeeping);
        return Keep(cut.keeping, cut.recorded);
    }
    if (m_resultTaken) {
        Keep([this] { return m_unrecorded.Keep(launcher_texts::kResultSecond); }, true);
        return true;
    }
    m_resultTaken = true;
    switch (status) {
    case SessionResult::ReadStatus::Missing:  // told apart above
        return true;
    case SessionResult::ReadStatus::Ok:
        return RecordResult(result, true);
    case SessionResult::ReadStatus::Incomplete:
        // The game has gone and its result stays cut short: a result without a score.
        return RecordResult(SessionResult{}, false);
    case SessionResult::ReadStatus::Unreadable:
        // Nothing is taken from it: the next start reads it again.
        return Keep([this] { return m_unrecorded.Keep(launcher_texts::kResultUnreadable); }, false);
    }
    return true;
}

bool GameWatch::RecordResult(const SessionResult& result, bool whole)
{
    const ResultRecorder::Recording recording = m_recorder.Record(result, m_starter.Session(), whole);
    switch (recording.outcome) {
    case ResultRecorder::Outcome::Stopped:
        // Nothing of it is taken yet: whoever held the folder meanwhile may have finished
        // it (and then score.tmp is gone), else the next tick records it from the files.
        m_resultTaken = false;
        return false;
    case ResultRecorder::Outcome::MissionComplete:
        m_missionFinished = true;
        [[fallthrough]];
    case ResultRecorder::Outcome::Done:
    case ResultRecorder::Outcome::NoScore:
        if (!whole)
            Keep([this, recording] { return KeepCutShort(recording); }, true);
        if (!recording.left.empty()) {
            // Recorded: what stays of it is never taken again, and no game meets it.
            m_resultLeft = true;
            m_roadStopped = true;
            m_recorder.TellLeft(launcher_texts::kResultRecordedFor + recording.player + ".", recording.left);
        }
        return true;
    case ResultRecorder::Outcome::Refused:
        m_roadStopped = true;
        return Keep(
            [this, recording] {
                return recording.keepInPlace ? m_unrecorded.KeepInPlace(recording.refusal)
                                             : m_unrecorded.KeepRefused(recording.refusal);
            },
            false);
    }
    return true;
}

UnrecordedResult::Kept GameWatch::KeepCutShort(const ResultRecorder::Recording& recording) const
{
    // The player must know where the result without its score has put him.
    if (!recording.movedOn)
        return m_unrecorded.Keep(launcher_texts::kResultCutShort);
    return m_unrecorded.KeepNoted(recording.player + (recording.outcome == ResultRecorder::Outcome::MissionComplete
                                                          ? launcher_texts::kCompletedWithoutScore
                                                          : launcher_texts::kMovedOnWithoutScore));
}

bool GameWatch::Keep(const std::function<UnrecordedResult::Kept()>& keeping, bool recorded)
{
    const UnrecordedResult::Kept kept = keeping();
    switch (kept) {
    case UnrecordedResult::Kept::Aside:
        m_cutKeeping.reset();
        if (m_gate.MayWrite())
            SessionClaim::Remove();
        return true;
    case UnrecordedResult::Kept::Stopped:
        // Nothing more is written; the next tick that holds the folder keeps it as this
        // one would have, unless whoever held the folder meanwhile has kept it.
        m_cutKeeping = CutKeeping{keeping, recorded};
        return false;
    case UnrecordedResult::Kept::InPlace:
        m_cutKeeping.reset();
        // The next game must not meet it: the road ends with this game.
        m_resultLeft = true;
        m_roadStopped = true;
        m_claimKept = !recorded;
        if (recorded && m_gate.MayWrite())
            SessionClaim::Remove();
        return true;
    }
    return true;
}

void GameWatch::RemoveHandoverFiles() const
{
    if (m_resultLeft)
        handover_files::RemoveMarkers();
    else
        handover_files::RemoveResultAndMarkers();
}

void GameWatch::ActOn(SessionOutcome outcome)
{
    switch (outcome) {
    case SessionOutcome::Victory:
        OnVictory();
        return;
    case SessionOutcome::Loss:
        if (m_starter.Session().mode == PlayMode::Credits)
            m_missionFinished = true;
        Replay();
        return;
    case SessionOutcome::Quit:
        Finish(PageOfMode());
        return;
    case SessionOutcome::Tutorial:
        // Only a mission's story offers the tutorial.
        if (m_starter.Session().mode == PlayMode::Mission)
            SwitchToTutorial();
        else
            Finish(PageOfMode());
        return;
    case SessionOutcome::None:
        return;
    }
}

void GameWatch::OnVictory()
{
    const PlayMode mode = m_starter.Session().mode;
    if (mode == PlayMode::Mission && !m_missionFinished) {
        // The next record, with the window left minimised.
        EndWatch();
        m_host.ShowPage(LauncherPage::MissionStatus);
        if (m_starter.PlayMissionStatus(m_starter.Session().playerSlot))
            Begin();
        else
            Finish(LauncherPage::MissionStatus);
        return;
    }
    const LauncherPage page = mode == PlayMode::Mission ? LauncherPage::NewGame : PageOfMode();
    m_missionFinished = true;
    Finish(page);
}

void GameWatch::Replay()
{
    EndWatch();
    if (m_starter.PlayAgain())
        Begin();
    else
        Finish(PageOfMode());
}

void GameWatch::SwitchToTutorial()
{
    EndWatch();
    if (m_starter.PlayTutorial())
        Begin();
    else
        Finish(LauncherPage::MissionStatus);
}

void GameWatch::EndWithoutMarker()
{
    // Closed, killed or crashed: the game says nothing more. A request still lying there
    // was never read: the game ended before its session began (no display, say).
    const bool unread = GameFileExists(SessionRequest::kFile);
    const std::optional<int> signal = m_game.EndingSignal();
    std::fprintf(stderr, "Launcher: the game ended without a marker%s; the launcher comes back\n",
                 unread ? ", its request unread" : "");
    if (m_gate.MayWrite()) {
        RemoveGameFile(SessionRequest::kFile);
        RemoveHandoverFiles();
    }
    Finish(PageOfMode());
    if (signal)
        m_host.ShowError(EndedBySignal(*signal, unread));
    else if (unread)
        m_host.ShowError(launcher_texts::kGameEndedUnplayed);
}

std::string GameWatch::EndedBySignal(int signal, bool unplayed)
{
    const bool crash = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL ||
                       signal == SIGABRT || signal == SIGTRAP || signal == SIGSYS;
    const char* name = ::strsignal(signal);
    std::string text = crash ? "The game crashed (signal " : "The game was ended by a signal (signal ";
    text += std::to_string(signal) + ", " + (name ? name : "unknown") + ") ";
    text += unplayed ? "before it began to play." : "while it was played.";
    return text;
}

void GameWatch::EndWatch()
{
    m_state = State::Idle;
    m_host.StopWatch();
    if (!m_claimKept && m_gate.MayWrite())
        SessionClaim::Remove();
}

void GameWatch::Finish(LauncherPage page)
{
    EndWatch();
    m_host.Restore();
    m_host.ShowPage(page);
}

LauncherPage GameWatch::PageOfMode() const
{
    switch (m_starter.Session().mode) {
    case PlayMode::Mission: return LauncherPage::MissionStatus;
    case PlayMode::SingleLevel: return LauncherPage::SingleLevel;
    case PlayMode::Credits: return LauncherPage::Credits;
    }
    return LauncherPage::MissionStatus;
}
