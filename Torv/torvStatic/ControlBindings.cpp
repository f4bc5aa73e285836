/*
 * Reads the player's control choices from the settings file, by section and key name. The control
 * type is settled first, because it decides which half is read: keyboard keys go straight into the
 * InputDevice, while joystick axes and buttons are stored in this object's fields. Values are
 * matched by name, ignoring case, and a joystick value that matches nothing leaves its field as it
 * was. AxisValue later turns a stored axis code into a reading.
 */
#include "torvStatic/ControlBindings.h"

#include "Platform/IniFile.h"
#include "torvStatic/AsciiCase.h"
#include "torvStatic/InputDevice.h"
#include "torvStatic/SettingsFile.h"

#include <cstdio>
#include <string>

namespace {

constexpr size_t kValueBuffer = 256;
constexpr const char* kControls = "Controls";
constexpr const char* kKeyboardSection = "Controls_Keyboard";
constexpr const char* kJoystickSection = "Controls_Joystick";

// The position in this table plus 1 is the axis code: "Y-AXIS" at index 1 gives code 2. Reordering
// the names would change what the codes mean.
constexpr const char* kAxisNames[] = {"X-AXIS", "Y-AXIS", "Z-AXIS", "X-ROTATION", "Y-ROTATION", "Z-ROTATION"};
constexpr int kButtonNames = 12;

std::string Read(const char* section, const char* key, const char* defaultValue)
{
    return IniFile::ReadString(kSettingsFile, section, key, defaultValue, kValueBuffer);
}

void BindFromSettings(InputDevice& input, const char* key, const char* defaultKey, int action)
{
    input.BindKey(action, Read(kKeyboardSection, key, defaultKey).c_str());
}

void ReadAxis(const char* key, const char* defaultValue, uint8_t& axis)
{
    // With no match axis is not written, so the caller's earlier value stands.
    const std::string value = Read(kJoystickSection, key, defaultValue);
    for (size_t i = 0; i < std::size(kAxisNames); ++i)
        if (EqualsIgnoreCase(value, kAxisNames[i]))
            axis = static_cast<uint8_t>(i + 1);
}

void ReadButton(const char* key, const char* defaultValue, uint8_t& button)
{
    const std::string value = Read(kJoystickSection, key, defaultValue);
    for (int i = 0; i < kButtonNames; ++i) {
        char name[16];
        // Names count from 01 and stored indices from 0, so "BUTTON_05" is stored as 4. The
        // longest name, "BUTTON_12", takes 10 bytes with its terminator.
        std::snprintf(name, sizeof name, "BUTTON_%02d", i + 1);
        if (EqualsIgnoreCase(value, name))
            button = static_cast<uint8_t>(i);
    }
}

}  // namespace

// Joystick control needs an attached controller whose name the launcher stored,
// exactly; anything else falls back to the keyboard.
void ControlBindings::ReadControlType(const InputDevice& input)
{
    // A type that is neither word leaves controlType alone, so an earlier joystick choice goes
    // through the controller checks below again.
    const std::string type = Read(kControls, "ControlType", "Keyboard");
    if (EqualsIgnoreCase(type, "KEYBOARD"))
        controlType = kKeyboard;
    else if (EqualsIgnoreCase(type, "JOYSTICK"))
        controlType = kJoystick;
    if (controlType != kJoystick)
        return;
    if (!input.IsJoystickPresent()) {
        controlType = kKeyboard;
        return;
    }
    const std::string wanted = Read(kJoystickSection, "ControllerName", "");
    for (int i = 0; i < input.GetJoystickCount(); ++i)
        if (input.GetJoystickName(i) == wanted)
            return;
    // Joystick was asked for, but no attached controller has the stored name.
    controlType = kKeyboard;
}

void ControlBindings::ReadControlBindings(InputDevice& input, Reader reader)
{
    // This has to come first: it may turn a joystick choice into keyboard, and the branch below
    // relies on the result.
    ReadControlType(input);
    if (controlType == kKeyboard) {
        BindFromSettings(input, "Forward", "W", InputDevice::kActionForward);
        BindFromSettings(input, "Backward", "S", InputDevice::kActionBackward);
        BindFromSettings(input, "TurnLeft", "A", InputDevice::kActionTurnLeft);
        BindFromSettings(input, "TurnRight", "D", InputDevice::kActionTurnRight);
        BindFromSettings(input, "Jump", "J", InputDevice::kActionJump);
        BindFromSettings(input, "Cam", "I", InputDevice::kActionCam);
        BindFromSettings(input, "PU1", "1", InputDevice::kActionPowerUp1);
        BindFromSettings(input, "PU2", "2", InputDevice::kActionPowerUp2);
        // Other readers leave the map action's binding untouched.
        if (reader == Reader::Hero)
            BindFromSettings(input, "Map", "2", InputDevice::kActionMap);
        return;
    }
    // Only the game flow selects the device, which all readers share; the others just read their
    // own fields.
    if (reader == Reader::GameFlow) {
        const std::string name = Read(kJoystickSection, "ControllerName", "");
        // With no stored name the current selection is kept.
        if (!name.empty())
            input.SelectJoystick(name);
    }
    ReadAxis("ForwardBackward", "Y-AXIS", forwardBackwardAxis);
    ReadAxis("LeftRight", "X-AXIS", leftRightAxis);
    ReadButton("Jump", "BUTTON_01", jumpButton);
    ReadButton("Cam", "BUTTON_02", camButton);
    ReadButton("PU1", "BUTTON_03", pu1Button);
    ReadButton("PU2", "BUTTON_04", pu2Button);
    if (reader == Reader::Hero)
        ReadButton("MAP", "BUTTON_05", mapButton);
}

void ControlBindings::ReadUseControlBinding(InputDevice& input)
{
    // Refreshes the type first, so that Jump is read from the section that is in force now.
    ReadControlType(input);
    if (controlType == kKeyboard)
        BindFromSettings(input, "Jump", "J", InputDevice::kActionJump);
    else
        ReadButton("Jump", "BUTTON_01", jumpButton);
}

float ControlBindings::AxisValue(const InputDevice& input, uint8_t axisCode)
{
    // Codes start at 1 and the device's axes at 0, so code 2 reads axis 1. The test also keeps
    // code 0 from becoming index -1.
    if (axisCode < kAxisX || axisCode > InputDevice::kJoystickAxes)
        return 0.0f;
    return input.GetJoystickAxis(axisCode - 1);
}
