#pragma once
// The real Launcher program of the build's installation, started by a test in an
// installation folder of its own on the test's X display.
#include "BuildPaths.h"
#include "support/ChildProcess.h"
#include "support/SanitizerOptions.h"

#include <filesystem>
#include <string>

inline const std::string kLauncherProgram = std::string(GLOWMARSH_INSTALL_DIR) + "/Launcher";

// Starts the launcher in `installation`, its window on `display` and its single-instance
// lock in `runtimeFolder` (which its games inherit), boxes answered "no" by the test
// environment, every box printed on its stderr, which goes to `log`. No leak report: the
// X libraries below Qt keep a few bytes to the end, and the launcher's own code is
// leak-checked in-process.
inline bool StartLauncherProgram(ChildProcess& launcher, const std::filesystem::path& installation,
                                 const std::string& display, const std::filesystem::path& runtimeFolder,
                                 const std::filesystem::path& log)
{
    std::filesystem::create_directories(runtimeFolder);
    return launcher.Start(kLauncherProgram, installation.string(),
                          {{"XDG_RUNTIME_DIR", runtimeFolder.string()},
                           {"DISPLAY", display},
                           {"QT_QPA_PLATFORM", "xcb"},
                           {"TORV_BOX_ANSWER", "no"},
                           {"ASAN_OPTIONS", AsanOptionsWithoutLeakReport()}},
                          log.string());
}
