#pragma once
// A player as the store and the pages' tests write one: an id and a name, nothing played.
#include "Launcher/PlayerRecord.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/RecordId.h"

#include <string>
#include <vector>

inline PlayerRecord Player(const char* id, const char* name)
{
    PlayerRecord p;
    p.playerId = RecordIdFromText(id);
    p.name = name;
    return p;
}

// The names of the players U.dbf holds, in its order.
inline std::vector<std::string> PlayerNamesOnDisk()
{
    std::vector<PlayerRecord> players;
    PlayerStore().Load(players);
    std::vector<std::string> names;
    for (const PlayerRecord& player : players)
        names.push_back(player.name);
    return names;
}
