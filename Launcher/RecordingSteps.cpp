#include "Launcher/RecordingSteps.h"

#include "Platform/GameFile.h"

int RecordingSteps::TryRemoval(std::string_view gamePath)
{
    return TryGameFileRemoval(gamePath);
}

bool RecordingSteps::Remove(std::string_view gamePath)
{
    return RemoveGameFile(gamePath) || !GameFileExists(gamePath);
}

bool RecordingSteps::Flush(std::string_view gamePath)
{
    return SyncGameFile(gamePath);
}

void RecordingSteps::Reached(Stop)
{
}

bool RecordingSteps::Pass(Stop stop)
{
    Reached(stop);
    return MayGoOn();
}

bool RecordingSteps::MayGoOn()
{
    if (!m_stopped && m_stillHeld && !m_stillHeld())
        m_stopped = true;
    return !m_stopped;
}
