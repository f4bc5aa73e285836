#pragma once
#include "Base/AsciiCase.h"
#include "Base/KeyNameTable.h"
#include "Base/SettingsFile.h"

#include <array>
#include <string_view>

// Every key of Settings.ini that the game and the launcher share, with each program's
// default and the value names they write and understand. Both programs read and write
// the file only through these, so a value one of them stores is one the other reads.
//
// Names of sections, keys and values match without regard to ASCII case: the launcher
// writes "Button_07", "Y-Axis" or "Space" where the game's lists say "BUTTON_07",
// "Y-AXIS" and "SPACE", and "MAP" and "Map" are one key.
//
// The game and the launcher have one set of default keys, the one the README, the help
// pages and every hint in the game name: with no file the hero jumps on "J", the map is
// on "M" (the health power-up keeps "2") and the joystick map on button 5 (the health
// power-up keeps button 4). So the options page, which stores what it shows, never
// changes a binding the player has not changed.
namespace settings {

struct Key {
    std::string_view section;
    std::string_view name;
    const char* launcherDefault;  // nullptr: the launcher does not read the key
    const char* gameDefault;      // nullptr: the game does not read the key
};

// Value lengths each reader keeps (its buffer less the terminator).
inline constexpr size_t kOptionsPageBuffer = 260;
inline constexpr size_t kDialogBuffer = 256;  // controller and keyboard setup dialogs
inline constexpr size_t kGameBuffer = 256;

inline constexpr Key kWidth{"Video", "Width", "640", "640"};
inline constexpr Key kHeight{"Video", "Height", "480", "480"};
inline constexpr Key kDepth{"Video", "Depth", nullptr, "32"};
inline constexpr Key kWindowType{"Video", "WindowType", nullptr, "Fullscreen"};
inline constexpr Key kVolume{"Sound", "Volume", nullptr, "80"};  // written by the game, "%0.0f"
inline constexpr Key kTextureQuality{"Texture", "Quality", "Medium", nullptr};
inline constexpr Key kControlType{"Controls", "ControlType", "KEYBOARD", "Keyboard"};

// [Online]: where the launcher finds the online high-score service (the launcher's
// alone). A player, or a test, may point it elsewhere.
inline constexpr Key kHighScoreSite{"Online", "HighScoreSite", "https://highscores.glowmarsh.example/", nullptr};
inline constexpr size_t kAddressBuffer = 1024;

// The nine control actions, in the order the key lists name them.
inline constexpr std::array<std::string_view, 9> kActions = {
    "Forward", "Backward", "TurnLeft", "TurnRight", "Jump", "Cam", "PU1", "PU2", "Map"};

// [Controls_Keyboard]: one key name per action.
inline constexpr std::array<Key, 9> kKeyboard = {{
    {"Controls_Keyboard", "Forward", "W", "W"},
    {"Controls_Keyboard", "Backward", "S", "S"},
    {"Controls_Keyboard", "TurnLeft", "A", "A"},
    {"Controls_Keyboard", "TurnRight", "D", "D"},
    {"Controls_Keyboard", "Jump", "J", "J"},
    {"Controls_Keyboard", "Cam", "I", "I"},
    {"Controls_Keyboard", "PU1", "1", "1"},
    {"Controls_Keyboard", "PU2", "2", "2"},
    {"Controls_Keyboard", "Map", "M", "M"},
}};

// [Controls]: the keyboard setup dialog's own copy of eight bindings; the game never reads it.
inline constexpr std::array<Key, 8> kSetupKeyboard = {{
    {"Controls", "Forward", "W", nullptr},
    {"Controls", "Backward", "S", nullptr},
    {"Controls", "TurnLeft", "A", nullptr},
    {"Controls", "TurnRight", "D", nullptr},
    {"Controls", "Jump", "J", nullptr},
    {"Controls", "Cam", "I", nullptr},
    {"Controls", "PU1", "1", nullptr},
    {"Controls", "PU2", "2", nullptr},
}};

// [Controls_Joystick]: the controller, two axes and five buttons.
inline constexpr Key kControllerName{"Controls_Joystick", "ControllerName", "", ""};
inline constexpr Key kForwardBackwardAxis{"Controls_Joystick", "ForwardBackward", "Y-AXIS", "Y-AXIS"};
inline constexpr Key kLeftRightAxis{"Controls_Joystick", "LeftRight", "X-AXIS", "X-AXIS"};
inline constexpr std::array<Key, 5> kJoystickButtons = {{
    {"Controls_Joystick", "Jump", "BUTTON_01", "BUTTON_01"},
    {"Controls_Joystick", "Cam", "BUTTON_02", "BUTTON_02"},
    {"Controls_Joystick", "PU1", "BUTTON_03", "BUTTON_03"},
    {"Controls_Joystick", "PU2", "BUTTON_04", "BUTTON_04"},
    {"Controls_Joystick", "Map", "BUTTON_05", "BUTTON_05"},
}};

// Values.
inline constexpr std::string_view kFullscreen = "Fullscreen";
inline constexpr std::string_view kKeyboardControl = "KEYBOARD";
inline constexpr std::string_view kJoystickControl = "JOYSTICK";
inline constexpr std::string_view kQualityHigh = "High";
inline constexpr std::string_view kQualityMedium = "Medium";

struct Resolution {
    int width;
    int height;
};
inline constexpr std::array<Resolution, 4> kResolutions = {{{1280, 960}, {1024, 768}, {800, 600}, {640, 480}}};

// The stick's axes: x, y, z and the rotations about them.
inline constexpr std::array<std::string_view, 6> kAxisNames = {"X-AXIS", "Y-AXIS", "Z-AXIS",
                                                                "X-ROTATION", "Y-ROTATION", "Z-ROTATION"};
inline constexpr int kButtonCount = 12;

// Position of `value` in `names`, ignoring case; -1 when it is none of them (the
// empty value included), which binds nothing.
template <size_t N>
constexpr int IndexOfName(const std::array<std::string_view, N>& names, std::string_view value)
{
    for (size_t i = 0; i < N; ++i)
        if (EqualsIgnoreCase(names[i], value))
            return static_cast<int>(i);
    return -1;
}

// Position of a key name in the game's key-name table (KeyNameTable), ignoring case; -1
// for a name the game cannot bind.
inline int KeyNameIndex(std::string_view value)
{
    const auto names = KeyNameTable::All();
    for (size_t i = 0; i < names.size(); ++i)
        if (EqualsIgnoreCase(names[i].name, value))
            return static_cast<int>(i);
    return -1;
}
constexpr int AxisIndex(std::string_view value) { return IndexOfName(kAxisNames, value); }

// "BUTTON_01" to "BUTTON_12" in any case give 1 to 12; anything else 0.
constexpr int ButtonNumber(std::string_view value)
{
    constexpr std::string_view kPrefix = "BUTTON_";
    if (value.size() != kPrefix.size() + 2 || !EqualsIgnoreCase(value.substr(0, kPrefix.size()), kPrefix))
        return 0;
    const char tens = value[kPrefix.size()];
    const char ones = value[kPrefix.size() + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        return 0;
    const int number = (tens - '0') * 10 + (ones - '0');
    return number >= 1 && number <= kButtonCount ? number : 0;
}

}  // namespace settings
