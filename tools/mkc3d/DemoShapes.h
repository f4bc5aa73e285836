#pragma once
#include <string>

#include "tools/mkc3d/C3dWriter.h"

// Simple textured shapes for the demo content and the tests. Each face shows the
// whole texture, v = 0 at the bottom.

// A square of side 2 x half in the z = 0 plane, facing +z (version 256).
C3dFile TexturedQuad(float half, const std::string& texture);
// A cube of side 2 x half about the origin, every side facing out (version 256).
C3dFile TexturedCube(float half, const std::string& texture);
// A key-framed square (version 4096) of `frames` frames: frame 0 at the origin (the
// frame that is never shown), frames 1 to frames-1 sliding evenly along x from
// fromX to toX.
C3dFile SlidingQuad(int frames, float half, float fromX, float toX, const std::string& texture);
