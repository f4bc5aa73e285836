/*
 * Checks how IniFile reads and writes single settings, using real files in a temporary
 * installation folder. Tests put exact bytes on disk with WriteSettings, call IniFile through the
 * backslash path in m_settings, then compare the returned value or the whole file as
 * SettingsOnDisk gives it. Comparing every byte matters because a write may change only its own
 * entry and must keep comments, spacing and line ends. The later tests change file or folder
 * permissions and put them back before they finish.
 */
#include "Platform/IniFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An installation folder with an empty data/config folder. The settings file is named
// the way both programs build its path: the folder followed by "\data\config\Settings.ini"
// (the folder on disk is "Data/config").
class IniFileTest : public testing::Test {
protected:
    // Settings.ini itself is not created here, so a test that writes nothing starts with a missing
    // file. A fatal failure in SetUp keeps the test body from running without a folder.
    void SetUp() override
    {
        ASSERT_FALSE(m_install.Path().empty());
        fs::create_directories(m_install / "Data/config");
        m_settings = m_install.Path().string() + "\\data\\config\\Settings.ini";
    }
    void WriteSettings(const std::string& bytes) const { m_install.Write("Data/config/Settings.ini", bytes); }
    // Opened as binary so that the CR and LF bytes arrive unchanged. A missing file gives an empty
    // string.
    std::string SettingsOnDisk() const
    {
        std::ifstream in(m_install / "Data/config/Settings.ini", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    TempFolder m_install;
    std::string m_settings;
};

// Expects text with bare LF line ends: "a\n" becomes "a\r\n", but a CR already there would be
// doubled.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string WithCr(const std::string& text)
{
    std::string out = text;
    std::replace(out.begin(), out.end(), '\n', '\r');
    return out;
}

// Holds the awkward cases on purpose: spaces around names and values, an unbalanced quote, a
// second '=' in a value, a key given twice and a section given twice. Reordering its lines changes
// what kReadCases must expect.
const char kSample[] =
    "; Glowmarsh settings\n"
    "[Video]\n"
    "Width=800\n"
    "  height =  600  \n"
    "WindowType = \"Windowed\"\n"
    "Depth=\n"
    "Title=\" spaced \"\n"
    "Half=\"open\n"
    "Note=a=b ; not a comment\n"
    ";Volume=10\n"
    "\n"
    "[ controls_keyboard ]\n"
    "MAP=M\n"
    "Jump=Space\n"
    "Jump=J\n"
    "[video]\n"
    "Width=1024\n"
    "Gamma=2\n";

struct ReadCase {
    const char* section;
    const char* key;
    const char* defaultValue;
    const char* expected;
};

// Names match without regard to case or outer spaces, and the first match wins. Width is 800
// rather than 1024 and Jump is Space rather than J. The search stays in the first matching
// section, so Gamma falls back to its default of 1 although the second [video] sets it to 2.
constexpr ReadCase kReadCases[] = {
    {"Video", "Width", "640", "800"},
    {"VIDEO", "HEIGHT", "480", "600"},
    {" Video ", " Width ", "640", "800"},
    {"video", "windowtype", "Fullscreen", "Windowed"},
    {"Video", "Depth", "32", ""},  // present but empty: not the default
    {"Video", "Title", "", " spaced "},
    {"Video", "Half", "", "\"open"},
    {"Video", "Note", "", "a=b ; not a comment"},
    {"Video", "Volume", "80", "80"},  // commented out
    {"Video", "Gamma", "1", "1"},     // only in the second [video]
    {"Controls_Keyboard", "Map", "2", "M"},
    {"Controls_Keyboard", "jump", "J", "Space"},
    {"Sound", "Volume", "80", "80"},
};

}  // namespace

TEST_F(IniFileTest, ReadsValuesOfLfCrLfAndCrFiles)
{
    // The CR variant holds no LF at all, so a reader that splits only at LF would take the whole
    // file for one line.
    const std::pair<const char*, std::string> files[] = {
        {"LF", kSample}, {"CR/LF", WithCrLf(kSample)}, {"CR", WithCr(kSample)}};
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        WriteSettings(bytes);
        for (const ReadCase& c : kReadCases) {
            SCOPED_TRACE(std::string(c.section) + "/" + c.key);
            EXPECT_EQ(IniFile::ReadString(m_settings, c.section, c.key, c.defaultValue), c.expected);
        }
    }
}

