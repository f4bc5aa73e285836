// Programs started the way the launcher starts the game: by file name, no arguments,
// watched without waiting for them.
#include "Platform/ChildProgram.h"

#include "support/FileSizeSignal.h"
#include "support/TempFolder.h"
#include "support/HangBound.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string TextOf(const fs::path& file)
{
    // A file that cannot be opened gives an empty string, not an error, so a missing output shows
    // up as a failed comparison in the test.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ChildProgramTest : public testing::Test {
protected:
    // Puts the body under a shell line and returns the full path. The permissions are set after
    // the file is written, so a script can also be made with no right to run it.
    std::string Script(const std::string& name, const std::string& body, fs::perms perms = fs::perms::owner_all)
    {
        m_folder.Write(name, "#!/bin/sh\n" + body + "\n");
        fs::permissions(m_folder / name, perms);
        return (m_folder / name).string();
    }
    // Asks IsRunning over and over until it says no, or gives false once the bound is reached. The
    // tests read the exit status or signal only after this has returned true.
    static bool Ends(ChildProgram& program)
    {
        return WaitUntil([&] { return !program.IsRunning(); }, HangBound::OneWait());
    }

    TempFolder m_folder;
};

TEST_F(ChildProgramTest, AProgramRunsWithoutArgumentsAndIsSeenToEnd)
{
    const std::string out = (m_folder / "out.txt").string();
    // The script writes its argument count and its own file name, so "0 Game" proves that no
    // argument was passed. Status 3 cannot be mistaken for a plain success.
    const std::string program = Script("Game", "echo \"$# $(basename \"$0\")\" > '" + out + "'\nexit 3");
    ChildProgram child;
    EXPECT_FALSE(child.IsRunning());  // none started
    ASSERT_EQ(child.Start(program), std::nullopt);
    EXPECT_GT(child.Pid(), 0);
    ASSERT_TRUE(Ends(child));
    EXPECT_EQ(child.ExitStatus(), 3);
    EXPECT_EQ(TextOf(out), "0 Game\n");
    EXPECT_FALSE(child.IsRunning());  // asked again after it was reaped
}

TEST_F(ChildProgramTest, AKilledProgramEndsBySignal)
{
    ChildProgram child;
    // With exec the sleep takes over the shell's process, so the signal sent to Pid() hits the
    // sleep itself and leaves no child of the shell behind.
    ASSERT_EQ(child.Start(Script("Sleeper", "exec sleep 30")), std::nullopt);
    EXPECT_TRUE(child.IsRunning());
    ::kill(child.Pid(), SIGKILL);
    ASSERT_TRUE(Ends(child));
    // A program ended by a signal has no exit status of its own: -1 stands in for it, and the
    // signal is told apart.
    EXPECT_EQ(child.ExitStatus(), -1);
    EXPECT_EQ(child.EndingSignal(), SIGKILL);
}

// The game starts with SIGXFSZ at its default, though the launcher ignores it.
TEST_F(ChildProgramTest, AProgramStartsWithTheFileSizeSignalAtItsDefault)
{
    const fs::path report = m_folder / "signals.txt";
    const std::string program = Script("Game", ReportIgnoredSignals(report));
    ChildProgram child;
    {
        // An ignored signal stays ignored across exec, so the program would inherit this unless
        // the start resets it. The guard has to cover Start, but not the wait.
        const IgnoringFileSizeSignal asTheLauncherDoes;
        ASSERT_EQ(child.Start(program), std::nullopt);
    }
    ASSERT_TRUE(Ends(child));
    EXPECT_TRUE(FileSizeSignalAtDefault(report));
}

TEST_F(ChildProgramTest, WhatCannotBeStartedIsSaidBeforeAndAtTheStart)
{
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    fs::create_directories(m_folder / "Folder");
    const Case cases[] = {
        {"missing", (m_folder / "Nothing").string(), "No such file or directory"},
        {"not executable", Script("Plain", "exit 0", fs::perms::owner_read | fs::perms::owner_write),
         "Permission denied"},
        {"a folder", (m_folder / "Folder").string(), "not a program file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> problem = ChildProgram::StartProblem(c.path);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.reason), std::string::npos) << *problem;
        EXPECT_NE(problem->find(c.path), std::string::npos) << *problem;
        ChildProgram child;
        // The start must give the very same text as the check made beforehand, and leave nothing
        // running.
        EXPECT_EQ(child.Start(c.path), problem);
        EXPECT_FALSE(child.IsRunning());
    }
    // Executable, but nothing the system can run: the start itself says so.
    const std::string garbage = (m_folder / "Garbage").string();
    // The literal is split because \x7f followed directly by E would be read as one longer hex
    // number. The length 15 is that byte plus the 14 characters after it.
    m_folder.Write("Garbage", std::string("\x7f" "ELF not really", 15));
    fs::permissions(garbage, fs::perms::owner_all);
    EXPECT_EQ(ChildProgram::StartProblem(garbage), std::nullopt);
    ChildProgram child;
    const std::optional<std::string> failed = child.Start(garbage);
    ASSERT_TRUE(failed);
    EXPECT_NE(failed->find("Garbage"), std::string::npos);
    EXPECT_FALSE(child.IsRunning());
}

}  // namespace
