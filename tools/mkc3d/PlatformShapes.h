#pragma once
#include "tools/mkc3d/C3dWriter.h"

// The models of what the hero stands on: the jump platforms (round, square,
// rectangular and the fan's housing) and the teleporter's pad, each with its walkable
// top at y = 0.
namespace PlatformShapes {

// The round platform: a stone disc with a brass rim, its top at y = 0, a wooden hub.
C3dFile PlatformRound();
// The square platform: a wooden slab on an iron frame with a stone weight below.
C3dFile PlatformSquare();
// The rectangular platform: a raft of planks across iron beams, longest along x.
C3dFile PlatformRectangle();
// The fan's housing: an iron drum round the blades (their plane 0.47 below its top,
// drawn by the game) on a stone foot, open at the top under the shield.
C3dFile PlatformFan();
// The teleporter's pad: a stone base 7.5 wide with its top at y = 0, a brass ring
// where the curtain stands and two iron posts either side of it.
C3dFile TeleporterPad();

}  // namespace PlatformShapes
