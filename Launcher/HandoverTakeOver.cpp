#include "Launcher/HandoverTakeOver.h"

#include "Handover/SessionResult.h"
#include "Launcher/GameRunner.h"
#include "Launcher/HandoverFiles.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/PlaySession.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/RecordingPlan.h"
#include "Launcher/WriteGate.h"
#include "Launcher/ResultRecorder.h"
#include "Launcher/SessionClaim.h"
#include "Launcher/SessionHost.h"

#include "Platform/GameFile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <strings.h>

namespace {

constexpr const char* kProfilesFolder = "Data\\Profiles";

// The claim goes with its result; beside a result that stays, it stays for the next look.
// Stopped midway, nothing more is touched, and the result counts as one that stays.
bool ClaimFollows(UnrecordedResult::Kept kept)
{
    switch (kept) {
    case UnrecordedResult::Kept::Aside:
        SessionClaim::Remove();
        return false;
    case UnrecordedResult::Kept::InPlace:
    case UnrecordedResult::Kept::Stopped:
        return true;
    }
    return true;
}

// A result or claim a launcher was killed with while it checked their removal waits
// under the check's name: back under its own before anything looks for it. A result
// that cannot go back (a newer one has its name) is kept aside, with its box.
void PutBackRemovalProbes(const UnrecordedResult& unrecorded)
{
    for (const LeftRemovalProbe& left : RestoreRemovalProbesIn(kProfilesFolder).left) {
        // Only a result is kept: a claim under the probe's name is read by no launcher.
        if (::strcasecmp(left.file.c_str(), SessionResult::kFileName) != 0)
            continue;
        const std::string why =
            launcher_texts::kResultUnderProbe + left.probe +
            (left.error == EEXIST ? std::string(launcher_texts::kProbeNameTaken)
                                  : launcher_texts::kProbeNotPutBack + std::string(std::strerror(left.error)));
        unrecorded.KeepFile(std::string(kProfilesFolder) + "\\" + left.probe, why);
    }
}

}  // namespace

HandoverTakeOver::HandoverTakeOver(const PlayerRoster& roster, SessionHost& host, const GameRunner& game,
                                   ResultRecorder& recorder, const UnrecordedResult& unrecorded,
                                   WriteGate& gate)
    : m_roster(roster),
      m_host(host),
      m_game(game),
      m_recorder(recorder),
      m_unrecorded(unrecorded),
      m_gate(gate)
{
}

HandoverTakeOver::Outcome HandoverTakeOver::TakeOver()
{
    // Before anything else is looked at, even beside a game still running: the files it
    // finishes are the launcher's own, and every look after it must see them finished.
    if (MeetLeftRecording())
        return m_gate.Stopped() ? Outcome::Stopped : Outcome::ResultLeft;
    return TakeOverFiles();
}

bool HandoverTakeOver::MeetLeftRecording()
{
    if (!m_gate.MayWrite())
        return true;
    // A game that may be in play may be one whose launcher was stopped while it recorded:
    // its journal waits until the game's presence can be told. Only the doubt counts here
    // (a journal is finished beside a game surely in play too), so a glance is enough.
    m_doubt.reset();
    if (GameFileExists(RecordingPlan::kFile) && (m_doubt = m_game.GlanceAtLock().doubt))
        return false;
    PutBackRemovalProbes(m_unrecorded);
    const ResultRecorder::LeftRecording left = m_recorder.FinishLeftRecording();
    switch (left.outcome) {
    case ResultRecorder::Leftover::None:
    case ResultRecorder::Leftover::Finished:
        return false;
    case ResultRecorder::Leftover::Stays:
    case ResultRecorder::Leftover::Stopped:
        return true;
    case ResultRecorder::Leftover::Stale:
    case ResultRecorder::Leftover::Untrusted:
        return KeepLeftResult(left);
    }
    return true;
}

bool HandoverTakeOver::KeepLeftResult(const ResultRecorder::LeftRecording& left)
{
    const bool untrusted = left.outcome == ResultRecorder::Leftover::Untrusted;
    std::vector<uint8_t> result = left.result;
    UnrecordedResult::Kept kept = UnrecordedResult::Kept::Aside;
    if (!untrusted) {
        // Its plan holds the result whole: kept from there, whatever score.tmp holds now,
        // which goes first: the journal met again keeps the result again, in the same copy.
        kept = m_unrecorded.KeepJournalled(result, NoteOfStale(left), UnrecordedResult::ResultGoes::WithItsCopy);
    } else if (ReadGameFile(SessionResult::kFile, result)) {
        // Nothing but score.tmp links the journal to the copy: it goes last, once the
        // journal has (and the claim, without which it is never recorded).
        kept = m_unrecorded.KeepJournalled(result, launcher_texts::kRecordingUnreadable,
                                           UnrecordedResult::ResultGoes::Last);
    } else if (GameFileExists(SessionResult::kFile)) {
        kept = m_unrecorded.KeepNoted(launcher_texts::kRecordingUnreadable);
    } else {
        m_host.ShowBox(launcher_texts::kApplicationName, launcher_texts::kRecordingUnreadableRemoved,
                       SessionHost::Icon::Exclamation);
    }
    // Kept in place, the journal stays too, so that the next look keeps the result
    // again instead of recording it as one of its own.
    if (kept != UnrecordedResult::Kept::Aside)
        return true;
    if (!m_recorder.ForgetLeftRecording())
        return true;
    if (untrusted && !result.empty() && !m_unrecorded.RemoveKept(result))
        return true;
    return false;
}

