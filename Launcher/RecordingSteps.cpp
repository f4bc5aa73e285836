/*
 * Hands the steps to the platform's file functions; Reached does nothing here, so Pass depends on
 * the gate alone.
 */
#include "Launcher/RecordingSteps.h"

#include "Launcher/WriteGate.h"

#include "Platform/GameFile.h"

int RecordingSteps::TryRemoval(std::string_view gamePath)
{
    return TryGameFileRemoval(gamePath);
}

bool RecordingSteps::Remove(std::string_view gamePath)
{
    // A file already gone counts as removed.
    return RemoveGameFile(gamePath) || !GameFileExists(gamePath);
}

bool RecordingSteps::Flush(std::string_view gamePath)
{
    return SyncGameFile(gamePath);
}

void RecordingSteps::Reached(Stop)
{
}

bool RecordingSteps::Pass(Stop stop, WriteGate& gate)
{
    Reached(stop);
    return gate.MayWrite();
}
