#pragma once
#include <initializer_list>

struct EngineServices;

// The input device's action codes the game flow reads and clears.
namespace GameAction {
inline constexpr int kForward = 257;
inline constexpr int kBackward = 258;
inline constexpr int kTurnLeft = 261;
inline constexpr int kTurnRight = 262;
inline constexpr int kJump = 263;
inline constexpr int kPowerUp1 = 274;
inline constexpr int kPowerUp2 = 275;
inline constexpr int kMap = 276;
inline constexpr int kUnbound277 = 277;
inline constexpr int kPause = 304;
inline constexpr int kEscape = 306;
inline constexpr int kScreenshot = 308;
inline constexpr int kCam = 313;
inline constexpr int kLeftCtrl = 316;
inline constexpr int k317 = 317;
inline constexpr int k318 = 318;
inline constexpr int kF4 = 375;
inline constexpr int kF5 = 376;
inline constexpr int kF6 = 377;
inline constexpr int kF12 = 383;
inline constexpr int kLeftAlt = 387;
inline constexpr int kRightAlt = 388;
inline constexpr int kVolumeUp = 416;
inline constexpr int kVolumeDown = 417;

bool IsDown(const EngineServices& services, int action);
void Clear(const EngineServices& services, int action);
void ClearAll(const EngineServices& services, std::initializer_list<int> actions);
}  // namespace GameAction
