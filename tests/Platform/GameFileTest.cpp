#include "Platform/GameFile.h"

#include "support/LimitedChild.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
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

    // Each name in the folder, with its file's bytes ("<folder>" for a folder).
    std::map<std::string, std::string> Contents(const std::string& folder) const
    {
        std::map<std::string, std::string> contents;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_install / folder)) {
            if (entry.is_directory()) {
                contents[entry.path().filename().string()] = "<folder>";
                continue;
            }
            std::vector<uint8_t> bytes;
            EXPECT_TRUE(ReadGameFile(entry.path().string(), bytes)) << entry.path();
            contents[entry.path().filename().string()] = std::string(bytes.begin(), bytes.end());
        }
        return contents;
    }

    // Who a child process of the test runs as: the test program's own user, or an
    // ordinary one ("nobody") that the child becomes by giving up root.
    enum class Who { Self, Other };
    static constexpr uid_t kOther = 65534;

    // The error `act` gives (0 for none) in a child process as `who`; nullopt when the
    // child could not become that user.
    static std::optional<int> ErrorAs(Who who, const std::function<int()>& act)
    {
        const LimitedChildEnd child = RunInLimitedChild([&](const SayInParent& say) {
            if (who == Who::Other && (::setgroups(0, nullptr) != 0 || ::setgid(kOther) != 0 || ::setuid(kOther) != 0))
                return true;
            say(std::to_string(act()));
            return true;
        });
        EXPECT_TRUE(child.Clean()) << child.Describe();
        if (child.said.size() != 1)
            return std::nullopt;
        return std::atoi(child.said.front().c_str());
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
        {"Settings.ini.removal-probe-" + ended, false},  // the file itself, moved aside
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
        {"score.tmp.removal-probe-" + ended, false},  // the file itself, moved aside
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

// Before recording a game's result the launcher asks whether its files could be removed
// afterwards: the answer must be removal's own. Each case is asked by a child process as
// the user named, and then removed by another: the two agree, and the question leaves the
// file as it was, under its name, with nothing beside it. Most cases need root, as the
// tests run, to own files as two users; without it they are named as skipped.
TEST_F(GameFileTest, TheRemovalCheckAnswersAsRemovalWould)
{
    enum class Kind { File, Folder, Nothing };
    struct Case {
        const char* what;
        Who folderOwner;
        mode_t folderMode;
        Kind kind;  // what has the name
        Who fileOwner;
        mode_t fileMode;
        Who asker;
        int removal;       // unlink's error there; 0 when it removes the file
        bool linkRefused;  // under protected_hardlinks a second name is refused, removal not
    };
    const Case cases[] = {
        {"the player's own file", Who::Self, 0755, Kind::File, Who::Self, 0644, Who::Self, 0, false},
        {"another's file in the player's folder (a game once run with sudo)", Who::Other, 0755, Kind::File,
         Who::Self, 0644, Who::Other, 0, true},
        {"a folder the player may not change", Who::Other, 0555, Kind::File, Who::Other, 0644, Who::Other, EACCES,
         false},
        {"another's file in a sticky folder", Who::Self, 01777, Kind::File, Who::Self, 0644, Who::Other, EPERM, false},
        {"root, past the permission bits", Who::Self, 0555, Kind::File, Who::Self, 0444, Who::Self, 0, false},
        {"a folder of that name", Who::Self, 0755, Kind::Folder, Who::Self, 0755, Who::Self, EISDIR, false},
        {"no such file", Who::Self, 0755, Kind::Nothing, Who::Self, 0, Who::Self, ENOENT, false},
    };
    // The other user must reach the folders of the cases.
    ASSERT_EQ(::chmod(m_install.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((m_install / "Data").c_str(), 0755), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        const std::optional<int> reach =
            ErrorAs(Who::Other, [&] { return ::access(m_install.Path().c_str(), X_OK) == 0 ? 0 : errno; });
        if (!reach)
            GTEST_SKIP() << "a child of the test could not give up root to become uid " << kOther;
        if (*reach != 0)
            GTEST_SKIP() << "uid " << kOther << " cannot reach the temp folder " << m_install.Path() << ": "
                         << std::strerror(*reach);
    }
    int protectedHardlinks = 0;
    std::ifstream("/proc/sys/fs/protected_hardlinks") >> protectedHardlinks;

    std::string notRun;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // Only root gives a file to another user, or changes a folder its owner may not.
        const bool needsRoot = c.folderOwner == Who::Other || c.fileOwner == Who::Other || c.asker == Who::Other ||
                               (c.folderMode & S_IWUSR) == 0;
        if (needsRoot && !root) {
            notRun += std::string(notRun.empty() ? "" : "; ") + c.what;
            continue;
        }
        const std::string folder = "Data/Check" + std::to_string(i);
        const fs::path file = m_install / folder / "score.tmp";
        const std::string game = Game("\\data\\check" + std::to_string(i) + "\\SCORE.TMP");
        const std::string bytes = "a result of case " + std::to_string(i);
        fs::create_directories(m_install / folder);
        if (c.kind == Kind::File)
            m_install.Write(folder + "/score.tmp", bytes);
        if (c.kind == Kind::Folder)
            fs::create_directory(file);
        if (c.kind != Kind::Nothing) {
            ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
            if (c.fileOwner == Who::Other)
                ASSERT_EQ(::chown(file.c_str(), kOther, kOther), 0);
        }
        ASSERT_EQ(::chmod((m_install / folder).c_str(), c.folderMode), 0);
        if (c.folderOwner == Who::Other)
            ASSERT_EQ(::chown((m_install / folder).c_str(), kOther, kOther), 0);
        struct stat before {};
        const bool existed = ::lstat(file.c_str(), &before) == 0;
        const std::map<std::string, std::string> contents = Contents(folder);

        const int answer = c.removal == ENOENT ? 0 : c.removal;  // no file: nothing that could not go
        EXPECT_EQ(ErrorAs(c.asker, [&] { return TryGameFileRemoval(game); }), answer);
        struct stat after {};
        EXPECT_EQ(::lstat(file.c_str(), &after) == 0, existed);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(Contents(folder), contents);

        if (c.linkRefused && protectedHardlinks == 1) {
            const std::string second = file.string() + ".second-name";
            EXPECT_EQ(ErrorAs(c.asker, [&] { return ::link(file.c_str(), second.c_str()) == 0 ? 0 : errno; }), EPERM);
        }
        EXPECT_EQ(ErrorAs(c.asker, [&] { return ::unlink(file.c_str()) == 0 ? 0 : errno; }), c.removal);
    }
    if (!notRun.empty())
        GTEST_SKIP() << "cases not run without root (files of two users, or root's own rights): " << notRun;
    if (protectedHardlinks != 1)
        GTEST_SKIP() << "/proc/sys/fs/protected_hardlinks is not 1: another's file could be given a second name, "
                        "so no case met a refused link where removal works";
}

// The check moves the file aside under a name of this process only; should that name be
// taken all the same, the check is refused rather than the other file replaced.
TEST_F(GameFileTest, TheRemovalCheckNeverReplacesAnotherFile)
{
    m_install.Write("Data/Profiles/score.tmp", "the result");
    m_install.Write("Data/Profiles/score.tmp.removal-probe-" + std::to_string(getpid()), "someone else's");
    const std::map<std::string, std::string> contents = Contents("Data/Profiles");
    EXPECT_EQ(TryGameFileRemoval(Game("\\data\\profiles\\score.tmp")), EEXIST);
    EXPECT_EQ(Contents("Data/Profiles"), contents);
}

// A launcher killed between the check's two moves left the file under its probe name; the
// folder's next writer puts it back, whatever process id the probe names: that id may be
// another process's by now (its own, or 1 in a sandbox that hands out the same few ids).
// A newer file that has taken the name meanwhile keeps it, and the probe stays beside it,
// listed for the caller: nothing is lost. Names that only look alike stay.
TEST_F(GameFileTest, RemovalProbesLeftByAKilledCheckArePutBack)
{
    const std::string ended = std::to_string(EndedProcessId());
    const std::string running = std::to_string(getpid());
    m_install.Write("Data/Profiles/started.tmp", "a newer claim");
    struct Case {
        std::string probe;
        bool putBack;
    };
    const std::vector<Case> cases = {
        {"score.tmp.removal-probe-" + ended, true},
        {"started.tmp.removal-probe-" + ended, false},  // a newer started.tmp is there
        {"result.tmp.removal-probe-" + running, true},  // this very process's id
        {"marker.tmp.removal-probe-1", true},           // init's
        {"result.tmp.removal-probe-" + ended + "-1", false},
        {"result.tmp.removal-probe-x" + ended, false},
        {"result.tmp.removal-probe-0", false},
        {".removal-probe-" + ended, false},  // a probe of no file
    };
    for (const Case& c : cases)
        m_install.Write("Data/Profiles/" + c.probe, "moved aside as " + c.probe);
    std::map<std::string, std::string> expected = Contents("Data/Profiles");
    for (const Case& c : cases)
        if (c.putBack) {
            expected[c.probe.substr(0, c.probe.find(".removal-probe-"))] = expected[c.probe];
            expected.erase(c.probe);
        }

    testing::internal::CaptureStderr();
    const RemovalProbes probes = RestoreRemovalProbesIn(Game("\\data\\profiles"));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(probes.restored, 3);
    ASSERT_EQ(probes.left.size(), 1u);
    EXPECT_EQ(probes.left[0].file, "started.tmp");
    EXPECT_EQ(probes.left[0].probe, "started.tmp.removal-probe-" + ended);
    EXPECT_EQ(probes.left[0].error, EEXIST);
    EXPECT_EQ(Contents("Data/Profiles"), expected);
    EXPECT_NE(told.find("started.tmp.removal-probe-" + ended), std::string::npos) << told;
    testing::internal::CaptureStderr();  // told again: the newer file still has the name
    const RemovalProbes again = RestoreRemovalProbesIn(Game("\\data\\profiles"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(again.restored, 0);
    EXPECT_EQ(again.left.size(), 1u);
    EXPECT_EQ(Contents("Data/Profiles"), expected);
    const RemovalProbes nowhere = RestoreRemovalProbesIn(Game("\\data\\nowhere"));
    EXPECT_EQ(nowhere.restored, 0);
    EXPECT_TRUE(nowhere.left.empty());
}
