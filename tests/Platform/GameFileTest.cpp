#include "Platform/GameFile.h"

#include "support/LimitedChild.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An installation folder; game paths are given as the launcher builds them, the
// folder followed by a Windows-style name, so the tests need not change directory.
class GameFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_install.Path().empty());
        m_install.Write("Data/Profiles/U.dbf", std::string("\x01\x00\xff\r\n", 5));
    }
    std::string Game(const std::string& windowsName) const { return m_install.Path().string() + windowsName; }

    // A name in a folder, and whether the clean-up of stale replacements removes it.
    struct StaleCase {
        std::string name;
        bool removed;
    };
    // Each case but `file` itself written into `folder` as half a write.
    void PlantHalves(const std::string& folder, const std::vector<StaleCase>& cases, const std::string& file)
    {
        for (const StaleCase& c : cases)
            if (c.name != file)
                m_install.Write(folder + "/" + c.name, "half a write");
    }
    void ExpectRemovedAsTold(const std::string& folder, const std::vector<StaleCase>& cases) const
    {
        for (const StaleCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(fs::exists(m_install / folder / c.name), !c.removed);
        }
    }

    TempFolder m_install;
};

}  // namespace

TEST_F(GameFileTest, WritesAndReadsThroughAnyCase)
{
    FILE* file = OpenGameFile(Game("\\data\\profiles\\score.tmp"), "wb");
    ASSERT_NE(file, nullptr);
    const uint8_t record[] = {1, 0, 0, 0, 0, 0xff, 0x0d, 0x0a};
    ASSERT_EQ(std::fwrite(record, 1, sizeof record, file), sizeof record);
    std::fclose(file);

    EXPECT_TRUE(fs::exists(m_install / "Data/Profiles/score.tmp"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadGameFile(Game("\\DATA\\Profiles\\SCORE.TMP"), bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>(record, record + sizeof record));
}

TEST_F(GameFileTest, ExistsAndRemoveFollowTheResolvedName)
{
    EXPECT_TRUE(GameFileExists(Game("\\data\\profiles\\u.DBF")));
    EXPECT_TRUE(GameFileExists(Game("\\data\\profiles")));
    EXPECT_TRUE(RemoveGameFile(Game("\\data\\profiles\\u.DBF")));
    EXPECT_FALSE(GameFileExists(Game("\\data\\profiles\\u.DBF")));
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/U.dbf"));
    EXPECT_FALSE(RemoveGameFile(Game("\\data\\profiles\\u.DBF")));
}

TEST_F(GameFileTest, ReadFailsAndLeavesNothingForMissingOrUnreadableFiles)
{
    std::vector<uint8_t> bytes = {9, 9};
    EXPECT_FALSE(ReadGameFile(Game("\\Data\\Profiles\\missing.tmp"), bytes));
    EXPECT_TRUE(bytes.empty());
    bytes = {9, 9};
    EXPECT_FALSE(ReadGameFile(Game("\\Data\\Profiles"), bytes));  // a folder
    EXPECT_TRUE(bytes.empty());
}

TEST_F(GameFileTest, ReadsLargeFilesWhole)
{
    std::string big(100000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    m_install.Write("Data/Levels/big.map", big);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadGameFile(Game("\\data\\levels\\BIG.map"), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
    // Sized once from the file's length: a buffer grown chunk by chunk ends larger than
    // the file, each growth having copied all read before it.
    EXPECT_EQ(bytes.capacity(), big.size());
}

// A file whose length the system does not tell (procfs says 0) is read to its end.
TEST_F(GameFileTest, ReadsFilesWithoutAToldLengthToTheirEnd)
{
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadGameFile("/proc/self/status", bytes));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind("Name:", 0), 0u) << text;
    EXPECT_NE(text.find("\nPid:"), std::string::npos) << text;
}

TEST_F(GameFileTest, MakeDirectoryCreatesMissingFoldersInsideExistingOnes)
{
    EXPECT_TRUE(MakeGameDirectory(Game("\\data\\profiles\\Reports\\2024")));
    EXPECT_TRUE(fs::is_directory(m_install / "Data/Profiles/Reports/2024"));
    EXPECT_TRUE(MakeGameDirectory(Game("\\DATA\\PROFILES\\REPORTS")));  // already there
    EXPECT_FALSE(fs::exists(m_install / "DATA"));
    EXPECT_FALSE(MakeGameDirectory(Game("\\data\\profiles\\U.dbf\\sub")));  // under a file
}

TEST_F(GameFileTest, OpenFilesAreNotInheritedByStartedPrograms)
{
    FILE* file = OpenGameFile(Game("\\data\\profiles\\u.dbf"), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_NE(fcntl(fileno(file), F_GETFD) & FD_CLOEXEC, 0);
    std::fclose(file);
}

// A program killed while it wrote the settings left its sibling file behind; the next
// start removes it, and nothing else: a writer still running keeps its file, and names
// that only look alike stay.
TEST_F(GameFileTest, StaleReplacementsOfTheFileAreRemoved)
{
    m_install.Write("Data/config/Settings.ini", "[Video]\r\n");
    const std::string ended = std::to_string(EndedProcessId());
    const std::string running = std::to_string(getpid());
    const std::vector<StaleCase> cases = {
        {"Settings.ini.new-" + ended + "-0", true},
        {"Settings.ini.new-" + ended + "-17", true},
        {"Settings.ini.new-" + running + "-3", false},  // still being written
        {"Settings.ini.new-" + ended + "-", false},
        {"Settings.ini.new-x" + ended + "-1", false},
        {"Settings.ini.new-" + ended + "-1.bak", false},
        {"Settings.ini.new-0-1", false},
        {"Settings.ini.new-99999999999999999999-1", false},
        {"Other.ini.new-" + ended + "-0", false},
        {"Settings.ini", false},
    };
    PlantHalves("Data/config", cases, "Settings.ini");

    EXPECT_EQ(RemoveStaleReplacements(Game("\\data\\config\\Settings.ini")), 2);
    ExpectRemovedAsTold("Data/config", cases);
    EXPECT_EQ(RemoveStaleReplacements(Game("\\data\\config\\Settings.ini")), 0);
    EXPECT_EQ(RemoveStaleReplacements(Game("\\data\\nowhere\\Settings.ini")), 0);
}

// Every file's halves in a folder, as the launcher's start removes them in its profile
// folder: only names of the siblings' form whose writer is gone.
TEST_F(GameFileTest, StaleReplacementsOfEveryFileInAFolderAreRemoved)
{
    const std::string ended = std::to_string(EndedProcessId());
    const std::string running = std::to_string(getpid());
    const std::vector<StaleCase> cases = {
        {"U.dbf.new-" + ended + "-0", true},
        {"score.tmp.unrecorded-3.new-" + ended + "-1", true},
        {"UL.dbf.damaged-2.new-" + ended + "-9", true},
        {"score.tmp.unrecorded-4.new-" + running + "-1", false},  // still being written
        {".new-" + ended + "-1", false},                          // a sibling of no file
        {"U.dbf.new-" + ended + "-1.bak", false},
        {"U.dbf", false},
    };
    PlantHalves("Data/Profiles", cases, "U.dbf");
    fs::create_directories(m_install / ("Data/Profiles/Kept.new-" + ended + "-1"));  // a folder stays

    EXPECT_EQ(RemoveStaleReplacementsIn(Game("\\data\\profiles")), 3);
    ExpectRemovedAsTold("Data/Profiles", cases);
    EXPECT_TRUE(fs::is_directory(m_install / ("Data/Profiles/Kept.new-" + ended + "-1")));
    EXPECT_EQ(RemoveStaleReplacementsIn(Game("\\data\\nowhere")), 0);
}

// A replacement whose write fails in a program that lives on (past a file-size limit, as
// on a full disk) removes its own sibling and leaves the write's error in errno, which the
// launcher tells the player; the file keeps its bytes.
TEST_F(GameFileTest, AReplacementThatCannotBeWrittenLeavesNoSibling)
{
    struct Case {
        const char* what;
        uint64_t limit;
    };
    const Case cases[] = {
        {"nothing may be written", 0},
        {"three of ten bytes land", 3},
    };
    const std::string players = Game("\\data\\profiles\\u.dbf");
    std::vector<uint8_t> before;
    ASSERT_TRUE(ReadGameFile(players, before));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LimitedChildEnd child = RunInLimitedChild([&](const SayInParent& say) {
            TreatFileSizeLimitAsWriteError();
            if (!LimitFileSize(c.limit))
                return false;
            const std::vector<uint8_t> bytes(10, 0x42);
            say(ReplaceGameFile(players, bytes) ? "replaced" : std::string("refused: ") + std::strerror(errno));
            return true;
        });
        ASSERT_TRUE(child.Clean()) << child.Describe();
        EXPECT_EQ(child.said, std::vector<std::string>{std::string("refused: ") + std::strerror(EFBIG)});
        std::vector<uint8_t> after;
        EXPECT_TRUE(ReadGameFile(players, after));
        EXPECT_EQ(after, before);
        EXPECT_EQ(std::distance(fs::directory_iterator(m_install / "Data/Profiles"), fs::directory_iterator()), 1);
    }
}
