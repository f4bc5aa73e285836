#include "Launcher/ProgressFiles.h"

#include "Launcher/LauncherTexts.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/SessionHost.h"

#include <optional>
#include <string>
#include <vector>

ProgressFiles::ProgressFiles(const PlayerRoster& roster, SessionHost& host) : m_roster(roster), m_host(host) {}

bool ProgressFiles::Unreadable(StoreStatus status)
{
    return status == StoreStatus::Missing || status == StoreStatus::CannotOpen;
}

bool ProgressFiles::LoadMission(const std::string& path, MissionDatabase& database) const
{
    // A database that cannot be read plays nothing: the level of an earlier start, or
    // a guess, would be played in its place.
    if (Unreadable(MissionDatabase::Load(path, database)) || database.Records().empty()) {
        // One refused as damaged says what is wrong with it, as the pages do.
        m_host.ShowError(database.Damage().empty()
                             ? std::string(launcher_texts::kNoLevelDatabase)
                             : std::string(launcher_texts::kDamagedMission) + "\n" + database.Damage());
        return false;
    }
    return true;
}

StoreStatus ProgressFiles::WriteProgress(const PlayerRecord& player) const
{
    const PlayerStore& store = m_roster.Store();
    std::vector<PlayerRecord> onDisk;
    const StoreStatus read = store.Load(onDisk);
    if (Unreadable(read))
        return read;
    const std::optional<size_t> index = PlayerStore::IndexOfId(onDisk, player.playerId);
    if (!index)
        return StoreStatus::Ok;  // a player no longer in the file keeps the progress in the table
    // The level, mission and score lie side by side: one write, all or none.
    return store.WriteFields(*index, PlayerRecord::Field::CurrentLevelId, PlayerRecord::Field::MissionScore, player);
}
