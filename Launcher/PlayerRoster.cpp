/*
 * Holds the players in memory beside their file and decides which typed names may join them. A
 * slot doubles as the record's index in the file, so whatever reloads or extends the table has to
 * keep the file's order. Create checks the name, obtains an id, asks the gate, appends and then
 * rereads, returning at the first step that fails.
 */
#include "Launcher/PlayerRoster.h"

#include "Launcher/WriteGate.h"

#include "Base/AsciiCase.h"

#include <algorithm>

namespace {

// What the name edit shows before anything is typed: never a name.
constexpr std::string_view kNamePrompt = "<ENTER NAME HERE>";

bool IsStorableCharacter(char32_t c)
{
    // Leaves out 0x7F to 0x9F, which are control characters: U+00E9 is stored as the byte E9,
    // while U+20AC is refused.
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF);
}

}  // namespace

PlayerRoster::PlayerRoster(PlayerStore store) : m_store(std::move(store)) {}

StoreStatus PlayerRoster::Load()
{
    const StoreStatus status = m_store.Load(m_players, &m_loadFlaws);
    m_current = m_players.empty() ? std::nullopt : std::optional<size_t>(0);
    return status;
}

bool PlayerRoster::FollowFile()
{
    std::vector<PlayerRecord> players;
    const StoreStatus status = m_store.Load(players);
    // A truncated file is still taken if its whole records are no fewer than the table's.
    if (status == StoreStatus::Missing || status == StoreStatus::CannotOpen || players.size() < m_players.size() ||
        players == m_players)
        return false;
    m_players = std::move(players);
    // Only a table that was empty lacks a current player; otherwise the slot stands, as the new
    // table is no shorter.
    if (!m_current)
        m_current = 0;
    return true;
}

void PlayerRoster::SetCurrent(size_t slot)
{
    if (slot < m_players.size())
        m_current = slot;
}

void PlayerRoster::Update(size_t slot, const PlayerRecord& player)
{
    if (slot < m_players.size())
        m_players[slot] = player;
}

std::optional<size_t> PlayerRoster::SlotOfName(std::string_view name) const
{
    return PlayerStore::IndexOfName(m_players, name);
}

std::optional<std::string> PlayerRoster::NameFromTyped(std::u32string_view typed)
{
    std::string name;
    // Cut before the check, so an unstorable character in 32nd place or later is dropped and does
    // not refuse the name.
    for (char32_t c : typed.substr(0, PlayerRecord::kNameLength)) {
        if (!IsStorableCharacter(c))
            return std::nullopt;
        name.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    }
    return name;
}

NameProblem PlayerRoster::CheckName(std::u32string_view typed) const
{
    const std::optional<std::string> name = NameFromTyped(typed);
    // The prompt is compared without regard to case, whereas names in use are compared exactly.
    if (typed.empty() || (name && EqualsIgnoreCase(*name, kNamePrompt)))
        return NameProblem::Empty;
    if (!name)
        return NameProblem::BadCharacter;
    if (SlotOfName(*name))
        return NameProblem::InUse;
    return NameProblem::None;
}

PlayerCreation PlayerRoster::Create(std::u32string_view typed, GuidSource& guids, WriteGate& gate)
{
    PlayerCreation result;
    result.problem = CheckName(typed);
    if (result.problem != NameProblem::None)
        return result;
    const std::optional<RecordId> id = m_store.NewPlayerId(guids);
    if (!id) {
        result.status = StoreStatus::NoFreeId;
        return result;
    }
    PlayerRecord player;
    player.playerId = *id;
    // CheckName has already returned for text that gives no name, so there is a value here.
    player.name = *NameFromTyped(typed);
    size_t index = 0;
    if (!gate.MayWrite()) {
        result.status = StoreStatus::HoldLost;
        return result;
    }
    result.status = m_store.Append(player, &index);
    if (result.status != StoreStatus::Ok)
        return result;
    // The table mirrors the file: read it again, so slot i stays record i even if the
    // file held records the table had not seen.
    std::vector<PlayerRecord> reread;
    if (m_store.Load(reread) == StoreStatus::Ok && PlayerStore::IndexOfId(reread, *id) == index) {
        m_players = std::move(reread);
    } else {
        // The smaller of the two only shortens the table and never pads it with blank players; the
        // index is then taken from where the player landed.
        m_players.resize(std::min(index, m_players.size()));
        m_players.push_back(player);
        index = m_players.size() - 1;
    }
    m_current = index;
    result.slot = index;
    return result;
}

StoreStatus PlayerRoster::SetWebId(size_t slot, const std::string& webId, WriteGate& gate)
{
    if (slot >= m_players.size())
        return StoreStatus::NoSuchRecord;
    if (!gate.MayWrite())
        return StoreStatus::HoldLost;
    m_players[slot].webId = webId;
    // The slot serves as the record index, and only the account's bytes of the record are written.
    return m_store.WriteField(slot, PlayerRecord::Field::WebId, m_players[slot]);
}
