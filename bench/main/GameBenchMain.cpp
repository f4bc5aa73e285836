#include <benchmark/benchmark.h>

#include "Glowmarsh/objects/LevelClassTable.h"

// The main of the benchmarks that build game objects: the level classes are registered
// first, as the game's own start does, so the manager and the loader know them.
int main(int argc, char** argv)
{
    RegisterLevelClasses();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
