// libFuzzer target for the mouth track (.phn) reader and its playing; built and run by
// tests/fuzz/fuzz-phn.sh.
#include "Glowmarsh/objects/player/PhnFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ExercisePhnTrack(std::span<const uint8_t>(data, size));
    return 0;
}
