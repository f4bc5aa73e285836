#include "Launcher/RecordingJournal.h"

#include "Handover/SessionResult.h"
#include "Launcher/RecordingSteps.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionClaim.h"

#include "Platform/GameFile.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kProfiles = "Data\\Profiles";

// The index of the player's record among the whole records of U.dbf.
std::optional<size_t> IndexOfPlayer(const RecordFileContents& players, const RecordId& playerId)
{
    for (size_t i = 0; i < players.Count(); ++i)
        if (std::ranges::equal(players.Record(i).first(playerId.size()), playerId))
            return i;
    return std::nullopt;
}

// Every byte as the plan found it or as it leaves it: a write the plan began (even one
// a power cut tore apart) and nothing else.
bool OnlyThePlansWrite(std::span<const uint8_t> now, const RecordingPlan& plan)
{
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != plan.before[i] && now[i] != plan.after[i])
            return false;
    return true;
}

RecordingJournal::Carried Made(bool wrote)
{
    RecordingJournal::Carried carried;
    carried.wrote = wrote;
    return carried;
}

RecordingJournal::Carried Stale()
{
    RecordingJournal::Carried carried;
    carried.outcome = RecordingJournal::Outcome::Stale;
    return carried;
}

}  // namespace

RecordingJournal::RecordingJournal(std::string playerFile, RecordingSteps& steps)
    : m_playerFile(std::move(playerFile)), m_steps(steps)
{
}

StoreStatus RecordingJournal::CheckRemovals() const
{
    for (const char* file : {SessionResult::kFile, SessionClaim::kFile})
        if (const StoreStatus status = m_steps.TryRemoval(file); status != StoreStatus::Ok)
            return status;
    return StoreStatus::Ok;
}

bool RecordingJournal::Begin(const RecordingPlan& plan) const
{
    if (!ReplaceGameFile(RecordingPlan::kFile, plan.Encode()))
        return false;
    // The rename that put it there reaches the disk with the folder's names. A file
    // system that cannot be asked to (some network ones) still keeps it against a kill.
    SyncGameFile(kProfiles);
    return true;
}

RecordingJournal::Carried RecordingJournal::Failure(StoreStatus status, const std::string& file) const
{
    Carried carried;
    carried.outcome = Outcome::Failed;
    carried.status = status;
    carried.file = file;
    return carried;
}

RecordingJournal::Carried RecordingJournal::CarryOut(const RecordingPlan& plan) const
{
    Carried carried;
    if (plan.movesPlayer) {
        carried = MovePlayer(plan);
        if (carried.outcome != Outcome::Done)
            return carried;
    }
    m_steps.Reached(RecordingSteps::Stop::ProgressWritten);
    if (plan.logsScore) {
        const Carried logged = LogScore(plan);
        if (logged.outcome != Outcome::Done)
            return logged;
        carried.wrote = carried.wrote || logged.wrote;
    }
    m_steps.Reached(RecordingSteps::Stop::ScoreAppended);
    // On the disk before anything goes: a power cut never leaves the journal gone and
    // its writes undone.
    if (plan.movesPlayer)
        SyncGameFile(m_playerFile);
    if (plan.logsScore)
        SyncGameFile(ScoreStore::kFile);
    return carried;
}

RecordingJournal::Carried RecordingJournal::MovePlayer(const RecordingPlan& plan) const
{
    const RecordFile file(m_playerFile, PlayerRecord::kSize);
    const RecordFileContents players = file.Load();
    if (players.status == StoreStatus::CannotOpen)
        return Failure(players.status, m_playerFile);
    // A player file gone, or one without the player, holds no progress to move on: the
    // plan has nothing left to write there, and waiting would stop every game for good.
    const std::optional<size_t> index = IndexOfPlayer(players, plan.playerId);
    if (!index)
        return Stale();
    const std::span<const uint8_t> record = players.Record(*index);
    const std::span<const uint8_t> now = record.subspan(RecordingPlan::kProgressOffset, RecordingPlan::kProgressSize);
    const size_t attemptAt = PlayerRecord::Place(PlayerRecord::Field::AttemptId).offset;
    if (!std::ranges::equal(record.subspan(attemptAt, plan.attemptId.size()), plan.attemptId) ||
        !OnlyThePlansWrite(now, plan))
        return Stale();
    if (std::ranges::equal(now, plan.after))
        return Made(false);
    const StoreStatus written = file.Patch(*index, RecordingPlan::kProgressOffset, plan.after);
    return written == StoreStatus::Ok ? Made(true) : Failure(written, m_playerFile);
}

