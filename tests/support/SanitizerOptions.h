#pragma once
#include <cstdlib>
#include <string>

// ASAN_OPTIONS for a program a test starts without its leak report (the game, whose
// software GL driver leaks in code it unloads first; the launcher, below which the X
// libraries keep a few bytes): the test's own options, which test.sh fills with the
// heap settings every program of the run shares, with the report turned off. The
// sanitizer reads its options left to right, the last word on a flag counting.
inline std::string AsanOptionsWithoutLeakReport()
{
    const char* inherited = std::getenv("ASAN_OPTIONS");
    std::string options = inherited != nullptr ? inherited : "";
    if (!options.empty())
        options += ':';
    return options + "detect_leaks=0";
}
