#include "Platform/FolderClock.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names taken before the probe gives up: a probe of another process of the same id (a
// program killed midway, or one of another machine over the same folder) has the first.
constexpr int kProbeNames = 8;

std::chrono::system_clock::time_point TimeOf(const timespec& time)
{
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec)));
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> FolderNow(const std::string& folder)
{
    for (int name = 0; name < kProbeNames; ++name) {
        const std::string probe = folder + "/.folder-now-" + std::to_string(::getpid()) + "-" + std::to_string(name);
        int fd = -1;
        do
            fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return std::nullopt;
        struct stat info {};
        const bool examined = ::fstat(fd, &info) == 0;
        // Closed before it is removed: a network file system keeps a file removed while
        // open under another name until it is closed.
        ::close(fd);
        ::unlink(probe.c_str());
        if (!examined)
            return std::nullopt;
        return TimeOf(info.st_ctim);
    }
    return std::nullopt;
}
