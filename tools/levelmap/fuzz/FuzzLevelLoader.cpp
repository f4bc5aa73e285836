// libFuzzer target for the level loader and the level text; built and run by
// tools/levelmap/fuzz.sh.
#include "Glowmarsh/LevelFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ExerciseLevelLoader(std::span<const uint8_t>(data, size));
    return 0;
}
