/*
 * Pauses or resumes a list of stopwatches in one call; every pointer must be non-null.
 */
#include "Glowmarsh/objects/piece/PieceClocks.h"

#include "torvStatic/Runtime/Stopwatch.h"

void PieceClocks::Pause(std::initializer_list<Stopwatch*> clocks, bool paused)
{
    for (Stopwatch* clock : clocks) {
        if (paused)
            clock->Pause();
        else
            clock->Resume();
    }
}
