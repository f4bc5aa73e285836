#include "Platform/BackgroundCommand.h"

#include "support/FileSizeSignal.h"
#include "support/ScopedCurrentDir.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A script in a folder of the installation, run by its game path: it runs in its own
// folder, the caller does not wait for it, and no child is left to reap. The script
// goes on only once the caller has come back (it waits for a file the test makes
// then): a caller that waited for the script would have let it give up first.
TEST(BackgroundCommand, AScriptRunsInItsOwnFolderWithoutTheCallerWaiting)
{
    TempFolder install;
    install.Write("Data/config/High.sh",
                  "for i in $(seq 200); do [ -e go ] && echo done > ran.txt && exit; sleep 0.1; done\n");
    const fs::path previous = fs::current_path();
    fs::current_path(install.Path());
    EXPECT_TRUE(BackgroundCommand::RunScript("Data\\Config\\High.sh"));
    install.Write("Data/config/go", "");
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(install / "Data/config/ran.txt"); }, HangBound::OneWait()))
        << "the caller waited for the script";
    EXPECT_FALSE(BackgroundCommand::RunScript("Data\\Config\\Medium.sh"));  // not there
    fs::current_path(previous);
}

TEST(BackgroundCommand, ProgramsAreFoundOnThePath)
{
    EXPECT_TRUE(BackgroundCommand::IsOnPath("sh"));
    EXPECT_FALSE(BackgroundCommand::IsOnPath("no-such-program-of-glowmarsh"));
    EXPECT_FALSE(BackgroundCommand::IsOnPath("/bin/sh"));  // a name, not a path
    TempFolder folder;
    EXPECT_TRUE(BackgroundCommand::Run("sh", {"-c", "echo > \"$0\"", (folder / "made").string()}));
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(folder / "made"); }, HangBound::OneWait()));
}

// A batch file or a tool the launcher starts has SIGXFSZ at its default, though the
// launcher ignores it.
TEST(BackgroundCommand, WhatItStartsHasTheFileSizeSignalAtItsDefault)
{
    TempFolder install;
    ScopedCurrentDir inside(install.Path());
    const fs::path report = install / "signals.txt";
    const std::string reporter = ReportIgnoredSignals(report);
    install.Write("Data/config/Report.sh", reporter + "\n");
    struct Case {
        const char* what;
        std::function<bool()> start;
    };
    const Case cases[] = {
        {"a script", [] { return BackgroundCommand::RunScript("Data\\Config\\Report.sh"); }},
        {"a program", [&reporter] { return BackgroundCommand::Run("sh", {"-c", reporter}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(report);
        bool started = false;
        {
            const IgnoringFileSizeSignal asTheLauncherDoes;
            started = c.start();
        }
        ASSERT_TRUE(started);
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(report); }, HangBound::OneWait()));
        EXPECT_TRUE(FileSizeSignalAtDefault(report));
    }
}

}  // namespace
