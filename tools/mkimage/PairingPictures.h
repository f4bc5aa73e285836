#pragma once
#include <optional>

#include "tools/mkimage/RgbaImage.h"

// The pairing game's pictures: picture 1 to 26, each a different head-up display shape
// in its own colour on a pale card of its own tint, opaque, so that no two are mistaken
// for each other at a glance; and the selector, a yellow frame round a clear middle.
namespace PairingPictures {

constexpr int kCount = 26;

// Nothing for a number outside 1-26.
std::optional<RgbaImage> Picture(int number, int size);
RgbaImage Selector(int size);

}  // namespace PairingPictures
