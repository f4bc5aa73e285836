/*
 * Reads the player's control choices through the shared settings keys, which carry section, name
 * and default together. The control type is settled first and selects the branch: keyboard keys
 * are bound in the InputDevice, joystick axes and buttons are kept in this object. Keys and
 * buttons are addressed by their index in the settings tables, so the order of those tables
 * matters here. AxisValue turns a stored axis code into a reading.
 */
#include "torvStatic/Input/ControlBindings.h"

#include "Platform/IniFile.h"
#include "Base/AsciiCase.h"
#include "torvStatic/Input/InputDevice.h"
#include "Base/SettingsContract.h"

#include <string>

namespace {

using settings::Key;

std::string Read(const Key& key, const char* defaultValue)
{
    return IniFile::ReadString(kSettingsFile, key.section, key.name, defaultValue, settings::kGameBuffer);
}

std::string Read(const Key& key)
{
    // Uses the default stored with the key, so callers need not repeat it.
    return Read(key, key.gameDefault);
}

// Keyboard actions in the order of settings::kKeyboard.
constexpr int kKeyboardActions[] = {
    InputDevice::kActionForward, InputDevice::kActionBackward, InputDevice::kActionTurnLeft,
    InputDevice::kActionTurnRight, InputDevice::kActionJump, InputDevice::kActionCam,
    InputDevice::kActionPowerUp1, InputDevice::kActionPowerUp2, InputDevice::kActionMap,
};
// Catches a key added to one table only. It compares sizes, not order: swapping two entries in one
// table would still compile and bind the wrong actions.
static_assert(std::size(kKeyboardActions) == settings::kKeyboard.size());
// Index of the Jump entry in both keyboard tables; it must move with that entry.
constexpr size_t kJumpKey = 4;
// Map must stay the last entry, because ReadControlBindings binds everything below this index for
// every reader.
constexpr size_t kMapKey = 8;

void BindFromSettings(InputDevice& input, size_t index)
{
    input.BindKey(kKeyboardActions[index], Read(settings::kKeyboard[index]).c_str());
}

void ReadAxis(const Key& key, uint8_t& axis)
{
    // A negative index means no axis was recognised, and axis keeps its value. Index 1 is stored
    // as code 2, since codes start at 1.
    const int index = settings::AxisIndex(Read(key));
    if (index >= 0)
        axis = static_cast<uint8_t>(index + 1);
}

// Joystick buttons in the order of settings::kJoystickButtons: Jump, Cam, PU1, PU2, Map.
void ReadButton(size_t index, uint8_t& button)
{
    // Numbers start at 1 and stored indices at 0, so 5 becomes 4; 0 or less leaves the button as
    // it was.
    const int number = settings::ButtonNumber(Read(settings::kJoystickButtons[index]));
    if (number > 0)
        button = static_cast<uint8_t>(number - 1);
}

}  // namespace

// Joystick control needs an attached controller whose name the launcher stored,
// exactly; anything else falls back to the keyboard.
void ControlBindings::ReadControlType(const InputDevice& input)
{
    // An unknown type keeps the previous controlType, and if that was joystick the controller is
    // checked again below.
    const std::string type = Read(settings::kControlType);
    if (EqualsIgnoreCase(type, settings::kKeyboardControl))
        controlType = kKeyboard;
    else if (EqualsIgnoreCase(type, settings::kJoystickControl))
        controlType = kJoystick;
    if (controlType != kJoystick)
        return;
    if (!input.IsJoystickPresent()) {
        controlType = kKeyboard;
        return;
    }
    // The stored name is compared with case, unlike the control type above.
    const std::string wanted = Read(settings::kControllerName);
    for (int i = 0; i < input.GetJoystickCount(); ++i)
        if (input.GetJoystickName(i) == wanted)
            return;
    controlType = kKeyboard;
}

void ControlBindings::ReadControlBindings(InputDevice& input, Reader reader)
{
    // May fall back from joystick to keyboard, so it must run before the branch.
    ReadControlType(input);
    if (controlType == kKeyboard) {
        // Indices 0 to 7, which is everything except Map.
        for (size_t i = 0; i < kMapKey; ++i)
            BindFromSettings(input, i);
        if (reader == Reader::Hero)
            BindFromSettings(input, kMapKey);
        // The joystick fields keep their old values while the keyboard is in use.
        return;
    }
    // Selecting reopens the controllers that all readers share, so only one kind of reader does
    // it.
    if (reader == Reader::GameFlow) {
        const std::string name = Read(settings::kControllerName);
        if (!name.empty())
            input.SelectJoystick(name);
    }
    ReadAxis(settings::kForwardBackwardAxis, forwardBackwardAxis);
    ReadAxis(settings::kLeftRightAxis, leftRightAxis);
    ReadButton(0, jumpButton);
    ReadButton(1, camButton);
    ReadButton(2, pu1Button);
    ReadButton(3, pu2Button);
    if (reader == Reader::Hero)
        ReadButton(4, mapButton);
}

void ControlBindings::ReadUseControlBinding(InputDevice& input)
{
    // The type may have changed since the last reading, and it decides where Jump is looked up.
    ReadControlType(input);
    if (controlType == kKeyboard)
        BindFromSettings(input, kJumpKey);
    else
        ReadButton(0, jumpButton);
}

float ControlBindings::AxisValue(const InputDevice& input, uint8_t axisCode)
{
    // Rejects 0 as well, which would otherwise become index -1; code 1 reads axis 0.
    if (axisCode < kAxisX || axisCode > InputDevice::kJoystickAxes)
        return 0.0f;
    return input.GetJoystickAxis(axisCode - 1);
}
