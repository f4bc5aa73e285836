#pragma once
// The files the demo mission's records play, read from the mission's text forms
// (data/missions: the mission, then the twin's own records), in record order, each
// once: the story, the levels, the tutorial, the mission-complete screen, the credits.
#include "BuildPaths.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

inline std::vector<std::string> DemoMissionPlayFiles()
{
    const std::regex fileLine(R"(\s*file\s*=\s*(\S.*\S)\s*)");
    std::vector<std::string> files;
    for (const char* text : {"Stagecraze.txt", "StagecrazeTutorial.txt"}) {
        std::ifstream in(std::string(GLOWMARSH_SOURCE_DIR "/data/missions/") + text);
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            if (std::regex_match(line, match, fileLine) &&
                std::find(files.begin(), files.end(), match[1].str()) == files.end())
                files.push_back(match[1]);
        }
    }
    return files;
}
