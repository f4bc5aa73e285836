#pragma once

// The lock the game holds in Data\Profiles from its start until its marker is written,
// beside its per-user single-instance lock: a launcher of any user or runtime folder
// sees through it that a game is in play over the folder, whoever started it.
inline constexpr const char* kGameLockFile = "Data\\Profiles\\game.lock";
