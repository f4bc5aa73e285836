#pragma once
#include <string>
#include <string_view>

// Turns the game's Windows-style file names ("Data\Profiles\temp.tmp",
// "\data\config\Settings.ini", ".\Data.ccf", "C:\temp\debug_rar.txt") into paths on
// this host, where file names are case-sensitive and the separator is '/'.
//
// - '\' and '/' both separate; repeated separators and "." vanish, ".." goes up.
// - A leading ".\" or "\" means the installation folder, which is the current directory;
//   the result then stays relative. A name that starts with '/' is a host path already.
// - "C:\temp\" is the system temp folder (TMPDIR); other drives are plain folder names.
// - Each component takes the spelling found on disk, ignoring ASCII case (an exact
//   spelling wins over its case twins). From the first component that exists in no
//   spelling on, the name is kept as given, so a new file lands in the existing folder.
//
// Folder listings are cached per absolute folder, so changing the current directory
// never serves a stale answer; a miss lists the folder again before giving up, which
// finds files created since, unless the folder's time shows it unchanged since its
// listing. Safe to call from several threads.
class PathResolver {
public:
    PathResolver() = delete;

    // "" stays "" (opening it fails, as it does on Windows).
    static std::string Resolve(std::string_view gamePath);
    // Drops every cached listing.
    static void ForgetCache();
};
