/*
 * Maps players onto a file of fixed-size records: reading decodes all of them, while changes go
 * out as an appended record or as a patch over part of one. No table is kept here, so each load
 * and each new id reads the file again, and callers hold the indexes they pass in.
 */
#include "Launcher/PlayerStore.h"

#include "Launcher/ShortId.h"
#include "Base/ByteReader.h"

#include <algorithm>

PlayerStore::PlayerStore(std::string gamePath) : m_file(std::move(gamePath), PlayerRecord::kSize) {}

StoreStatus PlayerStore::Load(std::vector<PlayerRecord>& players, std::string* flaws) const
{
    players.clear();
    const RecordFileContents contents = m_file.Load();
    // Sized once and decoded in place: a file of many thousands of players is neither
    // copied record by record nor moved as the table grows.
    players.resize(contents.Count());
    ByteReader in(contents.bytes);
    size_t decoded = 0;
    // Stops at the first record that does not decode; the resize below then drops it and the blank
    // ones after it.
    while (decoded < players.size() && PlayerRecord::Decode(in, players[decoded]))
        ++decoded;
    players.resize(decoded);
    // Judged from the bytes already read, so the text and the players describe the same state of
    // the file.
    if (flaws)
        *flaws = DescribeRecordFlaws(contents, Path(), "player", PlayerRecord::Flaw);
    return contents.status;
}

std::string PlayerStore::DescribeFlaws(size_t limit) const
{
    return DescribeRecordFlaws(m_file.Load(), Path(), "player", PlayerRecord::Flaw, limit);
}

StoreStatus PlayerStore::Append(const PlayerRecord& player, size_t* index) const
{
    return m_file.Append(player.Encode(), index);
}

StoreStatus PlayerStore::WriteField(size_t index, PlayerRecord::Field field, const PlayerRecord& values) const
{
    const PlayerRecord::FieldPlace place = PlayerRecord::Place(field);
    // The whole record is encoded, then cut to the field: for WebId, 32 bytes from offset 189.
    const std::vector<uint8_t> bytes = values.Encode();
    return m_file.Patch(index, place.offset, std::span(bytes).subspan(place.offset, place.size));
}

StoreStatus PlayerStore::WriteFields(size_t index, PlayerRecord::Field first, PlayerRecord::Field last,
                                     const PlayerRecord& values) const
{
    const PlayerRecord::FieldPlace from = PlayerRecord::Place(first);
    const PlayerRecord::FieldPlace to = PlayerRecord::Place(last);
    // A range given backwards is refused here, as the unsigned length below could wrap round.
    if (to.offset < from.offset)
        return StoreStatus::NoSuchRecord;
    const std::vector<uint8_t> bytes = values.Encode();
    // From CurrentLevelId to MissionScore this is 185 + 4 - 48 = 141 bytes from offset 48, the
    // path and the reserved byte included.
    return m_file.Patch(index, from.offset, std::span(bytes).subspan(from.offset, to.offset + to.size - from.offset));
}

std::optional<RecordId> PlayerStore::NewPlayerId(GuidSource& source) const
{
    std::vector<PlayerRecord> players;
    const StoreStatus status = Load(players);
    // Without the existing ids a clash could not be ruled out; a missing file just gives an empty
    // list to check against.
    if (status == StoreStatus::CannotOpen)
        return std::nullopt;
    return MakeShortId(source, [&players](const RecordId& id) { return IndexOfId(players, id).has_value(); });
}

std::optional<size_t> PlayerStore::IndexOfId(const std::vector<PlayerRecord>& players, const RecordId& id)
{
    const auto found = std::find_if(players.begin(), players.end(), [&id](const PlayerRecord& p) { return p.playerId == id; });
    return found == players.end() ? std::nullopt : std::optional<size_t>(found - players.begin());
}

std::optional<size_t> PlayerStore::IndexOfName(const std::vector<PlayerRecord>& players, std::string_view name)
{
    const auto found = std::find_if(players.begin(), players.end(), [name](const PlayerRecord& p) { return p.name == name; });
    return found == players.end() ? std::nullopt : std::optional<size_t>(found - players.begin());
}