TEST_F(IniFileTest, MissingFileOrFolderGivesTheDefault)
{
    EXPECT_EQ(IniFile::ReadString(m_settings, "Video", "Width", "640"), "640");
    EXPECT_EQ(IniFile::ReadInt(m_settings, "Video", "Width", 640), 640);
    // Here the folder is missing too, which must read the same as a missing file.
    const std::string nowhere = m_install.Path().string() + "\\nowhere\\Settings.ini";
    EXPECT_EQ(IniFile::ReadString(nowhere, "Video", "WindowType", "Fullscreen"), "Fullscreen");
}

TEST_F(IniFileTest, ValuesAndDefaultsAreCutToTheBuffer)
{
    const std::string longValue(300, 'x');
    WriteSettings("[Controls_Joystick]\nControllerName=" + longValue + "\nJump=BUTTON_01\n");
    // The size counts a closing terminator, as a C buffer would. The default size therefore keeps
    // 255 characters, 260 keeps 259, and 7 cuts "BUTTON_01" to "BUTTON".
    EXPECT_EQ(IniFile::ReadString(m_settings, "Controls_Joystick", "ControllerName", ""), longValue.substr(0, 255));
    EXPECT_EQ(IniFile::ReadString(m_settings, "Controls_Joystick", "ControllerName", "", 260), longValue.substr(0, 259));
    EXPECT_EQ(IniFile::ReadString(m_settings, "Controls_Joystick", "Jump", "", 7), "BUTTON");
    // The key is absent, so this is the default being cut: size 5 leaves "Full".
    EXPECT_EQ(IniFile::ReadString(m_settings, "Video", "WindowType", "Fullscreen", 5), "Full");
    EXPECT_EQ(IniFile::ReadString(m_settings, "Controls_Joystick", "Jump", "", 1), "");
    // Size 0 has no room even for a terminator. It must give an empty string and not wrap round
    // when one is subtracted.
    EXPECT_EQ(IniFile::ReadString(m_settings, "Controls_Joystick", "Jump", "", 0), "");
}

