/*
 * Gives the flow one set of names for the action codes, with helpers that read and reset their
 * state through the input device in EngineServices. A piece of the flow tests an action with
 * IsDown and clears it once it has been used or must be ignored, so that code later in the same
 * frame does not act on it.
 */
#pragma once
#include <initializer_list>

#include "torvStatic/Input/InputDevice.h"

struct EngineServices;

// The input device's action codes the game flow reads and clears, by shorter names.
namespace GameAction {
// The values come from InputDevice, so a code changed there changes here too.
inline constexpr int kForward = InputDevice::kActionForward;
inline constexpr int kBackward = InputDevice::kActionBackward;
inline constexpr int kTurnLeft = InputDevice::kActionTurnLeft;
inline constexpr int kTurnRight = InputDevice::kActionTurnRight;
inline constexpr int kJump = InputDevice::kActionJump;
inline constexpr int kPowerUp1 = InputDevice::kActionPowerUp1;
inline constexpr int kPowerUp2 = InputDevice::kActionPowerUp2;
inline constexpr int kMap = InputDevice::kActionMap;
inline constexpr int kUnbound277 = InputDevice::kActionUnbound277;
inline constexpr int kPause = InputDevice::kActionPause;
inline constexpr int kEscape = InputDevice::kActionEscape;
inline constexpr int kScreenshot = InputDevice::kActionScreenshot;
inline constexpr int kCam = InputDevice::kActionCam;
inline constexpr int kLeftCtrl = InputDevice::kActionLeftCtrl;
inline constexpr int k317 = InputDevice::kActionUnset317;
inline constexpr int k318 = InputDevice::kActionUnset318;
inline constexpr int kF4 = InputDevice::kActionF4;
inline constexpr int kF5 = InputDevice::kActionF5;
inline constexpr int kF6 = InputDevice::kActionF6;
inline constexpr int kF12 = InputDevice::kActionF12;
inline constexpr int kLeftAlt = InputDevice::kActionLeftAlt;
inline constexpr int kRightAlt = InputDevice::kActionRightAlt;
inline constexpr int kVolumeUp = InputDevice::kActionVolumeUp;
inline constexpr int kVolumeDown = InputDevice::kActionVolumeDown;

bool IsDown(const EngineServices& services, int action);
// Works only on readers that come later: call it before the code that must not see the action.
void Clear(const EngineServices& services, int action);
void ClearAll(const EngineServices& services, std::initializer_list<int> actions);
}  // namespace GameAction
