#include "Launcher/RecordingJournal.h"

#include "Handover/SessionResult.h"
#include "Launcher/RecordingSteps.h"
#include "Launcher/WriteGate.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionClaim.h"

#include "Platform/GameFile.h"

#include <algorithm>
#include <cerrno>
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

// Where the player file stands against the plan.
struct PlayerStanding {
    bool stale = false;  // the player is gone, in another mission run, or moved on elsewhere
    size_t index = 0;
    bool made = false;   // the fields are as the plan leaves them
    bool ours = false;   // some field holds what the plan wrote
};

PlayerStanding StandingOfPlayer(const RecordFileContents& players, const RecordingPlan& plan)
{
    PlayerStanding standing;
    // A player file gone, or one without the player, holds no progress to move on: the
    // plan has nothing left to write there, and waiting would stop every game for good.
    const std::optional<size_t> index = IndexOfPlayer(players, plan.playerId);
    if (!index) {
        standing.stale = true;
        return standing;
    }
    standing.index = *index;
    const std::span<const uint8_t> record = players.Record(*index);
    const std::span<const uint8_t> now = record.subspan(RecordingPlan::kProgressOffset, RecordingPlan::kProgressSize);
    const size_t attemptAt = PlayerRecord::Place(PlayerRecord::Field::AttemptId).offset;
    // Another mission run begun since may hold the very bytes the plan found: the run
    // alone makes the fields another's.
    standing.stale = !std::ranges::equal(record.subspan(attemptAt, plan.attemptId.size()), plan.attemptId) ||
                     !OnlyThePlansWrite(now, plan);
    standing.made = std::ranges::equal(now, plan.after);
    standing.ours = !std::ranges::equal(now, plan.before);
    return standing;
}

// Where the score log stands against the plan.
struct LogStanding {
    bool stale = false;  // cut, or grown by a whole record that is not the plan's
    std::optional<size_t> recordAt;  // the plan's record, found at this offset
    bool piece = false;  // past the length before lies a piece of the plan's record, cut short
};

// The plan's record, byte for byte but for its uploaded flag (the one field the score
// page changes in place): a record that shares only its id is another's.
bool IsThePlansRecord(std::span<const uint8_t> record, const RecordingPlan& plan)
{
    for (size_t i = 0; i < ScoreRecord::kSize; ++i)
        if (i != ScoreRecord::kUploadedOffset && record[i] != plan.score[i])
            return false;
    return true;
}

LogStanding StandingOfLog(std::span<const uint8_t> log, const RecordingPlan& plan)
{
    LogStanding standing;
    for (size_t at = 0; at + ScoreRecord::kSize <= log.size(); at += ScoreRecord::kSize)
        if (IsThePlansRecord(log.subspan(at, ScoreRecord::kSize), plan)) {
            standing.recordAt = at;
            return standing;
        }
    // Past the length before lies only what this append wrote of its record: a whole
    // record more is someone else's, and a log shorter than before was cut by someone
    // else. Neither is ever cut (further); nor is a whole record the length before ends
    // inside, which no plan of ours finds (it takes the log's length as it is).
    const size_t wholeRecords = log.size() - log.size() % ScoreRecord::kSize;
    standing.stale = log.size() < plan.logLengthBefore ||
                     log.size() - plan.logLengthBefore >= ScoreRecord::kSize || plan.logLengthBefore < wholeRecords;
    standing.piece = !standing.stale && log.size() > plan.logLengthBefore;
    return standing;
}

RecordingJournal::Carried Stopped(bool wrote)
{
    RecordingJournal::Carried carried;
    carried.outcome = RecordingJournal::Outcome::Stopped;
    carried.wrote = wrote;
    return carried;
}

RecordingJournal::Carried Stale(const std::string& file)
{
    RecordingJournal::Carried carried;
    carried.outcome = RecordingJournal::Outcome::Stale;
    carried.file = file;
    return carried;
}

}  // namespace

RecordingJournal::RecordingJournal(std::string playerFile, RecordingSteps& steps, WriteGate& gate)
    : m_playerFile(std::move(playerFile)), m_steps(steps), m_gate(gate)
{
}