std::string HandoverTakeOver::NoteOfStale(const ResultRecorder::LeftRecording& left)
{
    // Its score record may stand, another's after it: it is recorded in part.
    if (left.recordStays)
        return launcher_texts::kRecordingStaleRecorded;
    return std::string(launcher_texts::kUnwatchedResultAside) +
           (left.changed == PlayerStore::kFile ? launcher_texts::kRecordingStale : launcher_texts::kRecordingStaleLog) +
           ".";
}

HandoverTakeOver::Outcome HandoverTakeOver::TakeOverFiles()
{
    const GameRunner::LockLook look = ClaimOrResultLeft() ? m_game.LookAtLock() : m_game.GlanceAtLock();
    m_doubt = look.doubt;
    if (look.InPlay())
        return Outcome::Busy;
    if (!m_gate.MayWrite())
        return Outcome::Stopped;
    const bool resultLeft = RecoverUnwatchedResult();
    if (!m_gate.MayWrite())
        return Outcome::Stopped;
    handover_files::RemoveRequest();
    handover_files::RemoveMarkers();
    if (resultLeft)
        return Outcome::ResultLeft;
    handover_files::RemoveResult();
    return Outcome::Cleared;
}

bool HandoverTakeOver::ClaimOrResultLeft()
{
    return GameFileExists(SessionResult::kFile) || GameFileExists(SessionClaim::kFile);
}

std::optional<size_t> HandoverTakeOver::SlotOfPlayer(const RecordId& playerId) const
{
    for (size_t slot = 0; slot < m_roster.Count(); ++slot)
        if (m_roster.Slot(slot)->playerId == playerId)
            return slot;
    return std::nullopt;
}

bool HandoverTakeOver::RecoverUnwatchedResult()
{
    SessionResult result;
    switch (SessionResult::Read(result)) {
    case SessionResult::ReadStatus::Missing:
        SessionClaim::Remove();
        return false;
    case SessionResult::ReadStatus::Unreadable:
        return ClaimFollows(m_unrecorded.Keep(launcher_texts::kResultUnreadable));
    case SessionResult::ReadStatus::Incomplete:
        return ClaimFollows(m_unrecorded.Keep(launcher_texts::kResultCutShort));
    case SessionResult::ReadStatus::Ok:
        return RecordClaimed(result);
    }
    return true;
}

bool HandoverTakeOver::RecordClaimed(const SessionResult& result)
{
    const std::optional<SessionClaim> claim = SessionClaim::Read();
    const std::optional<size_t> slot = claim ? SlotOfPlayer(claim->playerId) : std::nullopt;
    if (!slot)
        return ClaimFollows(m_unrecorded.Keep(claim ? "its player is no longer in the player file"
                                                    : launcher_texts::kResultUnclaimed));
    // A new mission run begun since (by another launcher) makes the record played not
    // the player's any more; so does a move on from it: recorded, the result would move
    // the player on from where he stands now, past a record never played.
    const PlayerRecord& player = *m_roster.Slot(*slot);
    if (claim->mode == PlayMode::Mission && player.attemptId != claim->attemptId)
        return ClaimFollows(m_unrecorded.Keep("its player has begun another mission since"));
    if (claim->mode == PlayMode::Mission && player.currentLevelId != claim->levelId)
        return ClaimFollows(m_unrecorded.Keep("its player has moved on from the level it was played for since"));
    const PlaySession played{claim->mode, *slot, claim->levelId, claim->missionPath};
    const ResultRecorder::Recording recording = m_recorder.Record(result, played);
    if (recording.outcome == ResultRecorder::Outcome::Stopped)
        return true;
    if (recording.outcome == ResultRecorder::Outcome::Refused)
        return ClaimFollows(recording.keepInPlace ? m_unrecorded.KeepInPlace(recording.refusal)
                                                  : m_unrecorded.KeepRefused(recording.refusal));
    const std::string& name = m_roster.Slot(*slot)->name;
    // One this launcher met before, kept when it could not be recorded, is told as such;
    // of any other, no file tells whether a launcher met it, so the box says only that
    // none recorded it.
    const std::string told =
        recording.outcome == ResultRecorder::Outcome::NoScore
            ? launcher_texts::kUnwatchedResultNoScore + name + "."
            : (recording.metBefore ? launcher_texts::kKeptResultRecorded : launcher_texts::kUnwatchedResultRecorded) +
                  name + ".";
    if (!recording.left.empty()) {
        m_recorder.TellLeft(told, recording.left);
        return true;
    }
    m_host.ShowBox(launcher_texts::kApplicationName, told, SessionHost::Icon::None);
    return false;
}
