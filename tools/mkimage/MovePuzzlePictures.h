#pragma once

#include "tools/mkimage/RgbaImage.h"

// The move puzzle's demo picture: a sky over hills with a sun and a path, so that
// every one of its 6 x 5 pieces shows something of its own and the solved picture is
// plain to see. Opaque.
namespace MovePuzzlePictures {

RgbaImage Landscape(int size);

}  // namespace MovePuzzlePictures
