#include "Launcher/RecordingSteps.h"

#include "Platform/GameFile.h"

#include <cerrno>

StoreStatus RecordingSteps::TryRemoval(std::string_view gamePath)
{
    switch (TryGameFileRemoval(gamePath)) {
    case 0:
        return StoreStatus::Ok;
    case EACCES:
    case EPERM:
    case EROFS:
        return StoreStatus::ReadOnly;
    }
    return StoreStatus::CannotOpen;
}

bool RecordingSteps::Remove(std::string_view gamePath)
{
    return RemoveGameFile(gamePath) || !GameFileExists(gamePath);
}

void RecordingSteps::Reached(Stop)
{
}
