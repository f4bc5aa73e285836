#include "Launcher/HandoverTakeOver.h"

#include "Handover/SessionResult.h"
#include "Launcher/GameRunner.h"
#include "Launcher/HandoverFiles.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/PlaySession.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/ResultRecorder.h"
#include "Launcher/SessionClaim.h"
#include "Launcher/SessionHost.h"

#include "Platform/GameFile.h"

#include <string>

namespace {

// The claim goes with its result; beside a result that stays, it stays for the next look.
bool ClaimFollows(UnrecordedResult::Kept kept)
{
    switch (kept) {
    case UnrecordedResult::Kept::Aside:
        SessionClaim::Remove();
        return false;
    case UnrecordedResult::Kept::InPlace:
        return true;
    }
    return true;
}

}  // namespace

HandoverTakeOver::HandoverTakeOver(const PlayerRoster& roster, SessionHost& host, const GameRunner& game,
                                   ResultRecorder& recorder, const UnrecordedResult& unrecorded)
    : m_roster(roster), m_host(host), m_game(game), m_recorder(recorder), m_unrecorded(unrecorded)
{
}

HandoverTakeOver::Outcome HandoverTakeOver::TakeOver()
{
    if (m_game.IsLockHeld())
        return Outcome::Busy;
    const bool resultLeft = RecoverUnwatchedResult();
    handover_files::RemoveRequest();
    handover_files::RemoveMarkers();
    if (resultLeft)
        return Outcome::ResultLeft;
    handover_files::RemoveResult();
    return Outcome::Cleared;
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
    // the player's any more.
    if (claim->mode == PlayMode::Mission && m_roster.Slot(*slot)->attemptId != claim->attemptId)
        return ClaimFollows(m_unrecorded.Keep("its player has begun another mission since"));
    const PlaySession played{claim->mode, *slot, claim->levelId, claim->missionPath};
    const ResultRecorder::Recording recording = m_recorder.Record(result, played);
    if (recording.outcome == ResultRecorder::Outcome::Refused)
        return ClaimFollows(m_unrecorded.KeepRefused(recording.refusal));
    // The claim before the result: a launcher killed in between leaves a result that
    // nobody claims, which the next one keeps aside instead of recording it again.
    SessionClaim::Remove();
    RemoveGameFile(SessionResult::kFile);
    const char* told = recording.outcome == ResultRecorder::Outcome::NoScore ? launcher_texts::kUnwatchedResultNoScore
                                                                             : launcher_texts::kUnwatchedResultRecorded;
    m_host.ShowBox(launcher_texts::kApplicationName, std::string(told) + m_roster.Slot(*slot)->name + ".",
                   SessionHost::Icon::None);
    return false;
}
