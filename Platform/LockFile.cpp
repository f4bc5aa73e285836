/*
 * Opens lock files and makes flock attempts that never wait, starting an open or an attempt again
 * when a signal interrupts it.
 */
#include "Platform/LockFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lock_file {

int Open(const std::string& path, bool create)
{
    int fd = -1;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != ENOENT || !create)
        return fd;
    // Without O_EXCL, a file another process creates between the two opens is simply opened.
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    return fd;
}

Result TryLock(int fd, int operation)
{
    int result = -1;
    do
        result = ::flock(fd, operation | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return Result::Locked;
    return errno == EWOULDBLOCK ? Result::Busy : Result::Failed;
}

void Unlock(int fd)
{
    ::flock(fd, LOCK_UN);
    ::close(fd);
}

}  // namespace lock_file
