/*
 * Checks how PathResolver turns the game's paths, with backslashes and any letter case, into the
 * spelling found on disk. The fixture builds a small installation and makes it the current
 * directory, because relative results depend on where the process stands. Several tests resolve a
 * path, change the disk and resolve it again, which shows when a remembered folder listing must be
 * dropped. The order of those steps is the point of these tests. They need a file system that
 * tells upper from lower case.
 */
#include "Platform/PathResolver.h"

#include "support/ScopedCurrentDir.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An installation folder laid out the way a player's looks, as the current directory.
class PathResolverTest : public testing::Test {
protected:
    // Sets an environment variable until the end of the scope.
    class ScopedEnv {
    public:
        // Keeps the name as a bare pointer until the destructor runs, so pass a literal or a
        // string that outlives this object.
        ScopedEnv(const char* name, const std::string& value) : m_name(name)
        {
            if (const char* old = std::getenv(name))
                m_previous = old;
            setenv(name, value.c_str(), 1);
        }
        ~ScopedEnv()
        {
            if (m_previous)
                setenv(m_name, m_previous->c_str(), 1);
            else
                unsetenv(m_name);
        }
        ScopedEnv(const ScopedEnv&) = delete;
        ScopedEnv& operator=(const ScopedEnv&) = delete;

    private:
        const char* m_name;
        // Stays empty if the variable did not exist, in which case the destructor removes it
        // again.
        std::optional<std::string> m_previous;
    };

    struct Case {
        const char* gamePath;
        const char* expected;
    };

    void SetUp() override
    {
        ASSERT_FALSE(m_install.Path().empty());
        m_install.Write("Data/Profiles/temp.tmp", "request");
        m_install.Write("Data/Models/Hero.c3d", "model");
        m_install.Write("Data/config/Settings.ini", "[Video]\n");
        m_install.Write("Data.ccf", "archive");
        // Entered last, once the files exist. The optional lets this wait until SetUp has a folder
        // to enter.
        m_cwd.emplace(m_install.Path());
    }
    // Leaves the folder before m_install is destroyed, so the process does not stand in a folder
    // being removed.
    void TearDown() override { m_cwd.reset(); }

    TempFolder m_install;
    std::optional<ScopedCurrentDir> m_cwd;
};

}  // namespace

TEST_F(PathResolverTest, GamePathsFindTheFilesOnDisk)
{
    // A leading backslash means the current directory, not the host's root, so "\" alone gives
    // ".". Doubled separators and "." parts vanish, a trailing separator is dropped, and
    // "Models\.." cancels out before "profiles" is matched.
    const Case cases[] = {
        {"Data\\Profiles\\temp.tmp", "Data/Profiles/temp.tmp"},
        {"\\data\\config\\Settings.ini", "Data/config/Settings.ini"},
        {".\\Data.ccf", "Data.ccf"},
        {".\\DATA.CCF", "Data.ccf"},
        {"data\\Models\\hero.C3D", "Data/Models/Hero.c3d"},
        {"data/models/HERO.c3d", "Data/Models/Hero.c3d"},
        {"Data\\\\Profiles\\.\\temp.tmp", "Data/Profiles/temp.tmp"},
        {"data\\Models\\..\\profiles\\Temp.tmp", "Data/Profiles/temp.tmp"},
        {"data\\profiles\\", "Data/Profiles"},
        {"\\", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gamePath);
        EXPECT_EQ(PathResolver::Resolve(c.gamePath), c.expected);
    }
}

// Matching goes part by part. In the second case "DATA" becomes "Data" because it exists, while
// "Reports", "Week 1" and "Page.html" are not there and stay as written. An unknown drive such as
// D: is kept as a plain name.
TEST_F(PathResolverTest, NewNamesKeepTheirCaseInsideExistingFolders)
{
    const Case cases[] = {
        {"data\\profiles\\NEW.tmp", "Data/Profiles/NEW.tmp"},
        {"DATA\\Profiles\\Reports\\Week 1\\Page.html", "Data/Profiles/Reports/Week 1/Page.html"},
        {"ScreenShots\\ScreenShot0001.png", "ScreenShots/ScreenShot0001.png"},
        {"..\\Elsewhere\\x.txt", "../Elsewhere/x.txt"},
        {"D:\\Games\\x.txt", "D:/Games/x.txt"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gamePath);
        EXPECT_EQ(PathResolver::Resolve(c.gamePath), c.expected);
    }
}

TEST_F(PathResolverTest, AnExactSpellingWinsOverItsCaseTwins)
{
    // These two names differ only in case, so a match that ignored case alone could return either
    // one.
    m_install.Write("Data/Twins/readme.TXT", "a");
    m_install.Write("Data/Twins/README.txt", "b");
    EXPECT_EQ(PathResolver::Resolve("data\\twins\\README.txt"), "Data/Twins/README.txt");
    EXPECT_EQ(PathResolver::Resolve("data\\twins\\readme.TXT"), "Data/Twins/readme.TXT");
}

