// The launcher's score log UL.dbf: the bytes as Data\Profiles\UL.dbf, loaded; each
// record asked whether it unlocks its level; a new record id is drawn, the first record
// marked uploaded (which must read back), and a new record appended.
#include "Launcher/ScoreStore.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzRecords.h"

void FuzzScores(std::span<const uint8_t> bytes)
{
    FuzzFolder::RemoveDamagedCopies("Data/Profiles/UL.dbf");
    FuzzFolder::Put("Data/Profiles/UL.dbf", bytes);
    const ScoreStore store;
    std::vector<ScoreRecord> scores;
    store.Load(scores);
    for (size_t i = 0; i < scores.size() && i < 8; ++i)
        ScoreStore::UnlocksSingleLevel(scores, scores[i].playerId, scores[i].levelId);
    ScriptedGuids guids = FuzzGuids();
    store.NewRecordId(guids);
    if (!scores.empty() && store.MarkUploaded(0) == StoreStatus::Ok) {
        std::vector<ScoreRecord> again;
        store.Load(again);
        RequireFuzz(again.front().uploaded == 1, "a record marked uploaded is not");
    }
    ScoreRecord fresh;
    fresh.recordId = RecordIdFromText("FUZZ0001");
    fresh.attemptId = kSingleLevelAttemptId;
    fresh.levelScore = 1234;
    RequireAppendKeeps(store, fresh);
}
