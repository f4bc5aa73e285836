/*
 * Checks how a link's target becomes the argument for the desktop's opener, and how that opener is
 * started and its end learned. The tests that start one put a script named xdg-open in a temporary
 * folder at the front of PATH. PATH belongs to the whole process, so each of them puts the old
 * value back before the first assertion that could leave the test. Open tells only whether the
 * start worked, so its test waits for a file the script writes. Start returns a descriptor, which
 * is polled, then given to ExitStatus, then closed by the test.
 */
#include "Platform/DesktopOpener.h"

#include "Platform/PathResolver.h"
#include "support/FileSizeSignal.h"
#include "support/ScopedCurrentDir.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(DesktopOpener, AddressesPassAndFilesResolveInTheInstallationFolder)
{
    TempFolder install;
    install.Write("help/start.html", "<html></html>");
    ScopedCurrentDir inside(install.Path());
    PathResolver::ForgetCache();
    // Asked of the system after the change of folder, so the expected paths have the form the
    // working directory has, even if the temporary path leads through a link.
    const std::string root = fs::current_path().string();
    struct Case { const char* target; std::string expected; };
    // Backslashes turn into slashes only in file targets; the https address keeps its own. For the
    // missing Help\Movement.html the folder still takes its case from the disk, help, while the
    // file name keeps its capital.
    const Case cases[] = {
        {"http://example.invalid/quillon/index.php", "http://example.invalid/quillon/index.php"},
        {"https://example.invalid/support\\index.php#FAQ", "https://example.invalid/support\\index.php#FAQ"},
        {"mailto:someone@example.invalid", "mailto:someone@example.invalid"},
        {"Help\\Start.html", root + "/help/start.html"},      // found whatever its case
        {".\\Help\\Start.html", root + "/help/start.html"},
        {"Help\\Movement.html", root + "/help/Movement.html"},  // missing: kept as given
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(DesktopOpener::OpenerArgument(c.target), c.expected);
    }
}

TEST(DesktopOpener, StartsTheDesktopsOpenerWithTheTarget)
{
    // A stand-in xdg-open on the PATH writes what it was given.
    TempFolder folder;
    const fs::path record = folder / "opened.txt";
    // The text goes to a .part file that is then renamed, so once the waiting test sees the record
    // it is complete. Without this the test could read it empty or half written.
    folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"" + record.string() + ".part\" && mv \"" +
                                     record.string() + ".part\" \"" + record.string() + "\"\n");
    fs::permissions(folder / "bin/xdg-open", fs::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The old folders stay behind the new one, since the script itself needs mv from them.
    setenv("PATH", ((folder / "bin").string() + ":" + oldPath).c_str(), 1);

    // The space shows that the address arrives as one argument: split in two, $1 would end at
    // "/a".
    const bool started = DesktopOpener::Open("http://example.invalid/a b");
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);

    ASSERT_TRUE(WaitUntil([&record] { return fs::exists(record); }, HangBound::OneWait()));
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "http://example.invalid/a b");
}

// Started to be watched, the opener's end is told: its exit status arrives on the
// descriptor once it has ended, whatever it was (a page opened, no program for it).
TEST(DesktopOpener, TellsHowTheOpenerEnded)
{
    // Status 1 is left out because the script uses it to say that it was given the wrong address.
    for (const int exitStatus : {0, 2, 3, 4}) {
        SCOPED_TRACE(exitStatus);
        TempFolder folder;
        folder.Write("bin/xdg-open", "#!/bin/sh\n[ \"$1\" = 'http://example.invalid/' ] || exit 1\nexit " +
                                         std::to_string(exitStatus) + "\n");
        fs::permissions(folder / "bin/xdg-open", fs::perms::owner_all);
        const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", ((folder / "bin").string() + ":" + oldPath).c_str(), 1);
        const int descriptor = DesktopOpener::Start("http://example.invalid/");
        setenv("PATH", oldPath.c_str(), 1);
        ASSERT_GE(descriptor, 0);

        pollfd ready{descriptor, POLLIN, 0};
        // One means the descriptor is ready, zero that 20 seconds passed. The limit makes an
        // opener that never ends fail the test instead of hanging it.
        ASSERT_EQ(::poll(&ready, 1, 20000), 1);
        EXPECT_EQ(DesktopOpener::ExitStatus(descriptor), exitStatus);
        ::close(descriptor);
    }
}

// The desktop's opener, and the browser it starts, have SIGXFSZ at its default, though
// the launcher ignores it.
TEST(DesktopOpener, TheOpenerHasTheFileSizeSignalAtItsDefault)
{
    TempFolder folder;
    const fs::path report = folder / "signals.txt";
    folder.Write("bin/xdg-open", "#!/bin/sh\n" + ReportIgnoredSignals(report) + "\n");
    fs::permissions(folder / "bin/xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((folder / "bin").string() + ":" + oldPath).c_str(), 1);
    // Declared outside the block so that it outlives the guard, which is needed only while the
    // opener is started.
    int descriptor = -1;
    {
        const IgnoringFileSizeSignal asTheLauncherDoes;
        descriptor = DesktopOpener::Start("http://example.invalid/");
    }
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_GE(descriptor, 0);

    pollfd ready{descriptor, POLLIN, 0};
    const int ended = ::poll(&ready, 1, 20000);
    // The status is fetched and the descriptor closed before any assertion, because a failed
    // ASSERT leaves the test at once. After a timeout ended is 0, status stays empty and the
    // descriptor is still closed.
    const std::optional<int> status = ended == 1 ? DesktopOpener::ExitStatus(descriptor) : std::nullopt;
    ::close(descriptor);
    ASSERT_EQ(ended, 1);
    ASSERT_EQ(status, 0);  // the report was written whole
    EXPECT_TRUE(FileSizeSignalAtDefault(report));
}
