// The options page's rules over a real Settings.ini in a temporary installation folder.
#include "Launcher/OptionsPageModel.h"

#include "Platform/IniFile.h"
#include "support/InstallationFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Model = OptionsPageModel;

// Gives each test a fresh folder and a page model over it, with two ways to look at the file: its
// exact bytes, and single keys read through IniFile. Comparing both with the model's Shown state
// tells whether what the page displays and what it stored agree.
class OptionsPageModelTest : public testing::Test {
protected:
    std::string OnDisk() const
    {
        // Raw bytes, so comparisons also cover line endings, order and text the model does not
        // know.
        const std::vector<uint8_t> bytes = m_install.Read("Data/config/Settings.ini");
        return std::string(bytes.begin(), bytes.end());
    }
    void Store(const std::string& bytes) const { m_install.Write("Data/config/Settings.ini", bytes); }
    std::string File(const char* section, const char* key) const
    {
        // The fallback text marks a key that is absent, so a test can tell it from one that was
        // stored.
        return IniFile::ReadString(kSettingsFile, section, key, "<missing>", 260);
    }

    InstallationFolder m_install;
    LauncherSettings m_settings;
    std::vector<std::string> m_scripts;
    // Declared last because it is built from m_settings, and its callback appends to m_scripts.
    // The callback records script names instead of running anything.
    Model m_model{m_settings, [this](const std::string& script) { m_scripts.push_back(script); }};
};

TEST_F(OptionsPageModelTest, WithoutAFileShowingThePageStoresTheNineKeysItShows)
{
    // Show returns true only when what it had to store was saved.
    ASSERT_TRUE(m_model.Show());
    const Model::State& shown = m_model.Shown();
    EXPECT_EQ(shown.resolution, 3u);  // 640 x 480
    EXPECT_EQ(shown.quality, Model::Quality::Medium);
    EXPECT_EQ(shown.mode, Model::Mode::Keyboard);
    EXPECT_EQ(shown.texts, (std::array<std::string, 9>{"W", "S", "A", "D", "J", "I", "1", "2", "M"}));
    // Only the keyboard section is written. The resolution, quality and control type shown are
    // defaults that stay out of the file.
    EXPECT_EQ(OnDisk(), "[Controls_Keyboard]\nForward=W\nBackward=S\nTurnLeft=A\nTurnRight=D\nJump=J\n"
                        "Cam=I\nPU1=1\nPU2=2\nMAP=M\n");
}

// What the game binds for each action: its own reading of the file, key names compared
// as the game compares them.
std::array<int, 9> GameBindings()
{
    // Goes around the model and uses the game's own defaults for absent keys. Comparing indexes
    // instead of text lets Show change the spelling of a key name, but not the key it means.
    std::array<int, 9> bound{};
    for (size_t i = 0; i < bound.size(); ++i) {
        const settings::Key& key = settings::kKeyboard[i];
        bound[i] = settings::KeyNameIndex(
            IniFile::ReadString(kSettingsFile, key.section, key.name, key.gameDefault, settings::kGameBuffer));
    }
    return bound;
}

TEST_F(OptionsPageModelTest, ShowingThePageNeverChangesWhatTheGameBinds)
{
    // With missing keys, Show writes the defaults it displays, so these must bind the same keys as
    // the game's defaults. The last file also gives Map the key that PU2 has by default; Show must
    // leave both bindings as they are.
    const std::pair<const char*, const char*> files[] = {
        {"no file", nullptr},
        {"the shipped keys", "[Controls]\nControlType=Keyboard\n[Controls_Keyboard]\nForward=W\nBackward=S\n"
                             "TurnLeft=A\nTurnRight=D\nJump=J\nCam=I\nPU1=1\nPU2=2\nMap=M\n"},
        {"only some keys", "[Controls_Keyboard]\nForward=UPARROW\nCam=k\n"},
        {"jump on the space bar", "[Controls_Keyboard]\nJump=Space\n"},
        {"an empty jump line binds nothing", "[Controls_Keyboard]\nJump=\nMap=2\n"},
    };
    // One model serves all the files, so each Show has to read the file afresh.
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        if (bytes)
            Store(bytes);
        else
            fs::remove(m_install / "Data/config/Settings.ini");
        // Taken before Show, because Show may write to the file.
        const std::array<int, 9> before = GameBindings();
        ASSERT_TRUE(m_model.Show());
        EXPECT_EQ(GameBindings(), before);
    }
}

// An empty optional means the page marks no choice, which differs from a missing setting, for
// which it shows a default.
struct ShownCase {
    const char* what;
    const char* file;
    std::optional<size_t> resolution;
    std::optional<Model::Quality> quality;
    Model::Mode mode;
};

