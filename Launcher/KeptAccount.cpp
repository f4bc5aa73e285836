#include "Launcher/KeptAccount.h"

#include "Launcher/PlayerRoster.h"
#include "Launcher/WriteGate.h"

void KeptAccount::Keep(size_t slot, const PlayerRecord& player, const std::string& webId)
{
    m_account = Account{slot, player.playerId, player.name, webId};
}

std::optional<KeptAccount::Result> KeptAccount::Store(PlayerRoster& roster, WriteGate& gate)
{
    if (!m_account)
        return std::nullopt;
    const Account account = *m_account;
    Result result{Outcome::Stored, StoreStatus::Ok, account.name, account.webId};
    // Players are never removed: the slot holds the player still, unless the file was
    // replaced meanwhile.
    const PlayerRecord* player = roster.Slot(account.slot);
    if (!player || player->playerId != account.playerId)
        result.outcome = Outcome::PlayerGone;
    else if (!player->webId.empty())
        // Two accounts for one player: the one the files already know, and perhaps sent
        // scores under, is the one kept.
        result.outcome = player->webId == account.webId ? Outcome::Stored : Outcome::AlreadyRegistered;
    else if ((result.status = roster.SetWebId(account.slot, account.webId, gate)) == StoreStatus::HoldLost)
        return std::nullopt;  // kept for the next hold, which another launcher's writes precede
    else if (result.status != StoreStatus::Ok)
        result.outcome = Outcome::NotWritten;
    m_account.reset();
    return result;
}
