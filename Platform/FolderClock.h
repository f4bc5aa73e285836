#pragma once
#include <chrono>
#include <optional>
#include <string>

// The time now as the clock that dates a folder's files tells it. On a network file
// system that is the file server's clock, which may stand minutes or hours from this
// machine's: how long ago a file of the folder was made (its ctime) is told only against
// this time, never against the program's own clock.
//
// Told by a probe: an empty file made in the folder under a name of its own
// (".folder-now-<pid>-<n>") and removed at once, whose ctime the file system sets. A
// program killed between the two leaves that empty file behind, which nothing reads.
// Nothing when no file can be made there (a read-only folder, one this user may not
// write, no such folder).
std::optional<std::chrono::system_clock::time_point> FolderNow(const std::string& folder);
