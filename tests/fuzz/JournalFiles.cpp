/*
 * Judges from the bytes on disk whether a plan's writes took place. The log is walked from its
 * start in steps of one record, and the tests for one record build on SameRecord. WritesMade joins
 * the log's answer with the player's progress fields; MarkedWhenMade asks it while launchers run,
 * and PlanHeld takes that answer afterwards, so the watcher has to be handed to the launchers
 * before PlanHeld is asked.
 */
#include "fuzz/JournalFiles.h"

#include "Base/ByteReader.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/RecordingJournal.h"
#include "Launcher/ScoreRecord.h"
#include "Launcher/ScoreStore.h"
#include "fuzz/FuzzFolder.h"

#include <algorithm>

namespace journal_fuzz {

using namespace fuzz_launcher;

std::vector<uint8_t> OthersRecord(const char* recordId)
{
    ScoreRecord record;
    record.recordId = RecordIdFromText(recordId);
    record.playerId = RecordIdFromText("FUZZBOB1");
    record.attemptId = RecordIdFromText("BOBRUN01");
    record.levelId = RecordIdFromText("R_OTHER1");
    record.datePlayed = 1000;
    record.levelScore = 900;
    return record.Encode();
}

void AppendToLog(std::span<const uint8_t> record)
{
    // The old bytes stay as they are, a cut tail too: after half a record the new one starts off
    // the record grid, and the counts below do not find it.
    std::vector<uint8_t> log = FileBytes(ScoreStore::kFile);
    log.insert(log.end(), record.begin(), record.end());
    FuzzFolder::Put("Data/Profiles/UL.dbf", log);
}

bool SameRecord(std::span<const uint8_t> a, std::span<const uint8_t> b)
{
    // Both spans must hold at least kSize bytes, as nothing here checks their length.
    for (size_t i = 0; i < ScoreRecord::kSize; ++i)
        if (i != ScoreRecord::kUploadedOffset && a[i] != b[i])
            return false;
    return true;
}

size_t CopiesOf(std::span<const uint8_t> log, std::span<const uint8_t> record)
{
    size_t count = 0;
    // A piece at the end is left out: a log of two and a half records gives two steps.
    for (size_t at = 0; at + ScoreRecord::kSize <= log.size(); at += ScoreRecord::kSize)
        count += SameRecord(log.subspan(at, ScoreRecord::kSize), record);
    return count;
}

bool HoldsRecord(std::span<const uint8_t> log, std::span<const uint8_t> record)
{
    return CopiesOf(log, record) != 0;
}

std::optional<std::span<const uint8_t>> PlansRecord(const std::optional<RecordingPlan>& plan)
{
    if (!plan || !plan->logsScore)
        return std::nullopt;
    // The span points into the caller's plan, which must outlive it.
    return std::span<const uint8_t>(plan->score);
}

size_t RecordsFor(std::span<const uint8_t> log, const RecordId& playerId, int32_t score,
                  std::optional<std::span<const uint8_t>> left)
{
    size_t count = 0;
    for (size_t at = 0; at + ScoreRecord::kSize <= log.size(); at += ScoreRecord::kSize) {
        const std::span<const uint8_t> record = log.subspan(at, ScoreRecord::kSize);
        // The player's id is the second id of a record, right after the record's own of the same
        // size.
        const bool players = std::ranges::equal(record.subspan(playerId.size(), playerId.size()), playerId);
        ByteReader in(record.subspan(ScoreRecord::kLevelScoreOffset));
        int32_t levelScore = 0;
        const bool scored = in.I32(levelScore) && levelScore == score;
        count += players && scored && !(left && SameRecord(record, *left));
    }
    return count;
}

std::optional<RecordingPlan::Progress> ProgressNow()
{
    std::optional<RecordingPlan::Progress> progress;
    RecordingJournal::ReadProgress(PlayerStore::kFile, kPlayerId, progress);
    return progress;
}

bool WritesMade(const RecordingPlan& plan, std::span<const uint8_t> log)
{
    if (plan.logsScore && !HoldsRecord(log, plan.score))
        return false;
    std::optional<RecordingPlan::Progress> progress;
    RecordingJournal::ReadProgress(PlayerStore::kFile, plan.playerId, progress);
    // Progress that could not be read stays empty and never equals `after`, so a plan that moves
    // the player then counts as not made.
    return !plan.movesPlayer || progress == plan.after;
}

bool JournalIs(const RecordingPlan& plan)
{
    std::optional<RecordingPlan> now = RecordingPlan::Decode(FileBytes(RecordingPlan::kFile));
    if (!now)
        return false;
    // With the flag made equal, the encodings differ only where the plans themselves do.
    now->written = plan.written;
    return now->Encode() == plan.Encode();
}

Meanwhile MarkedWhenMade::Watch()
{
    return [this](RecordingSteps::Stop stop) {
        // The files are read at the stop itself, and a hit is never taken back. The callback holds
        // `this`, and the object a reference to the caller's plan, so both must outlive the
        // launchers watched.
        if (stop == RecordingSteps::Stop::WritesMarked && m_plan && JournalIs(*m_plan))
            m_seen = m_seen || WritesMade(*m_plan, FileBytes(ScoreStore::kFile));
    };
}

bool PlanHeld(const RecordingPlan& plan, std::span<const uint8_t> log, const MarkedWhenMade& marked)
{
    return plan.written || marked.Seen() || WritesMade(plan, log);
}

}  // namespace journal_fuzz
