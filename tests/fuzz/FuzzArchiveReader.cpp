// libFuzzer target for the engine's archive reader; built and run by tests/fuzz/fuzz-archive.sh.
#include "Torv/torvStatic/Archive/ArchiveFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ExerciseArchiveReader(std::span<const uint8_t>(data, size));
    return 0;
}
