// The mission database (.ldb): the bytes as Data\Levels\Fuzz.ldb, listed among the
// missions and loaded; its level list, every level by number and by id, and each
// level's time as the launcher shows them; and the hand-over request the launcher
// would write to play each level.
#include "Handover/SessionRequest.h"
#include "Launcher/MissionDatabase.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"

#include <algorithm>

void FuzzMissionDatabase(std::span<const uint8_t> bytes)
{
    FuzzFolder::Put("Data/Levels/Fuzz.ldb", bytes);
    const std::vector<std::string> missions = MissionDatabase::ListMissions();
    RequireFuzz(std::find(missions.begin(), missions.end(), "Fuzz") != missions.end(), "a mission is not listed");
    MissionDatabase mission;
    MissionDatabase::Load(MissionDatabase::PathOf("Fuzz"), mission);
    RequireFuzz(mission.LevelListEntries().size() == mission.LevelCount(), "the level list and count differ");
    for (size_t n = 0; n < mission.LevelCount(); ++n) {
        const LevelDbRecord* level = mission.Level(n);
        RequireFuzz(level && level->IsLevel(), "a listed level is missing");
        RequireFuzz(mission.FindById(level->levelId) != nullptr, "a level's id is not found");
        FormatLevelTime(level->levelTimeSec);
        SessionRequest request;
        request.sessionFile = level->playFile;
        request.bronzeScore = level->thresholds.bronze;
        request.greenScore = level->thresholds.green;
        if (const auto encoded = request.Encode())
            RequireFuzz(SessionRequest::Parse(*encoded).sessionFile == level->playFile, "a level to play is lost");
    }
    RequireFuzz(mission.Level(mission.LevelCount()) == nullptr, "a level past the list");
}