int RecordingJournal::CheckRemovals(std::string& refused) const
{
    for (const char* file : {SessionResult::kFile, SessionClaim::kFile})
        if (const int error = m_steps.TryRemoval(file); error != 0) {
            refused = file;
            return error;
        }
    return 0;
}

StoreStatus RecordingJournal::Begin(const RecordingPlan& plan) const
{
    if (!ReplaceGameFile(RecordingPlan::kFile, plan.Encode()))
        return StatusOfFailedWrite(errno);
    // The rename that put it there reaches the disk with the folder's names. A file
    // system that cannot be asked to (some network ones) still keeps it against a kill.
    m_steps.Flush(kProfiles);
    return StoreStatus::Ok;
}

RecordingJournal::Carried RecordingJournal::Failure(StoreStatus status, const std::string& file, bool wrote) const
{
    Carried carried;
    carried.outcome = Outcome::Failed;
    carried.status = status;
    carried.file = file;
    carried.wrote = wrote;
    return carried;
}

bool RecordingJournal::ReadLog(std::vector<uint8_t>& log)
{
    return ReadGameFile(ScoreStore::kFile, log) || !GameFileExists(ScoreStore::kFile);
}

RecordingJournal::Carried RecordingJournal::CarryOut(const RecordingPlan& plan) const
{
    // Both files are judged before either is written: a plan stale in one writes in none.
    const RecordFile players(m_playerFile, PlayerRecord::kSize);
    PlayerStanding player;
    if (plan.movesPlayer) {
        const RecordFileContents contents = players.Load();
        if (contents.status == StoreStatus::CannotOpen)
            return Failure(contents.status, m_playerFile);
        player = StandingOfPlayer(contents, plan);
        if (player.stale)
            return Stale(m_playerFile);
    }
    const std::string logFile = ScoreStore::kFile;
    LogStanding log;
    if (plan.logsScore) {
        std::vector<uint8_t> bytes;
        if (!ReadLog(bytes))
            return Failure(StoreStatus::CannotOpen, logFile);
        log = StandingOfLog(bytes, plan);
        if (log.stale)
            return Stale(logFile);
    }

    Carried carried;
    if (!m_gate.MayWrite())
        return Stopped(false);
    if (plan.movesPlayer && !player.made) {
        if (const StoreStatus written = players.Patch(player.index, RecordingPlan::kProgressOffset, plan.after);
            written != StoreStatus::Ok)
            return Failure(written, m_playerFile);
        carried.wrote = true;
    }
    if (!m_steps.Pass(RecordingSteps::Stop::ProgressWritten, m_gate))
        return Stopped(carried.wrote);
    if (plan.logsScore && !log.recordAt) {
        if (log.piece && !TruncateGameFile(logFile, plan.logLengthBefore))
            return Failure(StoreStatus::WriteFailed, logFile, carried.wrote);
        if (const StoreStatus appended = RecordFile(logFile, ScoreRecord::kSize).Append(plan.score);
            appended != StoreStatus::Ok)
            return Failure(appended, logFile, carried.wrote);
        carried.wrote = true;
    }
    if (!m_steps.Pass(RecordingSteps::Stop::ScoreAppended, m_gate))
        return Stopped(carried.wrote);
    // On the disk before the journal says so: a power cut never leaves the journal
    // marked and its writes undone.
    if (plan.movesPlayer)
        m_steps.Flush(m_playerFile);
    if (plan.logsScore)
        m_steps.Flush(logFile);
    return carried;
}

bool RecordingJournal::MarkWritten(const RecordingPlan& plan) const
{
    if (!m_gate.MayWrite())
        return false;
    RecordingPlan written = plan;
    written.written = true;
    if (ReplaceGameFile(RecordingPlan::kFile, written.Encode()))
        m_steps.Flush(kProfiles);
    return m_steps.Pass(RecordingSteps::Stop::WritesMarked, m_gate);
}

