#pragma once
#include "tools/mkc3d/C3dWriter.h"

// The switches' models: the button's post and its cap (pressed down and back over its
// frames, in white for the game to light), and the lever's base and arm (swinging over
// from frame 1 to 12), each in two looks.
namespace SwitchShapes {

C3dFile ButtonPost();
// The button's cap: pressed down over the first half of its frames and back up.
C3dFile ButtonCap();
// In iron, or else in stone.
C3dFile LeverBase(bool iron);
// The arm swings about the x axis from -45 degrees (frame 1) to +45 (frame 12) and
// holds there up to its last frame; its knob yellow, or else red.
C3dFile LeverArm(bool yellowKnob);

}  // namespace SwitchShapes
