#pragma once
#include "Handover/SessionResult.h"
#include "Launcher/GuidSource.h"
#include "Launcher/LevelDbRecord.h"
#include "Launcher/RecordFile.h"
#include "Launcher/ScoreRecord.h"
#include "Launcher/ScoreStore.h"

#include <cstdint>
#include <string>

// How the game in play was started.
enum class PlayMode : int32_t { Mission = 1, SingleLevel = 2, Credits = 3 };

// What the launcher knows about the game in play when its result comes back.
struct ScoreContext {
    RecordId playerId{};
    RecordId playerAttemptId{};  // the player's current mission run
    PlayMode mode = PlayMode::Mission;
    RecordId levelId{};          // the level in play
    std::string missionPath;     // its mission database
    int64_t now = 0;             // seconds since 1970-01-01 UTC
};

struct ScoreAppendResult {
    StoreStatus status = StoreStatus::Ok;
    ScoreRecord record;            // as written (or as it would have been)
    bool thresholdsFound = false;  // false: the level was not in its database, so no awards
};

// The record of a won level. Awards need a score above the threshold: equal earns
// nothing. Without thresholds no award is given. A mission level carries the player's
// mission run; every other mode the single-level mark, which counts for no mission.
ScoreRecord MakeScoreRecord(const ScoreContext& context, const SessionResult& result, const RecordId& recordId,
                            const AwardThresholds* thresholds);

// The record AppendScoreRecord would append, made but not written: `status` Ok, or why
// it cannot be made (the log cannot be read for a new id, or no new id is left).
ScoreAppendResult MakeNextScoreRecord(const ScoreContext& context, const SessionResult& result, GuidSource& guids,
                                      const ScoreStore& store = ScoreStore());

// Logs a won level in the score log: a new record id (one the log does not hold yet),
// the level's thresholds from its mission database, appended to `store`. A failure is
// returned for the caller to show; nothing is written then.
ScoreAppendResult AppendScoreRecord(const ScoreContext& context, const SessionResult& result, GuidSource& guids,
                                    const ScoreStore& store = ScoreStore());
