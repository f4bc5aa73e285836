// The demo mission meets the player with every level class the game builds: each type
// id of the class table is placed by at least one level the mission or its tutorial
// twin plays (the files their records name, as installed), or by the death scene that
// every level session loads beside its level. The ambient sound is the one exception:
// the game flow makes it for a level's music, and no level file holds its record.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "Glowmarsh/level/DemoMissionFiles.h"
#include "Glowmarsh/level/LevelClassRegistry.h"
#include "Glowmarsh/level/LevelFileReader.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/LevelClassTable.h"

namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(GLOWMARSH_INSTALL_DIR) / "Data/Levels";

// The file a session of that name loads: the mission-complete screen falls back to the
// demo's medal screen when the installation has none of its own, as the game does.
fs::path LoadedFile(const std::string& played)
{
    if (played == "MissComp.map" && !fs::exists(kLevels / played))
        return kLevels / "MissCompDemo.map";
    return kLevels / played;
}

// The type ids of a level file's records; the reader's word on anything else.
std::set<int32_t> PlacedTypes(const fs::path& file, std::string& fault)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<int32_t> types;
    LevelFileReader reader(bytes);
    LevelHeader header;
    if (bytes.empty() || !reader.ReadHeader(header)) {
        fault = "no level header";
        return types;
    }
    LevelRecord record;
    for (LevelFileReader::Result read; (read = reader.ReadRecord(record)) != LevelFileReader::Result::EndOfData;) {
        if (read != LevelFileReader::Result::Record) {
            fault = "a record cut short or of an unknown type at byte " + std::to_string(reader.Position());
            return types;
        }
        types.insert(record.typeId);
    }
    return types;
}

TEST(DemoMissionClasses, EveryLevelClassIsPlacedByALevelTheMissionPlays)
{
    RegisterLevelClasses();
    std::vector<std::string> played;
    for (const std::string& file : DemoMissionPlayFiles())
        if (file.ends_with(".map"))
            played.push_back(file);
    played.push_back("ZEPC_Dth_001.map");  // the death scene, loaded with every level
    ASSERT_GE(played.size(), 8u) << "the mission's levels";

    std::map<int32_t, std::string> placedBy;
    for (const std::string& file : played) {
        SCOPED_TRACE(file);
        const fs::path path = LoadedFile(file);
        ASSERT_TRUE(fs::exists(path)) << path;
        std::string fault;
        for (int32_t type : PlacedTypes(path, fault))
            placedBy.emplace(type, file);
        EXPECT_EQ(fault, "");
    }

    std::vector<std::string> unplaced;
    for (const LevelClass& row : LevelClassTable::All()) {
        if (!row.InLevelFiles()) {
            EXPECT_EQ(row.typeId, LevelTypeIds::kAmbientSound) << "only the ambient sound has no record";
            continue;
        }
        if (!placedBy.contains(row.typeId))
            unplaced.push_back(std::string(row.className) + " (" + std::to_string(row.typeId) + ")");
    }
    EXPECT_EQ(unplaced, std::vector<std::string>{}) << "classes no level of the mission places";
    EXPECT_FALSE(placedBy.contains(LevelTypeIds::kAmbientSound));
}

}  // namespace
