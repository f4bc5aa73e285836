// libFuzzer target for the level loader and the level text; built and run by
// tests/fuzz/fuzz-level.sh.
#include "Glowmarsh/level/LevelFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ExerciseLevelLoader(std::span<const uint8_t>(data, size));
    return 0;
}
