#pragma once

#include "tools/mkimage/CreatureImages.h"
#include "tools/mkimage/RgbaImage.h"

// The brick breakdown's brick faces: the first colour on the left half, the second on
// the right, with an arrow from the first into the second, so that each quarter turn of
// a brick shows at a glance. Opaque, with a dark rim.
namespace BrickBreakdownPictures {

RgbaImage Face(Rgb first, Rgb second, int size);

}  // namespace BrickBreakdownPictures
