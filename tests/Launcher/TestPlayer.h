#pragma once
// A player as the store and the pages' tests write one: an id and a name, nothing played.
#include "Launcher/PlayerRecord.h"
#include "Launcher/RecordId.h"

inline PlayerRecord Player(const char* id, const char* name)
{
    PlayerRecord p;
    p.playerId = RecordIdFromText(id);
    p.name = name;
    return p;
}
