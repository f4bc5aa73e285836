#pragma once
#include "Launcher/GuidSource.h"
#include "Launcher/RecordFile.h"
#include "Launcher/ScoreRecord.h"

#include <optional>
#include <string>
#include <vector>

// The score log Data\Profiles\UL.dbf: one record per won level, appended, never
// removed; only its uploaded flag ever changes.
class ScoreStore final {
public:
    static constexpr const char* kFile = "Data\\Profiles\\UL.dbf";

    explicit ScoreStore(std::string gamePath = kFile);

    // Every whole record. Truncated still fills `scores` with the whole ones. `flaws`,
    // when given, gets the records of the same read that cannot be right (see
    // ScoreRecord::Flaw), one line each for a box; they stay loaded.
    StoreStatus Load(std::vector<ScoreRecord>& scores, std::string* flaws = nullptr) const;
    StoreStatus Append(const ScoreRecord& score, size_t* index = nullptr) const;
    StoreStatus MarkUploaded(size_t index) const;

    // A ShortId no record in the log has; nothing when the log cannot be read.
    std::optional<RecordId> NewRecordId(GuidSource& source) const;

    // The level may be played on its own once the player has won it in a mission.
    static bool UnlocksSingleLevel(const std::vector<ScoreRecord>& scores, const RecordId& playerId,
                                   const RecordId& levelId);

    const std::string& Path() const { return m_file.Path(); }

private:
    RecordFile m_file;
};
