#include "Launcher/ResultRecorder.h"

#include "Launcher/CalendarClock.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/MissionRoad.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/ProgressFiles.h"
#include "Launcher/RecordingSteps.h"
#include "Launcher/WriteGate.h"
#include "Launcher/ScoreRecorder.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionClaim.h"
#include "Launcher/SessionHost.h"

#include "Platform/GameFile.h"

#include <cerrno>

namespace {

// Why the result and its claim could not have been removed once recorded, from the
// error a removal meets.
std::string DescribeRemovalRefusal(int error, const std::string& file)
{
    switch (error) {
    case EROFS:
    case EACCES:
        return launcher_texts::kFolderReadOnly;
    case EPERM:
        return file + launcher_texts::kFileProtected;
    case ENOSPC:
    case EDQUOT:
        return DescribeStoreStatus(StoreStatus::Full, file);
    }
    return launcher_texts::kFolderUnchangeable;
}

ResultRecorder::Recording Stopped()
{
    ResultRecorder::Recording recording;
    recording.outcome = ResultRecorder::Outcome::Stopped;
    return recording;
}

ResultRecorder::Recording Refusal(std::string refusal)
{
    ResultRecorder::Recording recording;
    recording.outcome = ResultRecorder::Outcome::Refused;
    recording.refusal = std::move(refusal);
    return recording;
}

}  // namespace

ResultRecorder::ResultRecorder(PlayerRoster& roster, SessionHost& host, GuidSource& guids, const CalendarClock& clock,
                               const ProgressFiles& progress, RecordingSteps& steps, WriteGate& gate)
    : m_roster(roster),
      m_host(host),
      m_guids(guids),
      m_clock(clock),
      m_progress(progress),
      m_steps(steps),
      m_gate(gate),
      m_journal(roster.Store().Path(), steps, gate)
{
}

ResultRecorder::Recording ResultRecorder::Record(const SessionResult& result, const PlaySession& session, bool whole)
{
    RecordingPlan plan;
    ReadGameFile(SessionResult::kFile, plan.result);
    plan.removesResult = whole;
    const PlayerRecord* inTable = m_roster.Slot(session.playerSlot);
    PlayerRecord player = inTable ? *inTable : PlayerRecord{};
    Recording recording = inTable ? Plan(result, session, player, plan) : Recording{};
    if (recording.outcome != Outcome::Refused && plan.WritesSomething()) {
        if (std::optional<Recording> refused = CarryThrough(plan))
            recording = *refused;
    }
    if (recording.outcome == Outcome::Stopped)
        return recording;
    if (recording.outcome == Outcome::Refused) {
        m_refused = plan.result;
        return recording;
    }
    std::optional<std::vector<std::string>> left = m_journal.Finish(plan);
    if (!left)
        return Stopped();
    recording.metBefore = m_refused == plan.result;
    m_refused.reset();
    if (inTable && session.mode == PlayMode::Mission) {
        m_roster.Update(session.playerSlot, player);
        if (recording.outcome == Outcome::MissionComplete)
            m_host.ShowPlay(false);
        m_host.RefreshMissionStatus();
    }
    recording.left = std::move(*left);
    return recording;
}

ResultRecorder::Recording ResultRecorder::Plan(const SessionResult& result, const PlaySession& session,
                                               PlayerRecord& player, RecordingPlan& plan) const
{
    plan.playerId = player.playerId;
    plan.attemptId = player.attemptId;
    plan.levelId = session.levelId;
    if (session.mode == PlayMode::Mission)
        return PlanMission(result, session, player, plan);
    Recording recording;
    recording.player = player.name;
    if (result.levelScore <= 0)
        recording.outcome = Outcome::NoScore;
    else if (std::string refusal = PlanScore(result, session, player, plan); !refusal.empty())
        recording = Refusal(refusal);
    return recording;
}

ResultRecorder::Recording ResultRecorder::PlanMission(const SessionResult& result, const PlaySession& session,
                                                      PlayerRecord& player, RecordingPlan& plan) const
{
    const PlayerRecord before = player;
    const bool scored = result.levelScore > 0;
    if (scored)
        player.missionScore = mission_road::AddClamped(player.missionScore, result.levelScore);
    const bool missionComplete = AdvanceMission(player);
    Recording recording;
    recording.outcome = missionComplete ? Outcome::MissionComplete : Outcome::Done;
    recording.player = player.name;
    recording.movedOn = player.currentLevelId != before.currentLevelId;
    // The player as the file holds it now: what a recording stopped midway is checked against.
    const PlayerStore& store = m_roster.Store();
    std::optional<RecordingPlan::Progress> onDisk;
    if (const StoreStatus read = RecordingJournal::ReadProgress(store.Path(), player.playerId, onDisk);
        ProgressFiles::Unreadable(read))
        return Refusal(DescribeStoreStatus(read, store.Path()));
    // A player no longer in the file keeps the progress in the table.
    if (onDisk) {
        plan.movesPlayer = true;
        plan.before = *onDisk;
        plan.after = RecordingPlan::ProgressOf(player);
    }
    if (scored) {
        if (std::string refusal = PlanScore(result, session, player, plan); !refusal.empty())
            return Refusal(refusal);
    }
    return recording;
}

