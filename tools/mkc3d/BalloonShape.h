#pragma once
#include <cstddef>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// The level end's hot-air balloon (Path_LevelEnd_01_A), key-framed in its own atlas:
// a striped envelope over a wicker basket on four ropes. Frame 1 and the frames after
// it stand on the platform (the envelope breathing), then the balloon rises and holds
// at its last frame. Triangle 963 is the basket's floor: the game stands the hero on
// its centre, at (0, 0.36, -3.9) while the balloon stands.
namespace BalloonShape {

constexpr int kFrames = 40;           // frame 0 (never shown) and 39 poses
constexpr int kRestFrames = 8;        // frames 1 to 8 stand
constexpr float kRise = 16.0f;        // how far the last frame stands above the first
constexpr size_t kBasketTriangle = 963;
constexpr std::string_view kAtlas = "CavernBalloon.png";
// Bands from v = 0 up, lit then shaded: red cloth, yellow cloth, wicker, rope.
constexpr int kBands = 8;

C3dFile Model();

}  // namespace BalloonShape
