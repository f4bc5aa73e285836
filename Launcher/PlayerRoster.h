#pragma once
#include "Launcher/GuidSource.h"
#include "Launcher/PlayerRecord.h"
#include "Launcher/PlayerStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class WriteGate;

// Why a typed name does not become a player.
enum class NameProblem {
    None,
    Empty,         // nothing typed, or the edit's own prompt "<ENTER NAME HERE>"
    BadCharacter,  // a character U.dbf cannot hold (it stores one byte per character)
    InUse,         // a player of exactly that name exists (letter case counts)
};

// The outcome of creating a player.
struct PlayerCreation {
    NameProblem problem = NameProblem::None;
    StoreStatus status = StoreStatus::Ok;  // of U.dbf, when the name was fine
    size_t slot = 0;                       // the new player's slot, when created

    bool Created() const { return problem == NameProblem::None && status == StoreStatus::Ok; }
};

// The launcher's table of players: slot i holds record i of Data\Profiles\U.dbf, in
// step with the file as the launcher writes it. Any number of players; the current
// player is one slot of it, or none while the table is empty.
class PlayerRoster final {
public:
    explicit PlayerRoster(PlayerStore store = PlayerStore());

    // Reads U.dbf afresh. Missing: no players. Truncated: the whole records are kept
    // (the piece left by a write cut short holds no player). CannotOpen: no players.
    StoreStatus Load();
    // What that read found wrong with records (PlayerStore::DescribeFlaws), told once the
    // window shows without reading the file again. Empty when every record is sound.
    const std::string& LoadFlaws() const { return m_loadFlaws; }
    // Reads U.dbf again: another launcher may have added players or recorded for them
    // since the table was read. The current player stays current. A file that cannot be
    // read, or holds fewer players than the table (players are never removed: it was cut
    // short), leaves the table as it was, so a game in play is still recorded for its
    // player. True when the table changed.
    bool FollowFile();

    const std::vector<PlayerRecord>& Players() const { return m_players; }
    size_t Count() const { return m_players.size(); }
    const PlayerRecord* Slot(size_t slot) const { return slot < m_players.size() ? &m_players[slot] : nullptr; }
    const PlayerRecord* CurrentPlayer() const { return m_current ? Slot(*m_current) : nullptr; }
    std::optional<size_t> Current() const { return m_current; }
    // A slot past the table leaves the current player as it was.
    void SetCurrent(size_t slot);
    // Puts `player` in the slot, keeping the table in step with what the caller has
    // written to U.dbf. A slot past the table changes nothing.
    void Update(size_t slot, const PlayerRecord& player);
    // The first slot of exactly that name (letter case counts).
    std::optional<size_t> SlotOfName(std::string_view name) const;

    // The name as U.dbf stores it from what the player typed (Unicode code points):
    // at most 31 characters, one byte each (Latin-1). Nothing when a character cannot
    // be stored: a control character or one beyond Latin-1.
    static std::optional<std::string> NameFromTyped(std::u32string_view typed);
    // Whether `typed` may become a new player's name.
    NameProblem CheckName(std::u32string_view typed) const;
    // Appends the player to U.dbf with a new id, then makes it the current player. On
    // any problem nothing is written and the table stays as it was. `gate` is asked right
    // before the write, after the file has been read for the new id (HoldLost on a no).
    PlayerCreation Create(std::u32string_view typed, GuidSource& guids, WriteGate& gate);

    // Gives the player of `slot` its online account and writes it into U.dbf, `gate` asked
    // first (HoldLost on a no, the table unchanged). The table keeps it even when the file
    // cannot be written (the status says so).
    StoreStatus SetWebId(size_t slot, const std::string& webId, WriteGate& gate);

    const PlayerStore& Store() const { return m_store; }

private:
    PlayerStore m_store;
    std::vector<PlayerRecord> m_players;
    std::optional<size_t> m_current;
    std::string m_loadFlaws;
};
