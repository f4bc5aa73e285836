#pragma once
#include <cstdint>

class InputDevice;

// A player's control choices from the settings file, as one reading object keeps
// them: keyboard or joystick, the joystick's two axes and its buttons. Keyboard keys
// are not kept here: reading them binds them in the InputDevice, for everyone.
struct ControlBindings {
    static constexpr uint8_t kKeyboard = 1;
    static constexpr uint8_t kJoystick = 2;
    // Axis codes: 1 X, 2 Y, 3 Z, 4 X rotation, 5 Y rotation, 6 Z rotation (no stored axis).
    static constexpr uint8_t kAxisX = 1, kAxisY = 2, kAxisZRotation = 6;

    // Who reads: the game flow also selects the named controller, the hero also
    // reads the map control.
    enum class Reader { Object, GameFlow, Hero };

    uint8_t controlType = kKeyboard;
    uint8_t forwardBackwardAxis = kAxisY;
    uint8_t leftRightAxis = kAxisX;
    uint8_t jumpButton = 0;  // button indices 0..11 for "BUTTON_01".."BUTTON_12"
    uint8_t camButton = 1;
    uint8_t pu1Button = 2;
    uint8_t pu2Button = 3;
    uint8_t mapButton = 4;

    // [Controls], [Controls_Keyboard] and [Controls_Joystick] of the settings file.
    // A value the game does not know keeps what was there before.
    void ReadControlBindings(InputDevice& input, Reader reader);
    // Only the control type and the Jump control, which is also the use control.
    void ReadUseControlBinding(InputDevice& input);

    // The controller's axis for an axis code, in -1..1; 0 for a code with no stored
    // axis (Z rotation) or any other code.
    static float AxisValue(const InputDevice& input, uint8_t axisCode);

private:
    void ReadControlType(const InputDevice& input);
};
