// The launcher's score log UL.dbf: the bytes as Data\Profiles\UL.dbf, loaded as the
// launcher loads it at its start, with the records that cannot be right, and its damage
// reported as the start-up box reports it, which keeps a copy of the file first: the
// damage is told exactly when the bytes end in part of a record or hold a record no
// launcher writes, and the copy is the input. Then each record asked whether it unlocks
// its level; a new record id is drawn, the first record marked uploaded (which must read
// back), and a new record appended.
#include "Launcher/ScoreStore.h"
#include "Launcher/SoleWriter.h"
#include "Platform/GameFile.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzRecords.h"

#include <algorithm>
#include <string>

namespace scores_fuzz {

// Whether these bytes are damaged as the launcher sees a record file: cut short, or a
// whole record that `flaw` finds wrong.
bool Damaged(std::span<const uint8_t> bytes, size_t recordSize, RecordFlaw flaw)
{
    if (bytes.size() % recordSize != 0)
        return true;
    for (size_t at = 0; at < bytes.size(); at += recordSize)
        if (flaw(bytes.subspan(at, recordSize)))
            return true;
    return false;
}

void RequireDamageTold(const ScoreStore& store, std::span<const uint8_t> bytes)
{
    std::vector<ScoreRecord> scores;
    std::string flaws;
    const StoreStatus status = store.Load(scores, &flaws);
    RequireFuzz(scores.size() == bytes.size() / ScoreRecord::kSize, "a whole record is not loaded");
    const std::string report = ReportDamage(RecordFile(store.Path(), ScoreRecord::kSize), status, SoleWriter(), flaws);
    const bool damaged = Damaged(bytes, ScoreRecord::kSize, &ScoreRecord::Flaw);
    RequireFuzz(report.empty() != damaged, damaged ? "damage not told" : "a sound log told as damaged");
    if (!damaged)
        return;
    const std::string copy = store.Path() + ".damaged-1";
    RequireFuzz(report.ends_with("\nThe file as it is now is kept as " + copy + "."), "no copy of a damaged log named");
    std::vector<uint8_t> kept;
    RequireFuzz(ReadGameFile(copy, kept) && std::equal(kept.begin(), kept.end(), bytes.begin(), bytes.end()),
                "the copy of a damaged log is not the log");
}

}  // namespace scores_fuzz

void FuzzScores(std::span<const uint8_t> bytes)
{
    FuzzFolder::RemoveDamagedCopies("Data/Profiles/UL.dbf");
    FuzzFolder::Put("Data/Profiles/UL.dbf", bytes);
    const ScoreStore store;
    scores_fuzz::RequireDamageTold(store, bytes);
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
