#pragma once
#include <string>
#include <vector>

// Starts a program apart from the caller, in a folder of its own, the way the shell's
// "open" verb starts a batch file with a hidden window: the caller neither waits for
// it nor sees its output, and no child is left behind to reap (a short-lived shell
// starts it in the background and is itself waited for).
class BackgroundCommand {
public:
    BackgroundCommand() = delete;

    // Runs the shell script at `gamePath` (the game's spelling, "Data\Config\High.sh")
    // with /bin/sh, its own folder as the working directory. False when the script is
    // not there or the shell cannot be started.
    static bool RunScript(const std::string& gamePath);
    // Runs `program` (searched on PATH) with `arguments`; false when it cannot be started.
    static bool Run(const std::string& program, const std::vector<std::string>& arguments = {});
    // True when `program` is found on PATH as an executable file.
    static bool IsOnPath(const std::string& program);
};
