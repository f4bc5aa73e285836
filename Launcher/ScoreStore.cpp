/*
 * Keeps the score log as a file of fixed-size records, with the file work left to RecordFile and
 * the layout to ScoreRecord. A record's place in the list Load fills is also the index
 * MarkUploaded takes, so a caller must not sort or filter that list before using a place in it.
 */
#include "Launcher/ScoreStore.h"

#include "Launcher/ShortId.h"
#include "Base/ByteReader.h"

#include <algorithm>

ScoreStore::ScoreStore(std::string gamePath) : m_file(std::move(gamePath), ScoreRecord::kSize) {}

StoreStatus ScoreStore::Load(std::vector<ScoreRecord>& scores, std::string* flaws) const
{
    scores.clear();
    const RecordFileContents contents = m_file.Load();
    ByteReader in(contents.bytes);
    ScoreRecord score;
    // A tail shorter than a record makes Decode fail, which ends the loop before anything partial
    // is added.
    while (in.Remaining() > 0 && ScoreRecord::Decode(in, score))
        scores.push_back(score);
    if (flaws)
        *flaws = DescribeRecordFlaws(contents, Path(), "score", ScoreRecord::Flaw);
    return contents.status;
}

StoreStatus ScoreStore::Append(const ScoreRecord& score, size_t* index) const
{
    return m_file.Append(score.Encode(), index);
}

StoreStatus ScoreStore::MarkUploaded(size_t index) const
{
    const uint8_t uploaded = 1;
    return m_file.Patch(index, ScoreRecord::kUploadedOffset, std::span(&uploaded, 1));
}

std::optional<RecordId> ScoreStore::NewRecordId(GuidSource& source) const
{
    std::vector<ScoreRecord> scores;
    // Only a log that cannot be opened stops the search; a truncated one still gives the ids to
    // avoid.
    if (Load(scores) == StoreStatus::CannotOpen)
        return std::nullopt;
    return MakeShortId(source, [&scores](const RecordId& id) {
        return std::any_of(scores.begin(), scores.end(), [&id](const ScoreRecord& s) { return s.recordId == id; });
    });
}

bool ScoreStore::UnlocksSingleLevel(const std::vector<ScoreRecord>& scores, const RecordId& playerId,
                                    const RecordId& levelId)
{
    return std::any_of(scores.begin(), scores.end(), [&](const ScoreRecord& s) {
        return s.playerId == playerId && s.levelId == levelId && !s.IsSingleLevelPlay();
    });
}
