#pragma once
#include <optional>

#include "tools/mkimage/RgbaImage.h"

// The pictures of the demo story's pages, WIDTH x HEIGHT, opaque:
//   1  night over the marsh: a cage on the bank holds a Wumpet under the moon
//   2  dawn on the marsh road: the hero sets out towards the cages, gems along the way
// Nothing for another page.
std::optional<RgbaImage> MakeStoryPicture(int page, int width, int height);
