#pragma once
// This process's descriptors open on a file, as the system shows them from outside
// whatever opened them (/proc/self): which they are, and how each was opened.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace open_descriptors {

// The descriptors open on the file `file` names now (its device and inode): a file
// removed or moved aside meanwhile is no longer the one the name gives.
inline std::vector<int> On(const std::filesystem::path& file)
{
    struct stat named {};
    if (::stat(file.c_str(), &named) != 0)
        return {};
    std::vector<int> found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end; !error && entry != end;
         entry.increment(error)) {
        struct stat open {};
        // A descriptor closed by another thread since the listing is simply not there.
        if (::stat(entry->path().c_str(), &open) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino)
            found.push_back(std::stoi(entry->path().filename().string()));
    }
    return found;
}

// The flags descriptor `fd` was opened with, as the system keeps them (O_RDWR and the
// like; O_CLOEXEC while it is close-on-exec); nothing once it is closed.
inline std::optional<int> FlagsOf(int fd)
{
    std::ifstream info("/proc/self/fdinfo/" + std::to_string(fd));
    std::string key;
    while (info >> key) {
        int flags = 0;
        if (key == "flags:")
            return info >> std::oct >> flags ? std::optional<int>(flags) : std::nullopt;
        info.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::nullopt;
}

}  // namespace open_descriptors
