// The folder's own time, told by the date its file system gives a probe file: never
// earlier than the date of a file made there before, close to this machine's clock on a
// local disk, with nothing left behind, and nothing where no file can be made.
#include "Platform/FolderClock.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::chrono::system_clock::time_point ChangedAt(const fs::path& file)
{
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(info.st_ctim.tv_sec) + std::chrono::nanoseconds(info.st_ctim.tv_nsec)));
}

TEST(FolderClock, TellsTheTimeTheFolderDatesItsFilesByAndLeavesNothingThere)
{
    const TempFolder folder;
    std::ofstream{folder / "made.before"};
    const std::chrono::system_clock::time_point made = ChangedAt(folder / "made.before");
    const auto before = std::chrono::system_clock::now();
    const std::optional<std::chrono::system_clock::time_point> now = FolderNow(folder.Path().string());
    const auto after = std::chrono::system_clock::now();
    ASSERT_TRUE(now.has_value());
    EXPECT_GE(*now, made);
    // A local disk dates files by this machine's clock, a coarse tick of it at most behind.
    EXPECT_GE(*now, before - 1s);
    EXPECT_LE(*now, after + 1s);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1)
        << "the probe was left behind";
}

// A name of its own that another probe has already (one of a program of the same process
// id killed midway, or of another machine's) is passed over and left alone.
TEST(FolderClock, PassesOverAProbeNameThatIsTaken)
{
    const TempFolder folder;
    const fs::path taken = folder / (".folder-now-" + std::to_string(::getpid()) + "-0");
    std::ofstream{taken} << "another's";
    EXPECT_TRUE(FolderNow(folder.Path().string()).has_value());
    EXPECT_TRUE(fs::exists(taken));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(FolderClock, NothingWhereNoFileCanBeMade)
{
    const TempFolder folder;
    EXPECT_FALSE(FolderNow((folder / "missing").string()).has_value());
    std::ofstream{folder / "a file"};
    EXPECT_FALSE(FolderNow((folder / "a file").string()).has_value());
}

}  // namespace
