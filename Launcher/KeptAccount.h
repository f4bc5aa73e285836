#pragma once
#include "Launcher/PlayerRecord.h"
#include "Launcher/RecordFile.h"

#include <cstddef>
#include <optional>
#include <string>

class PlayerRoster;
class WriteGate;

// An online account the high-score service made for a player while another launcher
// held Data\Profiles, whose id could therefore not be written then. Nothing may be
// written there without the folder's lock, so the id waits here, in this launcher's
// memory, until it next holds the folder: then it goes into the player's record before
// anything else is done, and the next press sends the player's scores under it instead
// of making another account. At most one is kept: every later press holds the folder,
// and so stores it, before it can register anyone.
class KeptAccount final {
public:
    // What a hold made of the kept account. Whatever it was, nothing is kept afterwards.
    enum class Outcome {
        Stored,             // in the player's record
        NotWritten,         // U.dbf refused the write (the status says why)
        AlreadyRegistered,  // the player has an account by now (another launcher's): it stays
        PlayerGone,         // the file holds no such player at its place any more
    };
    struct Result {
        Outcome outcome = Outcome::Stored;
        StoreStatus status = StoreStatus::Ok;  // of the write, for NotWritten
        std::string name;                      // the player's, as U.dbf holds it
        std::string webId;
    };

    // The account made for `player`, who stood at `slot` of the table.
    void Keep(size_t slot, const PlayerRecord& player, const std::string& webId);
    bool Empty() const { return !m_account; }
    // While one is kept:
    const std::string& Name() const { return m_account->name; }
    const std::string& WebId() const { return m_account->webId; }
    // Holding the folder, the table just read again: writes the kept id into the player's
    // record, unless the record has an account of its own by now. Nothing while nothing
    // is kept. A write the hold refuses (`gate`) keeps it for the next hold.
    std::optional<Result> Store(PlayerRoster& roster, WriteGate& gate);

private:
    struct Account {
        size_t slot = 0;
        RecordId playerId{};
        std::string name;
        std::string webId;
    };
    std::optional<Account> m_account;
};
