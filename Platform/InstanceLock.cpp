#include "Platform/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (!runtime || !*runtime || ::stat(runtime, &info) != 0 || !S_ISDIR(info.st_mode))
        return "/tmp";
    std::string folder(runtime);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Read-only is enough for flock, and opening an existing file without O_CREAT also
// works where a sticky /tmp refuses O_CREAT on another user's file.
int OpenLockFile(const std::string& path, bool create)
{
    int fd = -1;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != ENOENT || !create)
        return fd;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    return fd;
}

enum class LockResult { Locked, Busy, Failed };

LockResult TryLock(int fd, int operation)
{
    int result = -1;
    do
        result = ::flock(fd, operation | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return LockResult::Locked;
    return errno == EWOULDBLOCK ? LockResult::Busy : LockResult::Failed;
}

}  // namespace

InstanceLock::InstanceLock(std::string name) : m_name(std::move(name)) {}

InstanceLock::~InstanceLock()
{
    Release();
}

bool InstanceLock::TryAcquire()
{
    if (IsHeld())
        return true;
    const int fd = OpenLockFile(LockFilePath(m_name), true);
    if (fd < 0)
        return false;
    if (TryLock(fd, LOCK_EX) != LockResult::Locked) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void InstanceLock::Release()
{
    if (!IsHeld())
        return;
    // Unlock before closing: a forked child still sharing the descriptor would
    // otherwise keep the lock alive.
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

bool InstanceLock::IsHeldElsewhere(std::string_view name)
{
    const int fd = OpenLockFile(LockFilePath(name), false);
    if (fd < 0)
        return false;  // never created, or unreadable: nobody we can see holds it
    // Shared, so that two probes at the same moment do not take each other for a holder.
    const LockResult result = TryLock(fd, LOCK_SH);
    ::close(fd);  // drops the probe's shared lock
    return result == LockResult::Busy;
}

std::string InstanceLock::LockFilePath(std::string_view name)
{
    return RuntimeFolder() + "/" + std::string(name) + ".lock";
}
