// The level result score.tmp: the bytes as Data\Profiles\score.tmp, read as the launcher
// polls for it (whole or not at all, like the bytes parsed from memory), and a result
// recorded in a score log as the launcher records a won level, its awards looked up in
// the mission database Data\Levels\Fuzz.ldb when there is one. A result the game could write must read back as itself.
#include "Handover/SessionResult.h"
#include "Launcher/ScoreRecorder.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzRecords.h"

namespace {

bool Same(const SessionResult& a, const SessionResult& b)
{
    return a.levelScore == b.levelScore && a.timeLimitMs == b.timeLimitMs && a.timeLeftMs == b.timeLeftMs
           && a.wumpetsSaved == b.wumpetsSaved;
}

}  // namespace

void FuzzSessionResult(std::span<const uint8_t> bytes)
{
    FuzzFolder::Put("Data/Profiles/score.tmp", bytes);
    SessionResult read;
    const SessionResult::ReadStatus status = SessionResult::Read(read);
    SessionResult parsed;
    const bool whole = SessionResult::Parse(bytes, parsed);
    RequireFuzz(whole == (status == SessionResult::ReadStatus::Ok) && (!whole || Same(read, parsed)),
                "the file and memory read apart");
    if (!whole)
        return;
    SessionResult again;
    RequireFuzz(SessionResult::Parse(read.Encode(), again) && Same(again, read), "a result does not read back");

    FuzzFolder::Remove("Data/Profiles/FuzzUL.dbf");
    ScoreContext context;
    context.playerId = RecordIdFromText("PLAYER01");
    context.levelId = RecordIdFromText("LEVEL001");
    context.missionPath = "Data\\Levels\\Fuzz.ldb";
    ScriptedGuids guids = FuzzGuids();
    const ScoreStore log("Data\\Profiles\\FuzzUL.dbf");
    const ScoreAppendResult appended = AppendScoreRecord(context, read, guids, log);
    std::vector<ScoreRecord> scores;
    log.Load(scores);
    RequireFuzz(appended.status != StoreStatus::Ok
                    || (scores.size() == 1 && scores.front().Encode() == appended.record.Encode()),
                "a recorded result does not read back");
}