TEST_F(OptionsPageModelTest, WhatThePageShowsFromTheFile)
{
    // Width and height must match together: 1024 is a known width, but not with 600. In the last
    // case no size is given, so the default at index 3 is shown.
    const ShownCase cases[] = {
        {"1024 with 600 is no size of the page", "[Video]\nWidth=1024\nHeight=600\n", std::nullopt,
         Model::Quality::Medium, Model::Mode::Keyboard},
        {"sizes and names in any case", "[video]\nwidth=1280\nheight=960\n[texture]\nquality=high\n"
                                        "[controls]\ncontroltype=joystick\n",
         0u, Model::Quality::High, Model::Mode::Joystick},
        {"unknown values choose nothing", "[Texture]\nQuality=Ultra\n[Controls]\nControlType=Mouse\n",
         3u, std::nullopt, Model::Mode::Unknown},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.file);
        // The result is not checked, since these cases are about what is displayed.
        m_model.Show();
        EXPECT_EQ(m_model.Shown().resolution, c.resolution);
        EXPECT_EQ(m_model.Shown().quality, c.quality);
        EXPECT_EQ(m_model.Shown().mode, c.mode);
    }
    // A control type the page does not know writes nothing.
    EXPECT_EQ(OnDisk(), "[Texture]\nQuality=Ultra\n[Controls]\nControlType=Mouse\n");
}

TEST_F(OptionsPageModelTest, TypedKeysAreStoredAsTheGameNamesThem)
{
    ASSERT_TRUE(m_model.Show());
    struct Typed {
        size_t action;
        const char* typed;
        const char* stored;
    };
    // Letters are stored in upper case and a typed space under its name, while other characters
    // such as the minus stay as typed.
    const Typed cases[] = {{Model::kForward, "w", "W"}, {Model::kJump, " ", "SPACE"}, {Model::kCam, "-", "-"},
                           {Model::kMap, "k", "K"},     {Model::kPU1, "Q", "Q"}};
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(m_model.TypeKey(c.action, c.typed), Model::KeyOutcome::Stored);
        // An accepted key must show on the page and be in the file at once, with no separate save
        // step.
        EXPECT_EQ(m_model.Shown().texts[c.action], c.stored);
        EXPECT_EQ(File("Controls_Keyboard", settings::kActions[c.action].data()), c.stored);
    }
    // Nothing typed stores nothing: the key stays.
    EXPECT_EQ(m_model.TypeKey(Model::kForward, ""), Model::KeyOutcome::Ignored);
    EXPECT_EQ(File("Controls_Keyboard", "Forward"), "W");
}

TEST_F(OptionsPageModelTest, AKeyAnotherActionHoldsIsRefusedAndTheActionKeepsItsKey)
{
    ASSERT_TRUE(m_model.Show());
    // Forward takes Backward's key; Jump takes the map's in another case; a pick of Cam's.
    EXPECT_EQ(m_model.TypeKey(Model::kForward, "s"), Model::KeyOutcome::InUse);
    // Typed "m" clashes with the stored "M", so the comparison ignores case.
    EXPECT_EQ(m_model.TypeKey(Model::kJump, "m"), Model::KeyOutcome::InUse);
    // Picking a key goes through the same clash check as typing one.
    EXPECT_EQ(m_model.PickKey(Model::kPU2, "I"), Model::KeyOutcome::InUse);
    EXPECT_EQ(m_model.TypeKey(Model::kForward, "j"), Model::KeyOutcome::InUse);  // Jump holds "J"
    // A refusal must leave both the page and the file with the old key.
    EXPECT_EQ(m_model.Shown().texts[Model::kForward], "W");
    EXPECT_EQ(File("Controls_Keyboard", "Forward"), "W");
    EXPECT_EQ(File("Controls_Keyboard", "Jump"), "J");
    EXPECT_EQ(File("Controls_Keyboard", "PU2"), "2");
    // Its own key again is no clash.
    EXPECT_EQ(m_model.TypeKey(Model::kForward, "w"), Model::KeyOutcome::Stored);
}

TEST_F(OptionsPageModelTest, BoundKeysForThePickerLeaveTheActionsOwnSlotEmpty)
{
    ASSERT_TRUE(m_model.Show());
    // With its own key listed, the action would appear to clash with itself in the picker.
    EXPECT_EQ(m_model.BoundKeysFor(Model::kForward),
              (std::array<std::string, 9>{"", "S", "A", "D", "J", "I", "1", "2", "M"}));
    EXPECT_EQ(m_model.PickKey(Model::kForward, "UPARROW"), Model::KeyOutcome::Stored);
    EXPECT_EQ(File("Controls_Keyboard", "Forward"), "UPARROW");
}

