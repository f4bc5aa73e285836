/*
 * Takes a folder's lock by opening its lock file and trying for an exclusive lock, with a pause
 * between tries, until a deadline. The descriptor is kept in the object only once it is locked, so
 * it also serves as the held state that Acquire and Release go by.
 */
#include "Platform/FolderLock.h"

#include "Platform/LockFile.h"
#include "Platform/PathResolver.h"

#include <thread>
#include <utility>

#include <sys/file.h>
#include <unistd.h>

namespace {

// Between two tries while another holder has the lock: short beside the wait, long
// enough not to spin.
constexpr std::chrono::milliseconds kRetryPause{20};

}  // namespace

FolderLock::FolderLock(std::string folderGamePath, std::chrono::milliseconds wait)
    : m_folder(std::move(folderGamePath)), m_wait(wait)
{
}

FolderLock::~FolderLock()
{
    Release();
}

FolderLock::Outcome FolderLock::Acquire()
{
    if (IsHeld())
        return Outcome::Held;
    const int fd = lock_file::Open(LockFilePath(), true);
    if (fd < 0)
        return Outcome::Unavailable;
    const auto deadline = std::chrono::steady_clock::now() + m_wait;
    for (;;) {
        switch (lock_file::TryLock(fd, LOCK_EX)) {
        case lock_file::Result::Locked:
            m_fd = fd;
            return Outcome::Held;
        case lock_file::Result::Failed:
            ::close(fd);
            return Outcome::Unavailable;
        case lock_file::Result::Busy:
            break;
        }
        // Checked after a try, so even a zero wait tries once. With a wait of 50 ms the tries come
        // at about 0, 20, 40 and 60 ms before Busy.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return Outcome::Busy;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

void FolderLock::Release()
{
    if (!IsHeld())
        return;
    lock_file::Unlock(m_fd);
    m_fd = -1;
}

std::string FolderLock::LockFilePath() const
{
    return PathResolver::Resolve(m_folder + "\\" + kFileName);
}
