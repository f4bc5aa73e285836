#pragma once
#include "tools/mkc3d/C3dWriter.h"

// The power-ups' models: the health, points and time cores (the time core's face and
// hand apart) and the casing they spin in.
namespace PowerUpShapes {

// The health core: a red cross, thick enough to read from any side as it spins.
C3dFile HealthCore();
// The points core: a white gem (the game tints it by the points it is worth).
C3dFile PointsCore();
// The time core's face: a white disc of boxes with twelve hour marks in iron.
C3dFile TimeMinutes();
// The time core's hand, from the face's centre up to its rim.
C3dFile TimeHand();
// The casing the cores spin in: the twelve edges of a cube in brass.
C3dFile Casing();

}  // namespace PowerUpShapes
