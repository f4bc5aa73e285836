/*
 * Turns keyboard or joystick input into one set of movement wishes. With a joystick,
 * ReapplyJoystickBindings must run before Read, because Read uses the axis values stored there and
 * not the device.
 */
#include "Glowmarsh/objects/player/HeroControls.h"

#include <algorithm>
#include <cmath>

#include "torvStatic/Input/InputDevice.h"

void HeroControls::ReadSettings(InputDevice& input)
{
    m_bindings.ReadControlBindings(input, ControlBindings::Reader::Hero);
}

// The finite test comes first because clamp would pass a NaN through. Infinities count as centred,
// while 1.5 becomes 1.
float HeroControls::SaneAxis(float value)
{
    if (!std::isfinite(value))
        return 0.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

void HeroControls::ReapplyJoystickBindings(InputDevice& input)
{
    if (!IsJoystick())
        return;
    m_forwardAxis = SaneAxis(ControlBindings::AxisValue(input, m_bindings.forwardBackwardAxis));
    m_turnAxis = SaneAxis(ControlBindings::AxisValue(input, m_bindings.leftRightAxis));
    const struct {
        uint8_t button;
        int action;
    } buttons[] = {
        {m_bindings.jumpButton, InputDevice::kActionJump},    {m_bindings.camButton, InputDevice::kActionCam},
        {m_bindings.pu1Button, InputDevice::kActionPowerUp1}, {m_bindings.pu2Button, InputDevice::kActionPowerUp2},
        {m_bindings.mapButton, InputDevice::kActionMap},
    };
    // Only presses are written; a button that is up leaves its action's state as it was.
    for (const auto& [button, action] : buttons)
        if (input.IsJoystickButtonDown(button))
            input.SetKeyState(action, 1);
}

HeroWishes HeroControls::Read(const InputDevice& input) const
{
    HeroWishes wishes;
    if (IsJoystick()) {
        wishes.joystick = true;
        wishes.forwardAxis = m_forwardAxis;
        wishes.turnAxis = m_turnAxis;
        // The signs decide the flags, so a centred axis sets neither and opposite wishes cannot
        // both be set. On the keyboard both can be.
        wishes.forward = m_forwardAxis < 0.0f;
        wishes.backward = m_forwardAxis > 0.0f;
        wishes.turnLeft = m_turnAxis < 0.0f;
        wishes.turnRight = m_turnAxis > 0.0f;
        return wishes;
    }
    wishes.forward = input.IsKeyDown(InputDevice::kActionForward);
    wishes.backward = input.IsKeyDown(InputDevice::kActionBackward);
    wishes.turnLeft = input.IsKeyDown(InputDevice::kActionTurnLeft);
    wishes.turnRight = input.IsKeyDown(InputDevice::kActionTurnRight);
    return wishes;
}
