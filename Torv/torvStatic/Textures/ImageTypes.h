#pragma once
#include <cstdint>

// The game's image type codes 1 to 24 (the formats in the alphabetical order of
// their usual extensions) as DevIL type values; 0 for any other code. Code 0 means
// "choose by file name" and is handled by the loader, not here.
uint32_t DevilImageType(int32_t code);