TEST_F(OptionsPageModelTest, ResolutionQualityAndControlTypeAreWrittenAtOnce)
{
    // WindowType is not set by the page; it is here to show that writing the size keeps other keys
    // of the same section.
    Store("[Video]\nWidth=640\nHeight=480\nWindowType=Window\n");
    ASSERT_TRUE(m_model.Show());
    // One index writes two keys, the width and the height.
    ASSERT_TRUE(m_model.SetResolution(1));
    EXPECT_EQ(File("Video", "Width"), "1024");
    EXPECT_EQ(File("Video", "Height"), "768");
    EXPECT_EQ(File("Video", "WindowType"), "Window");
    ASSERT_TRUE(m_model.SetQuality(Model::Quality::High));
    EXPECT_EQ(File("Texture", "Quality"), "High");
    ASSERT_TRUE(m_model.SetQuality(Model::Quality::Medium));
    // Each change of quality hands over one script, in order. Showing the page and setting the
    // resolution hand over none.
    EXPECT_EQ(m_scripts, (std::vector<std::string>{"Data\\Config\\High.sh", "Data\\Config\\Medium.sh"}));

    ASSERT_TRUE(m_model.SetMode(Model::Mode::Joystick));
    EXPECT_EQ(File("Controls", "ControlType"), "JOYSTICK");
    // Forward and backward share one axis, as do the two turns, so each axis text appears twice.
    EXPECT_EQ(m_model.Shown().texts, (std::array<std::string, 9>{"Y-Axis", "Y-Axis", "X-Axis", "X-Axis", "But 1",
                                                                 "But 2", "But 3", "But 4", "But 5"}));
    // Joystick texts are never keys: typing in joystick mode stores nothing.
    EXPECT_EQ(m_model.TypeKey(Model::kForward, "k"), Model::KeyOutcome::Ignored);
    // The keyboard section keeps its keys while the joystick is in use.
    EXPECT_EQ(File("Controls_Keyboard", "Forward"), "W");

    // Back to the keyboard: the type, then the nine keys shown.
    Store(OnDisk() + "[Controls_Keyboard]\nForward=w\n");
    ASSERT_TRUE(m_model.SetMode(Model::Mode::Keyboard));
    EXPECT_EQ(File("Controls", "ControlType"), "KEYBOARD");
    EXPECT_EQ(m_model.Shown().texts[Model::kForward], "W");
    EXPECT_EQ(File("Controls_Keyboard", "Forward"), "W");
}

TEST_F(OptionsPageModelTest, JoystickValuesShowInTheirShortForms)
{
    Store("[Controls]\nControlType=Joystick\n[Controls_Joystick]\nForwardBackward=x-rotation\nLeftRight=Y-ROTATION\n"
          "Jump=BUTTON_03\nCam=button_12\nPU1=Button_13\nMAP=Z-Axis\n");
    const std::string before = OnDisk();
    ASSERT_TRUE(m_model.Show());
    // Axis and button names are shortened whatever their case: button_12 becomes But 12. Button_13
    // has no short form and is shown as stored, and PU2, absent from the file, shows its default
    // But 4.
    EXPECT_EQ(m_model.Shown().texts, (std::array<std::string, 9>{"X-Rot", "X-Rot", "Y-Rot", "Y-Rot", "But 3",
                                                                 "But 12", "Button_13", "But 4", "Z-Axis"}));
    EXPECT_EQ(OnDisk(), before);  // showing joystick mode writes nothing
}

