// The libFuzzer target of every fuzz format: GLOWMARSH_FUZZ_FORMAT names the body it
// runs (tests/fuzz/fuzz.sh sets it). Built only in the clang build (GLOWMARSH_FUZZ=ON).
#include "fuzz/FuzzFormats.h"

#include <cstdio>
#include <cstdlib>

namespace {

const FuzzFormat& ChosenFormat()
{
    const char* name = std::getenv("GLOWMARSH_FUZZ_FORMAT");
    if (const FuzzFormat* format = FindFuzzFormat(name ? name : ""))
        return *format;
    std::fprintf(stderr, "GLOWMARSH_FUZZ_FORMAT names no format; it may be one of:\n");
    for (const FuzzFormat& format : FuzzFormats())
        std::fprintf(stderr, "  %-15.*s %.*s\n", static_cast<int>(format.name.size()), format.name.data(),
                     static_cast<int>(format.files.size()), format.files.data());
    std::exit(2);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ChosenFormat();  // a wrong name stops the run before the first input
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzFormat& format = ChosenFormat();
    format.body(std::span<const uint8_t>(data, size));
    return 0;
}
