#pragma once
#include <optional>
#include <string>
#include <string_view>

// Where a program keeps what must outlive it for this user alone: files the installation
// folder cannot take (another user's program may hold it), which no other user reads or
// writes. "$XDG_STATE_HOME/<program>", else "$HOME/.local/state/<program>"; nothing when
// neither names an absolute folder. The folder itself may not exist yet.
std::optional<std::string> UserStateFolder(std::string_view program);

// The installation folder (the current directory) as an absolute path, links resolved:
// one folder reached under two names is still one installation. Nothing when the
// current directory cannot be told (removed meanwhile).
std::optional<std::string> InstallationFolderPath();