TEST_F(OptionsPageModelTest, TheControllersChoiceIsStoredInNamesTheGameReads)
{
    Store("[Controls]\nControlType=JOYSTICK\n[Controls_Joystick]\nPU1=BUTTON_09\n");
    ASSERT_TRUE(m_model.Show());
    // Nine labels in the order of the actions, with each axis given twice. Health is not a button
    // label and stands for an action that was never assigned.
    Model::ControllerChoice choice{"Pad One", {"Z-Axis", "Z-Axis", "X-Rotation", "X-Rotation", "Button 3",
                                              "Button 12", "Button 13", "Health", "Button 5"}};
    ASSERT_TRUE(m_model.ApplyController(choice));
    EXPECT_EQ(File("Controls_Joystick", "ControllerName"), "Pad One");
    // The pair of labels for forward and backward ends up in one key.
    EXPECT_EQ(File("Controls_Joystick", "ForwardBackward"), "Z-Axis");
    EXPECT_EQ(File("Controls_Joystick", "LeftRight"), "X-Rotation");
    // The number is written with two digits after an underscore, so Button 3 becomes Button_03.
    EXPECT_EQ(File("Controls_Joystick", "Jump"), "Button_03");
    EXPECT_EQ(File("Controls_Joystick", "Cam"), "Button_12");
    // A button the file cannot name and an action never assigned keep their values.
    EXPECT_EQ(File("Controls_Joystick", "PU1"), "BUTTON_09");
    EXPECT_EQ(File("Controls_Joystick", "PU2"), "<missing>");
    EXPECT_EQ(File("Controls_Joystick", "Map"), "Button_05");
    // The texts follow the file and not the choice: PU1 shows the 9 that was kept, and PU2 its
    // default.
    EXPECT_EQ(m_model.Shown().texts, (std::array<std::string, 9>{"Z-Axis", "Z-Axis", "X-Rot", "X-Rot", "But 3",
                                                                 "But 12", "But 9", "But 4", "But 5"}));
    // The game's own reading of what was stored.
    EXPECT_EQ(settings::ButtonNumber(File("Controls_Joystick", "Jump")), 3);
    EXPECT_EQ(settings::AxisIndex(File("Controls_Joystick", "LeftRight")), 3);
}

TEST_F(OptionsPageModelTest, UnknownKeysAndNamesInTheFileSurvive)
{
    Store("; the player's notes\r\n[Controls_Keyboard]\r\nForward=Blah\r\nExtra=1\r\n[Mine]\r\nA=b\r\n");
    ASSERT_TRUE(m_model.Show());
    // A key name the game does not know is shown as it stands, not replaced by the default W.
    EXPECT_EQ(m_model.Shown().texts[Model::kForward], "Blah");
    const std::string after = OnDisk();
    // Searches for pieces instead of comparing the whole file, because Show adds the missing keys.
    // The line endings are part of each piece, so they must survive too.
    for (const char* kept : {"; the player's notes\r\n", "Forward=Blah\r\n", "Extra=1\r\n", "[Mine]\r\nA=b\r\n"})
        EXPECT_NE(after.find(kept), std::string::npos) << kept << " in\n" << after;
}

TEST_F(OptionsPageModelTest, AFileThatCannotBeWrittenIsSaidAndKeptWhole)
{
    // Root ignores the permission bits this test relies on.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    // Only Forward is present, so Show has the other eight keys to store and must run into the
    // write failure.
    const std::string before = "[Controls_Keyboard]\nForward=K\n";
    Store(before);
    const fs::path file = m_install / "Data/config/Settings.ini";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(m_model.Show());
    // A failed save does not stop the page from showing what it read.
    EXPECT_EQ(m_model.Shown().texts[Model::kForward], "K");
    EXPECT_EQ(m_model.TypeKey(Model::kBackward, "x"), Model::KeyOutcome::NotSaved);
    EXPECT_FALSE(m_model.SetResolution(0));
    EXPECT_EQ(OnDisk(), before);

    // Unreadable: defaults are shown, and nothing replaces the file.
    fs::permissions(file, fs::perms::none);
    EXPECT_FALSE(m_model.Show());
    EXPECT_EQ(m_model.Shown().texts[Model::kForward], "W");
    // Read access has to be back before OnDisk can compare the bytes.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(OnDisk(), before);
}

TEST_F(OptionsPageModelTest, WithoutItsFolderNothingIsWrittenAndThePageSaysSo)
{
    fs::remove_all(m_install / "Data/config");
    EXPECT_FALSE(m_model.Show());
    EXPECT_EQ(m_model.Shown().texts[Model::kJump], "J");
    // Show must not create the folder to make its save succeed.
    EXPECT_FALSE(fs::exists(m_install / "Data/config"));
}

}  // namespace

namespace {

// A name the file cannot take (a folder in its place) reads as no file and refuses
// every write, whoever runs the test.
TEST_F(OptionsPageModelTest, ASettingsFileThatCannotBeReadIsNeverReplaced)
{
    // A folder with the file's name blocks reading and writing without relying on permissions, so
    // this also works for root.
    fs::create_directories(m_install / "Data/config/Settings.ini");
    EXPECT_FALSE(m_model.Show());
    EXPECT_EQ(m_model.Shown().texts[Model::kJump], "J");
    // The key is free, so the outcome is the failed save and not a clash.
    EXPECT_EQ(m_model.TypeKey(Model::kForward, "k"), Model::KeyOutcome::NotSaved);
    EXPECT_FALSE(m_model.SetQuality(Model::Quality::High));
    EXPECT_TRUE(fs::is_directory(m_install / "Data/config/Settings.ini"));
}

}  // namespace
