// The demo mission as the mission tool builds it from data/missions: the launcher takes
// a new player from the story through every demo level of data/levels, in order, to
// the mission-complete screen.
#include "BuildPaths.h"
#include "Launcher/MissionDatabase.h"
#include "MissionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "Level01.map", "Level02.map", ...: one per level text the demo data compiles.
std::vector<std::string> DemoLevelFiles()
{
    const std::regex levelText("Level[0-9]+\\.txt");
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(GLOWMARSH_SOURCE_DIR "/data/levels")) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, levelText))
            files.push_back(name.substr(0, name.size() - 4) + ".map");
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string MissionText()
{
    std::ifstream in(GLOWMARSH_SOURCE_DIR "/data/missions/Stagecraze.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DemoMission, TakesThePlayerThroughEveryDemoLevelInOrder)
{
    const InstallationFolder install;
    MakeMission(install, "Stagecraze - Full Version", MissionText().c_str());
    if (HasFatalFailure())
        return;
    MissionDatabase mission;
    ASSERT_EQ(MissionDatabase::Load("Data\\Levels\\Stagecraze - Full Version.ldb", mission), StoreStatus::Ok);

    const std::vector<std::string> levels = DemoLevelFiles();
    ASSERT_GE(levels.size(), 3u);
    ASSERT_EQ(mission.LevelCount(), levels.size());
    for (size_t n = 0; n < levels.size(); ++n) {
        SCOPED_TRACE(levels[n]);
        const LevelDbRecord* level = mission.Level(n);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->playFile, levels[n]);
        EXPECT_FALSE(level->title.empty());
        EXPECT_FALSE(level->description.empty());
        EXPECT_GT(level->levelTimeSec, 0);
    }
    // The story opens the mission and the mission-complete screen closes it.
    const std::vector<LevelDbRecord>& records = mission.Records();
    EXPECT_EQ(records.front().playFile, "Story.bml");
    EXPECT_EQ(records.back().playFile, "MissComp.map");
}

}  // namespace
