/*
 * Checks the tables and lookup functions that the game and the launcher share for settings: key
 * names, axis names, button names, default values and section entries. The lookups answer unknown
 * text with a marker, -1 for keys and axes and 0 for buttons, and the tests lean on that to tell a
 * known value from a bad one. One test also reads the shipped Settings.ini and compares it with
 * the built-in defaults.
 */
#include "Base/SettingsContract.h"

#include "BuildPaths.h"
#include "Platform/IniFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Folds just the letters a to z, so the result does not depend on the locale: "Button_1a" becomes
// "BUTTON_1A".
std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return out;
}

TEST(SettingsContract, TheGameKnowsEveryKeyNameOnce)
{
    // Names that differ only in case fold to one entry, which leaves the set smaller than the
    // table.
    std::set<std::string> names;
    for (const KeyNameTable::Entry& entry : KeyNameTable::All())
        names.insert(Upper(entry.name));
    EXPECT_EQ(names.size(), KeyNameTable::All().size());
    // Pins the table's size, so adding or removing a key name means changing this number too.
    EXPECT_EQ(KeyNameTable::All().size(), 106u);
    // The launcher's spellings are the game's names in another case.
    EXPECT_EQ(settings::KeyNameIndex("Space"), settings::KeyNameIndex("SPACE"));
    EXPECT_GE(settings::KeyNameIndex("numpent"), 0);
    EXPECT_EQ(settings::KeyNameIndex(""), -1);
    EXPECT_EQ(settings::KeyNameIndex("SPACEBAR"), -1);
    EXPECT_EQ(settings::AxisIndex("Y-Axis"), 1);
    EXPECT_EQ(settings::AxisIndex("z-rotation"), 5);
    EXPECT_EQ(settings::AxisIndex("W-AXIS"), -1);
}

TEST(SettingsContract, ButtonNamesInAnyCaseGiveTheirNumber)
{
    // A valid name has exactly two digits and a number from 1 to 12; 0 means "not a button".
    // "BUTTON_1" is too short, "BUTTON_001" too long, and "BUTTON_13" is out of range.
    const std::pair<const char*, int> cases[] = {
        {"BUTTON_01", 1}, {"Button_07", 7}, {"button_12", 12}, {"BUTTON_13", 0}, {"BUTTON_00", 0},
        {"BUTTON_1", 0},  {"BUTTON_001", 0}, {"BUTTONX07", 0}, {"", 0},          {"Button_1a", 0},
    };
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(settings::ButtonNumber(text), number);
    }
}

// With no settings file, no two actions share a key or a button in either program,
// and every default is a value the game understands.
TEST(SettingsContract, DefaultsAreKnownAndNeverCollide)
{
    // The sets below start empty for each program, so a key used by both the game and the launcher
    // is no collision.
    for (bool game : {false, true}) {
        SCOPED_TRACE(game ? "game" : "launcher");
        std::set<int> keys;
        for (const settings::Key& key : settings::kKeyboard) {
            const char* value = game ? key.gameDefault : key.launcherDefault;
            // A fatal check, because the lookup below must not be given a null pointer.
            ASSERT_NE(value, nullptr) << key.name;
            const int index = settings::KeyNameIndex(value);
            EXPECT_GE(index, 0) << key.name;
            // insert().second is false when the index is already in the set. Indices are compared
            // rather than text, so two spellings of one key count as shared.
            EXPECT_TRUE(keys.insert(index).second) << key.name << " shares its key";
        }
        std::set<int> buttons;
        for (const settings::Key& key : settings::kJoystickButtons) {
            const int number = settings::ButtonNumber(game ? key.gameDefault : key.launcherDefault);
            EXPECT_GT(number, 0) << key.name;
            EXPECT_TRUE(buttons.insert(number).second) << key.name << " shares its button";
        }
        for (const settings::Key* axis : {&settings::kForwardBackwardAxis, &settings::kLeftRightAxis})
            EXPECT_GE(settings::AxisIndex(game ? axis->gameDefault : axis->launcherDefault), 0);
    }
}

// The README, the help pages and the game's hints name one set of keys: the launcher's
// page shows the keys the game plays with, and the file we ship binds the same ones.
TEST(SettingsContract, TheGameTheLauncherAndTheShippedFileHaveOneSetOfKeys)
{
    const std::string shipped = GLOWMARSH_SOURCE_DIR "/data/Data/config/Settings.ini";
    EXPECT_TRUE(EqualsIgnoreCase(IniFile::ReadString(shipped, settings::kControlType.section,
                                                     settings::kControlType.name, "<missing>", 256),
                                 settings::kKeyboardControl));
    for (const settings::Key& key : settings::kKeyboard) {
        SCOPED_TRACE(std::string(key.name));
        EXPECT_EQ(settings::KeyNameIndex(key.launcherDefault), settings::KeyNameIndex(key.gameDefault));
        // An absent entry yields "<missing>", whose index is -1. That cannot match a default,
        // since the test above requires every default to have an index of 0 or more.
        EXPECT_EQ(settings::KeyNameIndex(IniFile::ReadString(shipped, key.section, key.name, "<missing>", 256)),
                  settings::KeyNameIndex(key.gameDefault));
    }
    // Pins the table's order as well: the fifth row must stay the action bound to J.
    EXPECT_EQ(settings::KeyNameIndex(settings::kKeyboard[4].gameDefault), settings::KeyNameIndex("J"));
}

TEST(SettingsContract, KeysOfOneSectionAreDistinct)
{
    std::set<std::string> seen;
    // Joins section and name after folding both, so the same name may appear in two sections, but
    // not twice in one section under different case.
    const auto add = [&seen](const settings::Key& key) {
        EXPECT_TRUE(seen.insert(Upper(key.section) + "/" + Upper(key.name)).second) << key.section << "/" << key.name;
    };
    for (const settings::Key* key : {&settings::kWidth, &settings::kHeight, &settings::kDepth, &settings::kWindowType,
                                     &settings::kVolume, &settings::kTextureQuality, &settings::kControlType,
                                     &settings::kControllerName, &settings::kForwardBackwardAxis,
                                     &settings::kLeftRightAxis})
        add(*key);
    for (const auto* table : {&settings::kKeyboard})
        for (const settings::Key& key : *table)
            add(key);
    for (const settings::Key& key : settings::kSetupKeyboard)
        add(key);
    for (const settings::Key& key : settings::kJoystickButtons)
        add(key);
    // The two tables are matched by position, so a row moved in one must move in the other.
    for (size_t i = 0; i < settings::kKeyboard.size(); ++i)
        EXPECT_EQ(settings::kKeyboard[i].name, settings::kActions[i]);
}

}  // namespace