// Quotes are removed before the number is read, text after the digits is ignored, and numbers too
// large for an int stop at INT_MAX or INT_MIN. A key that is present but has no number gives 0;
// the default of 99 is only for a missing key.
TEST_F(IniFileTest, ReadIntTakesTheLeadingNumber)
{
    WriteSettings(
        "[Video]\r\nWidth=800\r\nNeg= -42px\r\nPlus=+7\r\nWord=abc\r\nEmpty=\r\nQuoted=\"12\"\r\n"
        "Huge=99999999999\r\nTiny=-99999999999\r\n");
    const struct {
        const char* key;
        int expected;
    } cases[] = {
        {"Width", 800},  {"Neg", -42},          {"Plus", 7},           {"Word", 0},      {"Empty", 0},
        {"Quoted", 12},  {"Huge", INT_MAX},     {"Tiny", INT_MIN},     {"Missing", 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(IniFile::ReadInt(m_settings, "video", c.key, 99), c.expected);
    }
}

// The old value is replaced up to the line end, so the spaces after 640 go, while the indent, the
// " = " and the file's own spelling of the key stay. The last line has no line end and must not
// gain one.
TEST_F(IniFileTest, ReplacingAValueKeepsEveryOtherByte)
{
    WriteSettings(
        "; settings\r\n"
        "[Video]\r\n"
        "  Width = 640   \r\n"
        "Height=480\r\n"
        "\r\n"
        "[Controls_Keyboard]\r\n"
        "MAP=M");
    ASSERT_TRUE(IniFile::WriteString(m_settings, "video", "width", "1024"));
    ASSERT_TRUE(IniFile::WriteString(m_settings, "Controls_Keyboard", "Map", "K"));
    EXPECT_EQ(SettingsOnDisk(),
              "; settings\r\n"
              "[Video]\r\n"
              "  Width = 1024\r\n"
              "Height=480\r\n"
              "\r\n"
              "[Controls_Keyboard]\r\n"
              "MAP=K");
    EXPECT_EQ(IniFile::ReadInt(m_settings, "Video", "Width", 0), 1024);
}

TEST_F(IniFileTest, CrOnlyFilesAreEditedInTheirOwnLineEnds)
{
    WriteSettings("[Video]\rWidth=640\rHeight=600\r[Sound]\rVolume=50\r");
    ASSERT_TRUE(IniFile::WriteString(m_settings, "Video", "Width", "800"));
    // Depth is new, so it is inserted before [Sound], and its line must end in CR like the others.
    ASSERT_TRUE(IniFile::WriteString(m_settings, "Video", "Depth", "16"));
    EXPECT_EQ(SettingsOnDisk(), "[Video]\rWidth=800\rHeight=600\rDepth=16\r[Sound]\rVolume=50\r");
    EXPECT_EQ(IniFile::ReadInt(m_settings, "Sound", "Volume", 80), 50);
}

// A new key goes below the last entry, not just above the next header. The blank line and the
// comment that lead into [Sound] therefore stay with [Sound]. [Texture] has no entries, so its key
// goes right below the header.
TEST_F(IniFileTest, NewKeysGoAfterTheLastEntryOfTheirSection)
{
    WriteSettings(
        "[Video]\n"
        "Width=640\n"
        "\n"
        "; about sound\n"
        "[Sound]\n"
        "Volume=80\n"
        "[Texture]\n");
    ASSERT_TRUE(IniFile::WriteString(m_settings, "VIDEO", "Height", "480"));
    ASSERT_TRUE(IniFile::WriteString(m_settings, "Sound", "Music", "on"));
    ASSERT_TRUE(IniFile::WriteString(m_settings, "Texture", "Quality", "High"));
    EXPECT_EQ(SettingsOnDisk(),
              "[Video]\n"
              "Width=640\n"
              "Height=480\n"
              "\n"
              "; about sound\n"
              "[Sound]\n"
              "Volume=80\n"
              "Music=on\n"
              "[Texture]\n"
              "Quality=High\n");
}

TEST_F(IniFileTest, NewSectionsGoAtTheEndWithTheFilesLineEnds)
{
    // The last line is unfinished. It must be closed with CR/LF before the blank line and the new
    // header follow, or the header would join "Width=640".
    WriteSettings("[Video]\r\nWidth=640");
    ASSERT_TRUE(IniFile::WriteString(m_settings, "Sound", "Volume", "80"));
    ASSERT_TRUE(IniFile::WriteString(m_settings, "Texture", "Quality", "Medium"));
    EXPECT_EQ(SettingsOnDisk(), "[Video]\r\nWidth=640\r\n\r\n[Sound]\r\nVolume=80\r\n\r\n[Texture]\r\nQuality=Medium\r\n");
}

TEST_F(IniFileTest, AMissingFileIsCreatedInItsExistingFolder)
{
    ASSERT_TRUE(IniFile::WriteString(m_settings, "Sound", "Volume", "80"));
    // With no existing line ends to copy, a new file uses LF.
    EXPECT_EQ(SettingsOnDisk(), "[Sound]\nVolume=80\n");
    EXPECT_EQ(IniFile::ReadString(m_install.Path().string() + "/DATA/CONFIG/settings.INI", "sound", "volume", ""), "80");
    // The path says "data" but the disk has "Data". On a case-sensitive file system, a write that
    // took the path literally would leave a second folder here.
    EXPECT_FALSE(fs::exists(m_install / "data"));
}

TEST_F(IniFileTest, RefusesWritesThatCannotBeReadBack)
{
    const std::string original = "[Video]\nWidth=640\n";
    WriteSettings(original);
    // Written as it stands, this value would add a section and a key of its own. Likewise a ']'
    // would end the section name early, a '=' would end the key early, and a blank key could not
    // be found again.
    EXPECT_FALSE(IniFile::WriteString(m_settings, "Video", "Width", "800\n[Cheat]\nGod=1"));
    EXPECT_FALSE(IniFile::WriteString(m_settings, "Vid]eo", "Width", "800"));
    EXPECT_FALSE(IniFile::WriteString(m_settings, "Video", "Wid=th", "800"));
    EXPECT_FALSE(IniFile::WriteString(m_settings, "Video", " ", "800"));
    EXPECT_EQ(SettingsOnDisk(), original);

    const std::string noFolder = m_install.Path().string() + "\\data\\missing\\Settings.ini";
    EXPECT_FALSE(IniFile::WriteString(noFolder, "Sound", "Volume", "80"));
    // A write may create the file but not its folder.
    EXPECT_FALSE(fs::exists(m_install / "data/missing"));
}

TEST_F(IniFileTest, WritesLeaveNoScratchFilesAndKeepThePermissions)
{
    WriteSettings("[Video]\nWidth=640\n");
    // Mode 0600 is narrower than what new files usually get, so a replacement file that did not
    // copy the old mode would show up below.
    fs::permissions(m_install / "Data/config/Settings.ini", fs::perms::owner_read | fs::perms::owner_write);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(IniFile::WriteString(m_settings, "Video", "Width", std::to_string(800 + i)));
    EXPECT_EQ(fs::status(m_install / "Data/config/Settings.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Counting the entries catches a temporary file left behind by any of the three writes.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(m_install / "Data/config")) {
        EXPECT_EQ(entry.path().filename(), "Settings.ini");
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// A file the player made read-only (mode 0444) is protected: the write is refused and
// the file stays as it was, for root as for anyone, though its folder may be written.
TEST_F(IniFileTest, AReadOnlyFileIsNotReplaced)
{
    const std::string original = "[Video]\nWidth=640\n";
    WriteSettings(original);
    const fs::path file = m_install / "Data/config/Settings.ini";
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file, readOnly);
    // The inode tells whether it is still the same file. Replacing it by a rename would give
    // another inode even if the bytes were equal.
    const auto inode = [&] {
        struct stat st {};
        ::stat(file.c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    EXPECT_FALSE(IniFile::WriteString(m_settings, "Video", "Width", "800"));
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, readOnly);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SettingsOnDisk(), original);
    // The same write works once the mode allows it, so the refusal above came from the mode alone.
    EXPECT_TRUE(IniFile::WriteString(m_settings, "Video", "Width", "800"));
}

TEST_F(IniFileTest, AFileThatCannotBeReadOrReplacedIsLeftAlone)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    const std::string original = "[Video]\nWidth=640\n";
    WriteSettings(original);
    const fs::path file = m_install / "Data/config/Settings.ini";
    const fs::path folder = m_install / "Data/config";

    // An unreadable file must not be taken for an empty one, or the write would replace all
    // settings with just the new section.
    fs::permissions(file, fs::perms::none);
    EXPECT_FALSE(IniFile::WriteString(m_settings, "Sound", "Volume", "80"));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SettingsOnDisk(), original);

    // The file can be read and written here, but its folder accepts no new names, so no
    // replacement can be put beside it. The write must then fail and leave the old file whole.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(IniFile::WriteString(m_settings, "Sound", "Volume", "80"));
    // Restored before the fixture ends, because entries cannot be removed from a folder without
    // write permission.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(SettingsOnDisk(), original);
}
