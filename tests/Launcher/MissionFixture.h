#pragma once
#include "support/InstallationFolder.h"
#include "tools/missiondb/MissionText.h"

#include <gtest/gtest.h>

// A mission in the order a careless database might have it: a story first, the
// mission-complete screen before the second level, the credits among the levels.
inline constexpr const char* kMixedMission = R"(# demo mission
[record]
id = STORY1
title = The Marsh Awakens
file = Mission1\Intro.bml

[record]
id = LEVEL1
title = Into the Marsh
difficulty = 1
time = 754
file = Mission1\Level01.map
description = Free three Wumpets.
awards = 100 200 300 400

[record]
id = MCOMP
title = Mission Complete
file = MissComp.map
awards = 1 2 3 4

[record]
id = LEVEL2
title = Sunken Paths
difficulty = 2
time = 600
file = Mission1\Level02.map
description = Mind the rolling rocks.\nThen jump.
awards = 500 600 700 800

[record]
id = CREDITS
title = Credits
file = Credits.map

[record]
id = LEVEL3
title = The Deep Cavern
difficulty = 3
time = 0
file = Mission1\Level03.map
description = The last one.
awards = 900 0 1100 1200

[record]
id = LAST
title = Last Word
file = Mission1\Outro.bml
awards = -5 -5 -5 -5
)";

// Builds `text` with the mission tool into Data/Levels/<title>.ldb.
inline void MakeMission(const InstallationFolder& install, const std::string& title, const char* text)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildMissionDatabase(text, bytes, error)) << error;
    install.Write("Data/Levels/" + title + ".ldb", bytes);
}
