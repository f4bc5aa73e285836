#pragma once
#include "Launcher/GuidSource.h"
#include "Launcher/PlayerRecord.h"
#include "Launcher/RecordFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player database Data\Profiles\U.dbf: players are appended, never removed, and
// changed one field at a time in place.
class PlayerStore final {
public:
    static constexpr const char* kFile = "Data\\Profiles\\U.dbf";

    explicit PlayerStore(std::string gamePath = kFile);

    // Every whole record. Truncated still fills `players` with the whole ones. `flaws`,
    // when given, gets what DescribeFlaws says of the same read.
    StoreStatus Load(std::vector<PlayerRecord>& players, std::string* flaws = nullptr) const;
    // The records that cannot be right (see PlayerRecord::Flaw), one line each for a
    // box ("Data\Profiles\U.dbf: player 3 cannot be right: the name is empty"), at
    // most `limit` lines and a count of the rest. Empty when every record is sound.
    std::string DescribeFlaws(size_t limit = kFlawLinesShown) const;
    StoreStatus Append(const PlayerRecord& player, size_t* index = nullptr) const;
    // Writes `field` of `values` over that field of record `index`; the rest stays.
    StoreStatus WriteField(size_t index, PlayerRecord::Field field, const PlayerRecord& values) const;
    // Writes the fields from `first` to `last` (and all between them) in one write, so a
    // failure leaves none of them changed.
    StoreStatus WriteFields(size_t index, PlayerRecord::Field first, PlayerRecord::Field last,
                            const PlayerRecord& values) const;

    // A ShortId no player in the file has. Nothing when the file cannot be read (a
    // missing file has no ids) or no id could be made.
    std::optional<RecordId> NewPlayerId(GuidSource& source) const;

    static std::optional<size_t> IndexOfId(const std::vector<PlayerRecord>& players, const RecordId& id);
    // The first player of exactly that name (case counts).
    static std::optional<size_t> IndexOfName(const std::vector<PlayerRecord>& players, std::string_view name);

    const std::string& Path() const { return m_file.Path(); }

private:
    RecordFile m_file;
};
