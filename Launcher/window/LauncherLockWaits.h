#pragma once
#include "Launcher/SessionController.h"
#include "Launcher/SpawnedGame.h"

#include <chrono>

// How long a launcher waits on the locks in Data/Profiles: for another launcher to let
// the folder go, and for a game to lock a lock file just made. Tests whose other
// launchers and games are all their own shorten them.
struct LauncherLockWaits {
    std::chrono::milliseconds folder = SessionController::kFolderWait;
    std::chrono::milliseconds gameRelock = SpawnedGame::kGameRelockTime;
};
