#pragma once
#include <cstdlib>
#include <string>
#include <utility>

#include "BuildPaths.h"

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

// The environment variable under which a program a test starts with its leak report
// opens its GL window on the tests' X server: Mesa's software driver loaded with the
// program, before its main. The driver keeps a few blocks for the whole process in its
// own variables (on an AMD Zen processor, the affinity masks of the L3 caches its look
// at the processor found), and closing the display unloads it before the leak check:
// the blocks then look leaked, allocated from an "<unknown module>" that no suppression
// can name, and the program ends with 1. A library loaded before main stays loaded:
// what the driver's variables hold is reachable, and a leak of its own is named and
// suppressed (tests/lsan.supp) like those of the other system libraries, while every
// block of our own code is checked as before. Empty (nothing loaded) when the build
// found no such driver.
inline std::pair<std::string, std::string> SoftwareGlDriverLoadedAtStart()
{
    return {"LD_PRELOAD", SOFTWARE_GL_DRIVER};
}
