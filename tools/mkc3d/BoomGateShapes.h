#pragma once
#include "tools/mkc3d/C3dWriter.h"

// The boom gate's models: the posts, and the arm that swings up over its frames.
namespace BoomGateShapes {

// The gate's posts, standing on the model's z axis (the game turns it upright): a
// stone foot plate across the road's edges and an iron post at each end of the arm,
// the left one holding the pivot.
C3dFile GatePosts();
// The arm: red and white boards along x from the pivot, down at frame 1 and up (85
// degrees) from frame 15 on.
C3dFile GateArm();

}  // namespace BoomGateShapes
