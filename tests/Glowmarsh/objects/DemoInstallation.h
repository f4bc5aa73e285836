#pragma once
// The demo content the build lays out, for the tests that play a demo level's objects in
// process: the installation folder as the working directory, as the game runs there, and
// a demo level's text as the level tool reads it.
#include "BuildPaths.h"
#include "Platform/PathResolver.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The build's installation folder (every model, movie and sound the demo levels load)
// is the working directory while the object lives. The path resolver forgets what it
// found on the way in and on the way out, so no test finds files through another's.
class InDemoInstallation {
public:
    InDemoInstallation() : m_previous(std::filesystem::current_path()) { Enter(GLOWMARSH_INSTALL_DIR); }
    ~InDemoInstallation() { Enter(m_previous); }
    InDemoInstallation(const InDemoInstallation&) = delete;
    InDemoInstallation& operator=(const InDemoInstallation&) = delete;

private:
    static void Enter(const std::filesystem::path& folder)
    {
        std::filesystem::current_path(folder);
        PathResolver::ForgetCache();
    }

    std::filesystem::path m_previous;
};

// The text of a demo level as written under data/levels ("Level04" -> Level04.txt).
inline std::string DemoLevelText(const std::string& level)
{
    std::ifstream in(std::filesystem::path(GLOWMARSH_SOURCE_DIR) / "data/levels" / (level + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
