// The launcher's player file U.dbf: the bytes as Data\Profiles\U.dbf, loaded; each
// player is looked up by id and name and its mission database opened at its level; a
// new player id is drawn, every field of the first player is rewritten in place (and
// must read back), and a new player is appended.
#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayerStore.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzRecords.h"

#include <algorithm>

namespace {

constexpr PlayerRecord::Field kFields[] = {
    PlayerRecord::Field::PlayerId,   PlayerRecord::Field::Name,     PlayerRecord::Field::AttemptId,
    PlayerRecord::Field::CurrentLevelId, PlayerRecord::Field::MissionPath, PlayerRecord::Field::Reserved,
    PlayerRecord::Field::MissionScore,   PlayerRecord::Field::WebId,
};

void LookUp(const std::vector<PlayerRecord>& players)
{
    for (size_t i = 0; i < players.size() && i < 8; ++i) {
        const PlayerRecord& player = players[i];
        const auto byId = PlayerStore::IndexOfId(players, player.playerId);
        const auto byName = PlayerStore::IndexOfName(players, player.name);
        RequireFuzz(byId && *byId <= i, "a player's id is not found");
        RequireFuzz(byName && *byName <= i, "a player's name is not found");
        MissionDatabase mission;
        MissionDatabase::Load(player.missionPath, mission);
        mission.FindById(player.currentLevelId);
    }
}

// Each field of the last player written over the first one's.
void RewriteFields(const PlayerStore& store, const std::vector<PlayerRecord>& players)
{
    for (const PlayerRecord::Field field : kFields) {
        if (store.WriteField(0, field, players.back()) != StoreStatus::Ok)
            return;
        std::vector<PlayerRecord> again;
        store.Load(again);
        const PlayerRecord::FieldPlace place = PlayerRecord::Place(field);
        const std::vector<uint8_t> written = players.back().Encode();
        const std::vector<uint8_t> read = again.front().Encode();
        RequireFuzz(std::equal(written.begin() + place.offset, written.begin() + place.offset + place.size,
                               read.begin() + place.offset),
                    "a rewritten field does not read back");
    }
}

}  // namespace

void FuzzPlayers(std::span<const uint8_t> bytes)
{
    FuzzFolder::RemoveDamagedCopies("Data/Profiles/U.dbf");
    FuzzFolder::Put("Data/Profiles/U.dbf", bytes);
    const PlayerStore store;
    std::vector<PlayerRecord> players;
    store.Load(players);
    LookUp(players);
    ScriptedGuids guids = FuzzGuids();
    store.NewPlayerId(guids);
    if (!players.empty())
        RewriteFields(store, players);
    PlayerRecord fresh;
    fresh.playerId = RecordIdFromText("FUZZ0001");
    fresh.name = "Fuzz";
    fresh.missionPath = "Data\\Levels\\Fuzz.ldb";
    RequireAppendKeeps(store, fresh);
}