std::string ResultRecorder::PlanScore(const SessionResult& result, const PlaySession& session,
                                      const PlayerRecord& player, RecordingPlan& plan) const
{
    ScoreContext context;
    context.playerId = player.playerId;
    context.playerAttemptId = player.attemptId;
    context.mode = session.mode;
    context.levelId = session.levelId;
    context.missionPath = session.missionPath;
    context.now = m_clock.NowSeconds();
    const ScoreAppendResult made = MakeNextScoreRecord(context, result, m_guids);
    std::vector<uint8_t> log;
    if (made.status == StoreStatus::Ok && !ReadGameFile(ScoreStore::kFile, log) && GameFileExists(ScoreStore::kFile))
        return DescribeStoreStatus(StoreStatus::CannotOpen, ScoreStore::kFile);
    if (made.status != StoreStatus::Ok)
        return DescribeStoreStatus(made.status, ScoreStore::kFile);
    const std::vector<uint8_t> record = made.record.Encode();
    std::copy(record.begin(), record.end(), plan.score.begin());
    plan.logsScore = true;
    plan.logLengthBefore = log.size();
    return {};
}

std::optional<ResultRecorder::Recording> ResultRecorder::CarryThrough(const RecordingPlan& plan) const
{
    std::string unremovable;
    if (!m_gate.MayWrite())
        return Stopped();
    if (const int error = m_journal.CheckRemovals(unremovable); error != 0) {
        Recording refused = Refusal(DescribeRemovalRefusal(error, unremovable));
        refused.keepInPlace = true;
        return refused;
    }
    if (!m_steps.Pass(RecordingSteps::Stop::Checked, m_gate))
        return Stopped();
    if (const StoreStatus begun = m_journal.Begin(plan); begun != StoreStatus::Ok)
        return Refusal(DescribeStoreStatus(begun, RecordingPlan::kFile));
    if (!m_steps.Pass(RecordingSteps::Stop::JournalWritten, m_gate))
        return Stopped();
    const RecordingJournal::Carried carried = m_journal.CarryOut(plan);
    // Stopped, the journal stays as a kill there would leave it: whoever holds the folder
    // next carries it on from the files, which this launcher may no longer trust.
    if (carried.outcome == RecordingJournal::Outcome::Stopped)
        return Stopped();
    if (carried.outcome == RecordingJournal::Outcome::Done) {
        if (!m_journal.MarkWritten(plan))
            return Stopped();
        return std::nullopt;
    }
    // A plan made a moment ago is stale only when another program writes the files
    // meanwhile: judged before the first write, nothing of it is in them, and what looks
    // like its writes there is that program's own.
    Recording refused = Refusal(carried.outcome == RecordingJournal::Outcome::Failed
                                    ? DescribeStoreStatus(carried.status, carried.file)
                                    : carried.file + launcher_texts::kChangedMeanwhile);
    // A write failed after another: the file may hold a move on that no score record
    // backs, put back before the journal goes. Where it cannot be put back, the journal
    // stays with the result beside it, so that the next look finishes the recording (or
    // finds it stale) instead of starting a second one; the player must know meanwhile.
    if (carried.wrote) {
        const RecordingJournal::Undone undone = m_journal.Undo(plan);
        if (undone.stopped)
            return Stopped();
        if (const StoreStatus putBack = undone.status; putBack != StoreStatus::Ok) {
            refused.refusal += std::string("\n") + launcher_texts::kProgressNotPutBack + "\n" +
                               DescribeStoreStatus(putBack, m_roster.Store().Path());
            refused.keepInPlace = true;
            return refused;
        }
    }
    if (!m_journal.Drop())
        return Stopped();
    return refused;
}

bool ResultRecorder::AdvanceMission(PlayerRecord& player) const
{
    MissionDatabase database;
    // Never past the end for a database that cannot be read: the player stays on the
    // level, where the next start says what is wrong.
    if (!m_progress.LoadMission(player.missionPath, database))
        return false;
    player.currentLevelId = mission_road::NextLevelId(database, player.currentLevelId);
    return player.currentLevelId == kMissionCompleteLevelId;
}

