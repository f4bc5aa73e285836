#pragma once
// The files the demo mission's records play, read from the mission's text forms
// (data/missions: the mission, then the twin's own records), in record order, each
// once: the story, the levels, the tutorial, the mission-complete screen, the credits.
#include "BuildPaths.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// `text` without the white space around it.
inline std::string_view DemoMissionTrimmed(std::string_view text)
{
    constexpr std::string_view kSpaces = " \t\r\n\f\v";
    const size_t from = text.find_first_not_of(kSpaces);
    if (from == std::string_view::npos)
        return {};
    return text.substr(from, text.find_last_not_of(kSpaces) - from + 1);
}

// The file a "file = <name>" line of a mission text names; empty for any other line.
inline std::string DemoMissionFileOfLine(std::string_view line)
{
    line = DemoMissionTrimmed(line);
    if (!line.starts_with("file"))
        return {};
    line = DemoMissionTrimmed(line.substr(4));
    if (!line.starts_with('='))
        return {};
    return std::string(DemoMissionTrimmed(line.substr(1)));
}

inline std::vector<std::string> DemoMissionPlayFiles()
{
    std::vector<std::string> files;
    for (const char* text : {"Stagecraze.txt", "StagecrazeTutorial.txt"}) {
        std::ifstream in(std::string(GLOWMARSH_SOURCE_DIR "/data/missions/") + text);
        for (std::string line; std::getline(in, line);) {
            const std::string file = DemoMissionFileOfLine(line);
            if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end())
                files.push_back(file);
        }
    }
    return files;
}
