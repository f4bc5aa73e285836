#include "Launcher/LauncherSettings.h"

#include "Platform/IniFile.h"
#include "support/InstallationFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// What the game reads: the same key through the same INI code, with the game's default.
std::string GameReads(const settings::Key& key)
{
    return IniFile::ReadString(kSettingsFile, key.section, key.name, key.gameDefault, settings::kGameBuffer);
}

class LauncherSettingsTest : public testing::Test {
protected:
    std::string OnDisk() const
    {
        const std::vector<uint8_t> bytes = m_install.Read("Data/config/Settings.ini");
        return std::string(bytes.begin(), bytes.end());
    }
    void Store(const std::string& bytes) const { m_install.Write("Data/config/Settings.ini", bytes); }

    InstallationFolder m_install;
    LauncherSettings m_settings;
};

const settings::Key& KeyboardKey(std::string_view action)
{
    for (const settings::Key& key : settings::kKeyboard)
        if (key.name == action)
            return key;
    return settings::kKeyboard[0];
}

TEST_F(LauncherSettingsTest, WithoutAFileEachProgramHasItsDefaults)
{
    EXPECT_EQ(m_settings.Read(KeyboardKey("Jump")), "J");
    EXPECT_EQ(GameReads(KeyboardKey("Jump")), "J");
    EXPECT_EQ(m_settings.Read(KeyboardKey("Map")), "M");
    EXPECT_EQ(GameReads(KeyboardKey("Map")), "M");
    EXPECT_EQ(m_settings.ReadInt(settings::kWidth), 640);
    EXPECT_EQ(m_settings.Read(settings::kTextureQuality), "Medium");
    EXPECT_EQ(m_settings.Read(settings::kVolume), "");  // not the launcher's key
    EXPECT_FALSE(fs::exists(m_install / "Data/config/Settings.ini"));
}

// The launcher stores its own spellings; the game finds them in its lists.
TEST_F(LauncherSettingsTest, WhatTheLauncherStoresTheGameUnderstands)
{
    ASSERT_TRUE(m_settings.Write(KeyboardKey("Jump"), "Space"));
    ASSERT_TRUE(m_settings.Write(settings::kJoystickButtons[1], "Button_07"));
    ASSERT_TRUE(m_settings.Write(settings::kForwardBackwardAxis, "y-axis"));
    ASSERT_TRUE(m_settings.Write(settings::kControlType, "JOYSTICK"));
    EXPECT_EQ(settings::KeyNameIndex(GameReads(KeyboardKey("Jump"))), settings::KeyNameIndex("SPACE"));
    EXPECT_EQ(settings::ButtonNumber(GameReads(settings::kJoystickButtons[1])), 7);
    EXPECT_EQ(settings::AxisIndex(GameReads(settings::kForwardBackwardAxis)), 1);
    EXPECT_TRUE(EqualsIgnoreCase(GameReads(settings::kControlType), settings::kJoystickControl));

    // And the game's own write is read back by the launcher untouched.
    ASSERT_TRUE(IniFile::WriteString(kSettingsFile, settings::kVolume.section, settings::kVolume.name, "65"));
    EXPECT_EQ(m_settings.Read(settings::kVolume), "65");
    EXPECT_EQ(m_settings.Read(settings::kJoystickButtons[1]), "Button_07");
}

TEST_F(LauncherSettingsTest, MapAndMAPAreOneKey)
{
    Store("[Controls_Keyboard]\nMAP=M\nJump=J\n");
    EXPECT_EQ(m_settings.Read(KeyboardKey("Map")), "M");
    ASSERT_TRUE(m_settings.Write(KeyboardKey("Map"), "K"));
    EXPECT_EQ(OnDisk(), "[Controls_Keyboard]\nMAP=K\nJump=J\n");
    EXPECT_EQ(GameReads(KeyboardKey("Map")), "K");
}

// Files edited by hand: a second [Video], CR-only lines, a value far longer than any
// reader keeps. The launcher reads and writes the first section, cuts long values to
// its buffer, and leaves every other line as it was.
TEST_F(LauncherSettingsTest, OddFilesAreReadSafelyAndKeptWhole)
{
    const std::string longValue(1000, 'v');
    Store("[Video]\nWidth=800\n[Sound]\nVolume=" + longValue + "\n[VIDEO]\nWidth=1280\nHeight=960\n");
    EXPECT_EQ(m_settings.ReadInt(settings::kWidth), 800);
    EXPECT_EQ(m_settings.ReadInt(settings::kHeight), 480);  // only in the second [Video]
    EXPECT_EQ(m_settings.Read(settings::kVolume), std::string(259, 'v'));
    EXPECT_EQ(m_settings.Read(settings::kVolume, settings::kDialogBuffer), std::string(255, 'v'));
    ASSERT_TRUE(m_settings.Write(settings::kHeight, "768"));
    EXPECT_EQ(m_settings.ReadInt(settings::kHeight), 768);
    EXPECT_EQ(OnDisk(), "[Video]\nWidth=800\nHeight=768\n[Sound]\nVolume=" + longValue
                            + "\n[VIDEO]\nWidth=1280\nHeight=960\n");

    Store("[Video]\rWidth=1024\rHeight=768\r");
    EXPECT_EQ(m_settings.ReadInt(settings::kWidth), 1024);
    EXPECT_EQ(GameReads(settings::kHeight), "768");
    ASSERT_TRUE(m_settings.Write(settings::kWidth, "800"));
    EXPECT_EQ(OnDisk(), "[Video]\rWidth=800\rHeight=768\r");
}

TEST_F(LauncherSettingsTest, AWriteThatCannotBeDoneChangesNothing)
{
    Store("[Video]\nWidth=800\n");
    EXPECT_FALSE(m_settings.Write(settings::kWidth, "1024\n[Evil]"));
    EXPECT_EQ(OnDisk(), "[Video]\nWidth=800\n");
    fs::remove_all(m_install / "Data/config");
    EXPECT_FALSE(m_settings.Write(settings::kWidth, "1024"));
    EXPECT_FALSE(fs::exists(m_install / "Data/config"));
}

// The game may read while the launcher writes: it must always find the whole file.
TEST_F(LauncherSettingsTest, AReaderNeverSeesHalfAWrite)
{
    std::string padding(20000, 'x');
    Store("[Video]\nWidth=640\nHeight=480\n[Notes]\nText=" + padding + "\n[Texture]\nQuality=High\n");
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread game([&] {
        while (!done) {
            if (GameReads(settings::kHeight) != "480" || IniFile::ReadString(kSettingsFile, "Texture", "Quality", "") != "High")
                ++torn;
        }
    });
    for (int i = 0; i < 200; ++i)
        m_settings.Write(settings::kWidth, i % 2 ? "1024" : "800");
    done = true;
    game.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(m_settings.ReadInt(settings::kWidth), 800 + (199 % 2) * 224);
}

}  // namespace
