#pragma once
#include <cstdint>

#include "torvStatic/Input/ControlBindings.h"

class InputDevice;

// One frame's movement wishes, whichever device they come from.
struct HeroWishes {
    bool forward = false;   // keyboard Forward, or the forward/back axis below 0
    bool backward = false;  // keyboard Backward, or the axis above 0
    bool turnLeft = false;
    bool turnRight = false;
    float forwardAxis = 0.0f;  // -1..1, negative is forward; 0 with the keyboard
    float turnAxis = 0.0f;     // -1..1, negative is left; 0 with the keyboard
    bool joystick = false;
};

// The hero's reading of the player's controls: keyboard or joystick as Settings.ini
// chose, the joystick's two axis values as the game flow last copied them in, and
// the five joystick buttons, which arrive as the keyboard's actions.
class HeroControls final {
public:
    // The control type and the bindings of Settings.ini, the map control included.
    void ReadSettings(InputDevice& input);
    // Joystick control only: the configured axes' values, and the configured buttons
    // that are down pressed as Jump, Cam, PU1, PU2 and Map.
    void ReapplyJoystickBindings(InputDevice& input);
    HeroWishes Read(const InputDevice& input) const;

    bool IsJoystick() const { return m_bindings.controlType == ControlBindings::kJoystick; }
    float ForwardAxis() const { return m_forwardAxis; }
    float TurnAxis() const { return m_turnAxis; }

private:
    // Axis values outside -1..1, or not numbers at all, are taken as their nearest
    // end or as centred, so no reading can throw the hero out of the level.
    static float SaneAxis(float value);

    ControlBindings m_bindings;
    float m_forwardAxis = 0.0f;
    float m_turnAxis = 0.0f;
};