TEST_F(PathResolverTest, HostPathsStayAbsoluteAndAreCaseMatched)
{
    const std::string root = m_install.Path().string();
    // An absolute host path keeps its root, unlike the leading backslash of a game path, and its
    // later parts are still matched by case.
    EXPECT_EQ(PathResolver::Resolve(root + "/data/PROFILES/temp.tmp"), root + "/Data/Profiles/temp.tmp");
    // The launcher's way: the current directory followed by "\data\config\Settings.ini".
    EXPECT_EQ(PathResolver::Resolve(root + "\\data\\config\\Settings.ini"), root + "/Data/config/Settings.ini");
}

TEST_F(PathResolverTest, FilesCreatedAfterTheFolderWasListedAreFound)
{
    // These misses come first on purpose: they give the resolver a chance to remember that the
    // names are absent before the files appear.
    EXPECT_EQ(PathResolver::Resolve("data\\profiles\\LATE.tmp"), "Data/Profiles/LATE.tmp");
    EXPECT_EQ(PathResolver::Resolve("data\\Fresh\\x.bin"), "Data/Fresh/x.bin");

    m_install.Write("Data/Profiles/late.TMP", "");
    m_install.Write("Data/FRESH/X.bin", "");
    EXPECT_EQ(PathResolver::Resolve("data\\profiles\\LATE.tmp"), "Data/Profiles/late.TMP");
    EXPECT_EQ(PathResolver::Resolve("data\\Fresh\\x.bin"), "Data/FRESH/X.bin");
}

TEST_F(PathResolverTest, AMissListsAFolderAgainOnlyWhenItsTimeChanged)
{
    // A folder untouched for long is listed once: a miss in it stands for as long as its
    // time stays, and the first change lists it again.
    const fs::path models = m_install / "Data/Models";
    const auto longAgo = fs::last_write_time(models) - std::chrono::hours(24);
    // A time well in the past makes the folder look settled, so its listing may be kept after the
    // miss below.
    fs::last_write_time(models, longAgo);
    EXPECT_EQ(PathResolver::Resolve("data\\models\\NEW.c3d"), "Data/Models/NEW.c3d");

    m_install.Write("Data/Models/new.C3D", "");
    // Setting the old time back hides the new file. The next lookup still answers from the kept
    // listing and returns "NEW.c3d" as asked.
    fs::last_write_time(models, longAgo);
    EXPECT_EQ(PathResolver::Resolve("data\\models\\NEW.c3d"), "Data/Models/NEW.c3d");

    m_install.Write("Data/Models/Other.c3d", "");
    // Writing Other.c3d moved the folder's time, so it is listed again and the file from before is
    // found as "new.C3D".
    EXPECT_EQ(PathResolver::Resolve("data\\models\\NEW.c3d"), "Data/Models/new.C3D");
}

TEST_F(PathResolverTest, AFileRenamedIntoAnotherCaseIsFollowed)
{
    // The first lookup finds the old spelling. After the rename that answer names a file that is
    // gone, so it must not be given again.
    EXPECT_EQ(PathResolver::Resolve("data\\profiles\\TEMP.TMP"), "Data/Profiles/temp.tmp");
    fs::rename(m_install / "Data/Profiles/temp.tmp", m_install / "Data/Profiles/Temp.Tmp");
    EXPECT_EQ(PathResolver::Resolve("data\\profiles\\TEMP.TMP"), "Data/Profiles/Temp.Tmp");
}

TEST_F(PathResolverTest, AnotherCurrentDirectoryGetsItsOwnSpelling)
{
    TempFolder other;
    ASSERT_FALSE(other.Path().empty());
    other.Write("DATA/PROFILES/temp.tmp", "");
    EXPECT_EQ(PathResolver::Resolve("Data\\Profiles\\temp.tmp"), "Data/Profiles/temp.tmp");
    {
        ScopedCurrentDir inOther(other.Path());
        // The same relative path was just resolved in another folder, so a result remembered by
        // its text alone would be wrong here. The last check makes the same point for the way
        // back.
        EXPECT_EQ(PathResolver::Resolve("Data\\Profiles\\temp.tmp"), "DATA/PROFILES/temp.tmp");
    }
    EXPECT_EQ(PathResolver::Resolve("Data\\Profiles\\temp.tmp"), "Data/Profiles/temp.tmp");
}

TEST_F(PathResolverTest, TheCDriveTempFolderIsTheSystemTempFolder)
{
    TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    temp.Write("Logs/old.txt", "");
    const std::string tempRoot = temp.Path().string();
    // Set before the first lookup, and put back when the test ends.
    const ScopedEnv tmpdir("TMPDIR", tempRoot);
    // The expected parts are added to the temp root: "c:\TEMP\logs\old.TXT" gives the root plus
    // "/Logs/old.txt", so case is matched below the mapped folder too. A missing file keeps its
    // spelling.
    const Case cases[] = {
        {"C:\\temp\\debug_rar.txt", "/debug_rar.txt"},
        {"c:\\TEMP\\logs\\old.TXT", "/Logs/old.txt"},
        {"C:\\temp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gamePath);
        EXPECT_EQ(PathResolver::Resolve(c.gamePath), tempRoot + c.expected);
    }
    // Only that one folder is mapped; other folders of C: are plain names.
    EXPECT_EQ(PathResolver::Resolve("C:\\temporary\\x.txt"), "C:/temporary/x.txt");
}