ResultRecorder::LeftRecording ResultRecorder::FinishLeftRecording()
{
    LeftRecording left;
    RecordingPlan plan;
    switch (m_journal.LeftBehind(plan)) {
    case RecordingJournal::Left::None:
        return left;
    case RecordingJournal::Left::Untrusted:
        left.outcome = Leftover::Untrusted;
        return left;
    case RecordingJournal::Left::Plan:
        break;
    }
    // Carried on from the plan, which holds the result whole, whether score.tmp still
    // does or not: it may have been replaced by a game started by hand since.
    if (!plan.written) {
        const RecordingJournal::Carried carried = m_journal.CarryOut(plan);
        switch (carried.outcome) {
        case RecordingJournal::Outcome::Stopped:
            left.outcome = Leftover::Stopped;
            return left;
        case RecordingJournal::Outcome::Stale:
            return UndoStale(plan, carried.file);
        case RecordingJournal::Outcome::Failed:
            m_host.ShowError(std::string(launcher_texts::kRecordingUnfinished) + "\n" +
                             DescribeStoreStatus(carried.status, carried.file) + "\n" +
                             launcher_texts::kNoGameUntilRecorded);
            left.outcome = Leftover::Stays;
            return left;
        case RecordingJournal::Outcome::Done:
            break;
        }
        if (!m_journal.MarkWritten(plan)) {
            left.outcome = Leftover::Stopped;
            return left;
        }
        FollowPlayerFile(plan.playerId);
    }
    const std::optional<std::vector<std::string>> finished = m_journal.Finish(plan);
    if (!finished) {
        left.outcome = Leftover::Stopped;
        return left;
    }
    const std::vector<std::string>& stay = *finished;
    // Said wherever it stopped, even where only its removals were left: the player saw
    // the result taken, and must know it is recorded, and once.
    const std::string lead = launcher_texts::kRecordingCompleted + NameOf(plan.playerId) + ".";
    if (!stay.empty()) {
        TellLeft(lead, stay);
        left.outcome = Leftover::Stays;
        return left;
    }
    m_host.ShowBox(launcher_texts::kApplicationName, lead, SessionHost::Icon::None);
    left.outcome = Leftover::Finished;
    return left;
}

ResultRecorder::LeftRecording ResultRecorder::UndoStale(const RecordingPlan& plan, const std::string& changed)
{
    LeftRecording left;
    const RecordingJournal::Undone undone = m_journal.Undo(plan);
    if (undone.stopped) {
        left.outcome = Leftover::Stopped;
        return left;
    }
    if (undone.status != StoreStatus::Ok) {
        m_host.ShowError(std::string(launcher_texts::kRecordingUnfinished) + "\n" +
                         DescribeStoreStatus(undone.status, m_roster.Store().Path()) + "\n" +
                         launcher_texts::kNoGameUntilRecorded);
        left.outcome = Leftover::Stays;
        return left;
    }
    FollowPlayerFile(plan.playerId);
    left.outcome = Leftover::Stale;
    left.result = plan.result;
    left.changed = changed;
    left.recordStays = undone.recordStays;
    return left;
}

bool ResultRecorder::ForgetLeftRecording() const
{
    if (!m_gate.MayWrite())
        return false;
    m_steps.Remove(SessionClaim::kFile);
    if (!m_steps.Pass(RecordingSteps::Stop::KeptClaimRemoved, m_gate) || !m_journal.Drop())
        return false;
    return m_steps.Pass(RecordingSteps::Stop::KeptJournalRemoved, m_gate);
}

void ResultRecorder::TellLeft(const std::string& lead, const std::vector<std::string>& left) const
{
    std::string text = lead + "\n" + launcher_texts::kRecordedButLeft;
    for (const std::string& file : left)
        text += "\n" + file;
    m_host.ShowError(text);
}

void ResultRecorder::FollowPlayerFile(const RecordId& playerId)
{
    std::vector<PlayerRecord> players;
    m_roster.Store().Load(players);
    const std::optional<size_t> index = PlayerStore::IndexOfId(players, playerId);
    const PlayerRecord* inTable = index ? m_roster.Slot(*index) : nullptr;
    if (!inTable || inTable->playerId != playerId)
        return;
    m_roster.Update(*index, players[*index]);
    m_host.RefreshMissionStatus();
}

std::string ResultRecorder::NameOf(const RecordId& playerId) const
{
    std::vector<PlayerRecord> players;
    m_roster.Store().Load(players);
    const std::optional<size_t> index = PlayerStore::IndexOfId(players, playerId);
    return index ? players[*index].name : RecordIdText(playerId);
}
