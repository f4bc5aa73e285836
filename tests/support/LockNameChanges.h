#pragma once
// What may become of a lock file's name while someone holds the lock: one table for every
// test of a lock that must notice it (the lock itself, the keeper, the game's shell, the
// launcher, the fuzz bodies). Removed, replaced or moved aside, the name serves again (a
// new file there is locked by whoever comes next); a link or a FIFO serves nobody until
// the name is mended. Moved aside, the old file is still linked (as a move to the trash
// leaves it): only its device and inode tell it from the new file at the name.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>

namespace lock_name_changes {

enum class Change : uint8_t { Removed, ReplacedByAnotherFile, MovedAside, ReplacedByALinkToItself, ReplacedByAFifo };

struct Row {
    Change change;
    const char* what;     // a test name's part: letters only
    const char* problem;  // what a lock then finds at the name (FileLock::Problem); empty where a file serves

    bool Serves() const { return *problem == '\0'; }
};

inline constexpr Row kRows[] = {
    {Change::Removed, "Removed", ""},
    {Change::ReplacedByAnotherFile, "ReplacedByAnotherFile", ""},
    {Change::MovedAside, "MovedAside", ""},
    {Change::ReplacedByALinkToItself, "ReplacedByALinkToItself", "is a symbolic link"},
    {Change::ReplacedByAFifo, "ReplacedByAFifo", "is a FIFO"},
};
inline constexpr size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

// A row as a failing test names it.
inline void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.what;
}

// Where a change puts the old file aside (a link's target among them), beside the lock.
inline std::filesystem::path AsideOf(const std::filesystem::path& lock)
{
    return lock.parent_path() / (lock.filename().string() + ".moved");
}

// Makes the change at `lock`. Errors are ignored: a change made twice leaves the name as
// the first one did, as another program's would.
inline void Make(Change change, const std::filesystem::path& lock)
{
    namespace fs = std::filesystem;
    std::error_code error;
    switch (change) {
    case Change::Removed:
        fs::remove(lock, error);
        return;
    case Change::ReplacedByAnotherFile: {
        const fs::path other = lock.parent_path() / (lock.filename().string() + ".other");
        std::ofstream{other};
        fs::rename(other, lock, error);
        return;
    }
    case Change::MovedAside:
        fs::rename(lock, AsideOf(lock), error);
        std::ofstream{lock};
        return;
    case Change::ReplacedByALinkToItself:
        fs::rename(lock, AsideOf(lock), error);
        fs::create_symlink(AsideOf(lock), lock, error);
        return;
    case Change::ReplacedByAFifo:
        fs::remove(lock, error);
        ::mkfifo(lock.c_str(), 0644);
        return;
    }
}

// The name a file can serve at again, as a player mends it: whatever stood there that
// is no regular file goes (the next holder makes the lock file anew), and so does the
// file put aside.
inline void Mend(const std::filesystem::path& lock)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(lock, error)))
        fs::remove(lock, error);
    fs::remove(AsideOf(lock), error);
}

}  // namespace lock_name_changes
