// A test program that has run its tests ends, and the X server it started for its GL
// window ends with it; one that is killed leaves no server behind either. Tried on the
// engine's test program with one GL test, in a process group of its own, so whatever it
// started is found by its group after it is gone.
#include "BuildPaths.h"
#include "support/ChildProcess.h"
#include "support/WaitUntil.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kGlTest = "--gtest_filter=ModelRender.StaticModelDrawsItsTextureOnEveryOtherCall";

struct ProcessEntry {
    pid_t pid = 0;
    std::string name;
};

// The processes of a group that still run (a zombie has ended: it only waits for its
// parent to notice).
std::vector<ProcessEntry> LiveProcessesOfGroup(pid_t group)
{
    std::vector<ProcessEntry> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat))
            continue;  // ended while we looked
        // "pid (name) state ppid pgrp ...": the name may hold spaces and brackets.
        const size_t open = stat.find('(');
        const size_t close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        char state = 0;
        int parent = 0;
        int processGroup = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d %d", &state, &parent, &processGroup) != 3)
            continue;
        if (processGroup == group && state != 'Z' && state != 'X')
            found.push_back({static_cast<pid_t>(std::stoi(pid)), stat.substr(open + 1, close - open - 1)});
    }
    return found;
}

bool HasXServer(const std::vector<ProcessEntry>& processes)
{
    for (const ProcessEntry& process : processes)
        if (process.name == "Xvfb")
            return true;
    return false;
}

std::string Names(const std::vector<ProcessEntry>& processes)
{
    std::string names;
    for (const ProcessEntry& process : processes)
        names += process.name + " (" + std::to_string(process.pid) + ") ";
    return names;
}

// Starts the engine's test program on the GL test, leader of a new process group; its
// report goes nowhere, its complaints to our error output.
bool StartGlTest(ChildProcess& program, bool forever)
{
    return program.Fork([forever] {
        setpgid(0, 0);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0)
            dup2(devNull, STDOUT_FILENO);
        if (forever)
            execl(TORV_TESTS, TORV_TESTS, kGlTest, "--gtest_repeat=-1", static_cast<char*>(nullptr));
        else
            execl(TORV_TESTS, TORV_TESTS, kGlTest, static_cast<char*>(nullptr));
        return 127;
    });
}

}  // namespace

TEST(TestProgramExit, EndsWithItsXServerOnceItsTestsAreDone)
{
    ChildProcess program;
    ASSERT_TRUE(StartGlTest(program, false));
    // Start-up, the server and one test take seconds; a program still there after two
    // minutes hangs.
    const std::optional<int> status = program.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status.has_value()) << "the test program did not end after its test";
    EXPECT_EQ(*status, 0);
    std::vector<ProcessEntry> left;
    EXPECT_TRUE(WaitUntil([&] { return (left = LiveProcessesOfGroup(program.Pid())).empty(); },
                          HangBound::OneWait()))
        << "still running: " << Names(left);
}

TEST(TestProgramExit, KilledLeavesNoXServerBehind)
{
    ChildProcess program;
    ASSERT_TRUE(StartGlTest(program, true));
    ASSERT_TRUE(WaitUntil([&] { return HasXServer(LiveProcessesOfGroup(program.Pid())); }, HangBound::OneWait()))
        << "the test program started no X server";
    program.Signal(SIGKILL);
    ASSERT_TRUE(program.WaitExit(HangBound::OneWaitMs()).has_value());
    std::vector<ProcessEntry> left;
    EXPECT_TRUE(WaitUntil([&] { return (left = LiveProcessesOfGroup(program.Pid())).empty(); },
                          HangBound::OneWait()))
        << "still running: " << Names(left);
}