RecordingJournal::Carried RecordingJournal::LogScore(const RecordingPlan& plan) const
{
    const ScoreStore store;
    std::vector<uint8_t> log;
    if (!ReadGameFile(store.Path(), log) && GameFileExists(store.Path()))
        return Failure(StoreStatus::CannotOpen, store.Path());
    const RecordId id = plan.ScoreRecordId();
    for (size_t at = 0; at + ScoreRecord::kSize <= log.size(); at += ScoreRecord::kSize)
        if (std::equal(id.begin(), id.end(), log.begin() + static_cast<std::ptrdiff_t>(at)))
            return Made(false);
    if (log.size() > plan.logLengthBefore) {
        // Past the length before lies only what this append wrote of its record: more
        // than a record is someone else's, which is never cut away.
        if (log.size() - plan.logLengthBefore > ScoreRecord::kSize)
            return Stale();
        if (!TruncateGameFile(store.Path(), plan.logLengthBefore))
            return Failure(StoreStatus::WriteFailed, store.Path());
    }
    const StoreStatus appended = RecordFile(store.Path(), ScoreRecord::kSize).Append(plan.score);
    return appended == StoreStatus::Ok ? Made(true) : Failure(appended, store.Path());
}

StoreStatus RecordingJournal::GiveUp(const RecordingPlan& plan) const
{
    if (plan.movesPlayer) {
        const RecordFile file(m_playerFile, PlayerRecord::kSize);
        const RecordFileContents players = file.Load();
        const std::optional<size_t> index = IndexOfPlayer(players, plan.playerId);
        if (index && std::ranges::equal(players.Record(*index).subspan(RecordingPlan::kProgressOffset,
                                                                        RecordingPlan::kProgressSize),
                                        plan.after)) {
            const StoreStatus putBack = file.Patch(*index, RecordingPlan::kProgressOffset, plan.before);
            if (putBack != StoreStatus::Ok)
                return putBack;
        }
    }
    Drop();
    return StoreStatus::Ok;
}

std::vector<std::string> RecordingJournal::Finish(const RecordingPlan& plan) const
{
    std::vector<std::string> stay;
    if (!m_steps.Remove(SessionClaim::kFile))
        stay.push_back(SessionClaim::kFile);
    m_steps.Reached(RecordingSteps::Stop::ClaimRemoved);
    // Another result in its place is never removed for this one.
    if (plan.removesResult && ResultIsThere(plan) && !m_steps.Remove(SessionResult::kFile))
        stay.push_back(SessionResult::kFile);
    m_steps.Reached(RecordingSteps::Stop::ResultRemoved);
    // The journal is what tells the next look that what stays is recorded.
    if (stay.empty() && plan.WritesSomething() && !m_steps.Remove(RecordingPlan::kFile))
        stay.push_back(RecordingPlan::kFile);
    return stay;
}

void RecordingJournal::Drop() const
{
    m_steps.Remove(RecordingPlan::kFile);
}

std::optional<RecordingPlan> RecordingJournal::LeftBehind() const
{
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(RecordingPlan::kFile, bytes)) {
        if (GameFileExists(RecordingPlan::kFile))
            std::fprintf(stderr, "Launcher: [%s] cannot be read; the recording it holds cannot be finished\n",
                         RecordingPlan::kFile);
        return std::nullopt;
    }
    std::optional<RecordingPlan> plan = RecordingPlan::Decode(bytes);
    if (!plan) {
        std::fprintf(stderr, "Launcher: [%s] is no recording of ours; it is removed\n", RecordingPlan::kFile);
        Drop();
    }
    return plan;
}

StoreStatus RecordingJournal::ReadProgress(const std::string& playerFile, const RecordId& playerId,
                                           std::optional<RecordingPlan::Progress>& progress)
{
    progress.reset();
    const RecordFileContents players = RecordFile(playerFile, PlayerRecord::kSize).Load();
    if (const std::optional<size_t> index = IndexOfPlayer(players, playerId)) {
        progress.emplace();
        const std::span<const uint8_t> fields =
            players.Record(*index).subspan(RecordingPlan::kProgressOffset, RecordingPlan::kProgressSize);
        std::ranges::copy(fields, progress->begin());
    }
    return players.status;
}

bool RecordingJournal::ResultIsThere(const RecordingPlan& plan)
{
    std::vector<uint8_t> bytes;
    return ReadGameFile(SessionResult::kFile, bytes) && bytes == plan.result;
}