RecordingJournal::Undone RecordingJournal::Undo(const RecordingPlan& plan) const
{
    Undone undone;
    if (!m_gate.MayWrite()) {
        undone.stopped = true;
        return undone;
    }
    if (plan.movesPlayer) {
        const RecordFile players(m_playerFile, PlayerRecord::kSize);
        const PlayerStanding player = StandingOfPlayer(players.Load(), plan);
        if (!player.stale && player.ours) {
            undone.status = players.Patch(player.index, RecordingPlan::kProgressOffset, plan.before);
            if (undone.status != StoreStatus::Ok)
                return undone;
            m_steps.Flush(m_playerFile);
        }
    }
    std::vector<uint8_t> log;
    if (plan.logsScore && ReadLog(log)) {
        // A record of someone else's after it would go with it: the plan's then stays.
        const LogStanding standing = StandingOfLog(log, plan);
        const bool last = standing.recordAt && *standing.recordAt + ScoreRecord::kSize == log.size();
        if (last && TruncateGameFile(ScoreStore::kFile, *standing.recordAt))
            m_steps.Flush(ScoreStore::kFile);
        else
            undone.recordStays = standing.recordAt.has_value();
    }
    return undone;
}

std::optional<std::vector<std::string>> RecordingJournal::Finish(const RecordingPlan& plan) const
{
    std::vector<std::string> stay;
    if (!m_gate.MayWrite())
        return std::nullopt;
    // A plan that writes nothing is never journalled, so nothing but the claim says that
    // a result beside it was met: the result goes first, and a stop between the two
    // leaves a claim without a result, which the next look removes without a word (a
    // result without its claim would be kept aside as no launcher's).
    const bool removed = plan.WritesSomething() ? RemoveClaim(plan, stay) && RemoveResult(plan, stay)
                                                : RemoveResult(plan, stay) && RemoveClaim(plan, stay);
    if (!removed)
        return std::nullopt;
    if (stay.empty() && plan.WritesSomething()) {
        // The journal is what tells the next look that what stays is recorded: the
        // removals reach the disk first, so a power cut never keeps the result and
        // loses the journal.
        m_steps.Flush(kProfiles);
        if (!m_steps.Remove(RecordingPlan::kFile))
            stay.push_back(RecordingPlan::kFile);
    }
    return stay;
}

bool RecordingJournal::RemoveClaim(const RecordingPlan& plan, std::vector<std::string>& stay) const
{
    // A claim of another game (its player or record) is that game's. A plan that writes
    // nothing is finished at once, beside its own game's claim.
    const std::optional<SessionClaim> claim = SessionClaim::Read();
    const bool claimIsOurs = !claim || !plan.WritesSomething() ||
                             (claim->playerId == plan.playerId && claim->levelId == plan.levelId);
    if (claimIsOurs && !m_steps.Remove(SessionClaim::kFile))
        stay.push_back(SessionClaim::kFile);
    return m_steps.Pass(RecordingSteps::Stop::ClaimRemoved, m_gate);
}

bool RecordingJournal::RemoveResult(const RecordingPlan& plan, std::vector<std::string>& stay) const
{
    // Another result in its place is never removed for this one.
    if (plan.removesResult && ResultIsThere(plan) && !m_steps.Remove(SessionResult::kFile))
        stay.push_back(SessionResult::kFile);
    return m_steps.Pass(RecordingSteps::Stop::ResultRemoved, m_gate);
}

bool RecordingJournal::Drop() const
{
    // What was kept or removed for it reaches the disk first: a power cut never keeps
    // what the journal stood for and loses the journal.
    m_steps.Flush(kProfiles);
    if (!m_gate.MayWrite())
        return false;
    m_steps.Remove(RecordingPlan::kFile);
    return true;
}

RecordingJournal::Left RecordingJournal::LeftBehind(RecordingPlan& plan) const
{
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(RecordingPlan::kFile, bytes)) {
        if (!GameFileExists(RecordingPlan::kFile))
            return Left::None;
        std::fprintf(stderr, "Launcher: [%s] cannot be read; the recording it holds cannot be finished\n",
                     RecordingPlan::kFile);
        return Left::Untrusted;
    }
    std::optional<RecordingPlan> decoded = RecordingPlan::Decode(bytes);
    if (!decoded) {
        std::fprintf(stderr, "Launcher: [%s] is no whole recording of ours; nothing more is written for it\n",
                     RecordingPlan::kFile);
        return Left::Untrusted;
    }
    plan = std::move(*decoded);
    return Left::Plan;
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
