#include "Platform/InstanceLock.h"

#include "Platform/LockFile.h"

#include <cstdlib>
#include <utility>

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
    const int fd = lock_file::Open(LockFilePath(m_name), true);
    if (fd < 0)
        return false;
    if (lock_file::TryLock(fd, LOCK_EX) != lock_file::Result::Locked) {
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
    lock_file::Unlock(m_fd);
    m_fd = -1;
}

bool InstanceLock::IsHeldElsewhere(std::string_view name)
{
    const int fd = lock_file::Open(LockFilePath(name), false);
    if (fd < 0)
        return false;  // never created, or unreadable: nobody we can see holds it
    // Shared, so that two probes at the same moment do not take each other for a holder.
    const lock_file::Result result = lock_file::TryLock(fd, LOCK_SH);
    ::close(fd);  // drops the probe's shared lock
    return result == lock_file::Result::Busy;
}

std::string InstanceLock::LockFilePath(std::string_view name)
{
    return RuntimeFolder() + "/" + std::string(name) + ".lock";
}
