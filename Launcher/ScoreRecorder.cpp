/*
 * Builds the log record of a won level from the launcher's context and the game's result, and
 * appends it on request. MakeNextScoreRecord finds an id and the level's thresholds,
 * MakeScoreRecord fills the fields from them, and AppendScoreRecord writes the record only if the
 * status is still Ok.
 */
#include "Launcher/ScoreRecorder.h"

#include "Launcher/MissionDatabase.h"

#include <optional>

namespace {

// With a threshold of 500, a score of 500 gives 0 and 501 gives 1.
uint8_t Earns(int32_t score, int32_t threshold)
{
    return score > threshold ? 1 : 0;
}

}  // namespace

ScoreRecord MakeScoreRecord(const ScoreContext& context, const SessionResult& result, const RecordId& recordId,
                            const AwardThresholds* thresholds)
{
    ScoreRecord record;
    record.recordId = recordId;
    record.playerId = context.playerId;
    record.attemptId = context.mode == PlayMode::Mission ? context.playerAttemptId : kSingleLevelAttemptId;
    record.levelId = context.levelId;
    // The field holds 32 bits; past 2038 it keeps the low ones, as the file always has.
    record.datePlayed = static_cast<int32_t>(static_cast<uint32_t>(context.now));
    record.levelScore = result.levelScore;
    record.timeLimitMs = result.timeLimitMs;
    record.timeLeftMs = result.timeLeftMs;
    // The file has one byte for this count, so 256 would be stored as 0.
    record.wumpetsSaved = static_cast<uint8_t>(result.wumpetsSaved & 0xFF);
    if (thresholds) {
        record.bronzeAward = Earns(result.levelScore, thresholds->bronze);
        record.silverAward = Earns(result.levelScore, thresholds->silver);
        record.goldAward = Earns(result.levelScore, thresholds->gold);
        record.greenAward = Earns(result.levelScore, thresholds->green);
    }
    return record;
}

ScoreAppendResult MakeNextScoreRecord(const ScoreContext& context, const SessionResult& result, GuidSource& guids,
                                      const ScoreStore& store)
{
    ScoreAppendResult outcome;
    const std::optional<RecordId> recordId = store.NewRecordId(guids);
    MissionDatabase database;
    // A database that does not yield the level is no failure here: thresholdsFound stays false and
    // the record is made without awards.
    MissionDatabase::Load(context.missionPath, database);
    const LevelDbRecord* level = database.FindById(context.levelId);
    outcome.thresholdsFound = level != nullptr;
    outcome.record = MakeScoreRecord(context, result, recordId.value_or(RecordId{}),
                                     level ? &level->thresholds : nullptr);
    // NewRecordId gives nothing for two reasons, so the log is loaded again to tell a log that
    // cannot be opened from a lack of free ids. The record returned then carries an id of all
    // zeros and must not be written.
    if (!recordId) {
        std::vector<ScoreRecord> scores;
        outcome.status = store.Load(scores) == StoreStatus::CannotOpen ? StoreStatus::CannotOpen : StoreStatus::NoFreeId;
    }
    return outcome;
}

ScoreAppendResult AppendScoreRecord(const ScoreContext& context, const SessionResult& result, GuidSource& guids,
                                    const ScoreStore& store)
{
    ScoreAppendResult outcome = MakeNextScoreRecord(context, result, guids, store);
    if (outcome.status == StoreStatus::Ok)
        outcome.status = store.Append(outcome.record);
    return outcome;
}
