#include "Platform/FileLock.h"

#include "Platform/PathResolver.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Between two tries while another holder has the lock: short beside the wait, long
// enough not to spin.
constexpr std::chrono::milliseconds kRetryPause{20};

// Opened for reading and writing where the user may (a network file system locks a file
// exclusively only through a descriptor open for writing), else for reading, which is
// enough for flock on a local disk; opening an existing file without O_CREAT also works
// where a sticky folder refuses O_CREAT on another user's file. No link is followed, and
// a FIFO opens at once instead of waiting for a writer.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
// The mode of a lock file made here, or of one of this user's found with less: every
// player's program can open it to lock it, for writing too.
constexpr mode_t kLockFileMode = 0666;
// Looks at a name that another maker keeps making and removing before this one gives up.
constexpr int kOpenTries = 8;

// An open lock file, or why there is none.
struct Opened {
    int fd = -1;
    FileLock::Outcome failure = FileLock::Outcome::Unavailable;
    std::string problem;
    bool missing = false;  // no file has the name (only looked for, not made)
};

Opened Failure(FileLock::Outcome failure, std::string problem)
{
    return Opened{-1, failure, std::move(problem)};
}

int OpenRetrying(const std::string& path, int flags)
{
    int fd = -1;
    do
        fd = ::open(path.c_str(), flags, kLockFileMode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Read-write where the user may, else read-only; errno is the read-only open's.
int OpenExisting(const std::string& path)
{
    const int fd = OpenRetrying(path, kOpenFlags | O_RDWR);
    if (fd >= 0 || errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
        return fd;
    return OpenRetrying(path, kOpenFlags | O_RDONLY);
}

const char* KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "is a folder";
    if (S_ISFIFO(mode))
        return "is a FIFO";
    if (S_ISSOCK(mode))
        return "is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device";
    return "is no regular file";
}

// `fd`, open for reading only on a file this user could not write until now, open again
// for writing too, as every descriptor is wherever the user may; `fd` as it was when the
// name gives another file by now.
int WritableAgain(int fd, const std::string& path, const struct stat& info)
{
    if ((::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY)
        return fd;
    const int again = OpenRetrying(path, kOpenFlags | O_RDWR);
    if (again < 0)
        return fd;
    struct stat reopened {};
    if (::fstat(again, &reopened) != 0 || reopened.st_dev != info.st_dev || reopened.st_ino != info.st_ino) {
        ::close(again);
        return fd;
    }
    ::close(fd);
    return again;
}

// `fd` when it is a regular file; else it is closed and the reason comes back. A file of
// this user's that some umask or older maker left with less than every player needs is
// given the whole mode now, and held through a descriptor open for writing too.
Opened RegularOnly(int fd, const std::string& path)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Failure(FileLock::Outcome::Unusable, std::string("cannot be examined: ") + std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Failure(FileLock::Outcome::Unusable, KindOf(info.st_mode));
    }
    const bool lacking = info.st_uid == ::geteuid() && (info.st_mode & kLockFileMode) != kLockFileMode;
    if (lacking && ::fchmod(fd, kLockFileMode) == 0)
        fd = WritableAgain(fd, path, info);
    return Opened{fd, FileLock::Outcome::Held, {}};
}

// The existing lock file, or with `create` a new one. A name that exists and cannot be
// opened, or holds no regular file, is Unusable; a missing file that cannot be made
// (or, without `create`, a missing file) is Unavailable.
Opened Open(const std::string& path, bool create)
{
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
        const int fd = OpenExisting(path);
        if (fd >= 0)
            return RegularOnly(fd, path);
        const int error = errno;
        if (error == ELOOP)
            return Failure(FileLock::Outcome::Unusable, "is a symbolic link");
        if (error != ENOENT && error != ENOTDIR)
            return Failure(FileLock::Outcome::Unusable, std::string("cannot be opened: ") + std::strerror(error));
        if (!create) {
            Opened missing = Failure(FileLock::Outcome::Unavailable, std::strerror(error));
            missing.missing = true;
            return missing;
        }
        // O_EXCL: never a file that appeared meanwhile, nor the target of a link.
        const int made = OpenRetrying(path, kOpenFlags | O_RDWR | O_CREAT | O_EXCL);
        if (made >= 0) {
            // Set, not left to the maker's umask, which could shut every other user out.
            ::fchmod(made, kLockFileMode);
            return Opened{made, FileLock::Outcome::Held, {}};
        }
        if (errno == ENOENT || errno == ENOTDIR)
            return Failure(FileLock::Outcome::NoFolder, std::string("cannot be made: ") + std::strerror(errno));
        if (errno != EEXIST)
            return Failure(FileLock::Outcome::Unavailable, std::string("cannot be made: ") + std::strerror(errno));
        // Another maker came first, or something else took the name: look at it again.
    }
    return Failure(FileLock::Outcome::Unusable, "keeps being made and removed by another program");
}

enum class LockResult { Locked, Busy, Failed };

// flock(fd, operation | LOCK_NB), retried when a signal interrupts it.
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

FileLock::FileLock(std::string path, std::chrono::milliseconds wait) : m_path(std::move(path)), m_wait(wait) {}

FileLock::~FileLock()
{
    Release();
}

FileLock::Outcome FileLock::Acquire()
{
    if (IsHeld())
        return Outcome::Held;
    m_problem.clear();
    Opened opened = Open(m_path, true);
    if (opened.fd < 0) {
        m_problem = std::move(opened.problem);
        return opened.failure;
    }
    const auto deadline = std::chrono::steady_clock::now() + m_wait;
    for (;;) {
        switch (TryLock(opened.fd, LOCK_EX)) {
        case LockResult::Locked:
            m_fd = opened.fd;
            return Outcome::Held;
        case LockResult::Failed:
            m_problem = std::string("cannot be locked: ") + std::strerror(errno);
            ::close(opened.fd);
            return Outcome::Unavailable;
        case LockResult::Busy:
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(opened.fd);
            return Outcome::Busy;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

void FileLock::Release()
{
    if (!IsHeld())
        return;
    // Unlocked before it is closed: a forked child still sharing the descriptor would
    // otherwise keep the lock alive.
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

bool FileLock::NamesTheHeldFile() const
{
    if (!IsHeld())
        return false;
    struct stat held {};
    struct stat named {};
    if (::fstat(m_fd, &held) != 0 || held.st_nlink == 0)
        return false;
    // lstat: a link put in its place names another thing, whatever it points at.
    if (::lstat(m_path.c_str(), &named) != 0)
        return false;
    return S_ISREG(named.st_mode) && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

FileLock::Outcome FileLock::Renew()
{
    if (NamesTheHeldFile())
        return Outcome::Held;
    // The lock on a file nobody else can find any more keeps out nobody: whoever locks
    // the file at the name now is the holder, as for any other taker.
    Release();
    return Acquire();
}

FileLock::Look FileLock::LookAt(const std::string& path)
{
    Look look;
    const Opened opened = Open(path, false);
    if (opened.fd < 0) {
        look.presence = opened.missing ? Presence::Missing : Presence::InDoubt;
        if (!opened.missing)
            look.problem = opened.problem;
        return look;
    }
    struct stat info {};
    if (::fstat(opened.fd, &info) == 0)
        look.changed = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(info.st_ctim.tv_sec) + std::chrono::nanoseconds(info.st_ctim.tv_nsec)));
    // Shared, so that two looks at the same moment do not take each other for a holder.
    switch (TryLock(opened.fd, LOCK_SH)) {
    case LockResult::Locked:
        look.presence = Presence::Free;
        break;
    case LockResult::Busy:
        look.presence = Presence::Held;
        break;
    case LockResult::Failed:
        look.presence = Presence::InDoubt;
        look.problem = std::string("cannot be tested: ") + std::strerror(errno);
        break;
    }
    ::close(opened.fd);  // drops the look's shared lock
    return look;
}

bool FileLock::IsHeldElsewhere(const std::string& path)
{
    const Presence presence = LookAt(path).presence;
    return presence == Presence::Held || presence == Presence::InDoubt;
}

std::string FileLock::RuntimeLockPath(std::string_view name)
{
    return RuntimeFolder() + "/" + std::string(name) + ".lock";
}

std::string FileLock::FolderLockPath(std::string_view gamePath)
{
    const std::string resolved = PathResolver::Resolve(gamePath);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(resolved, error);
    return error ? resolved : absolute.lexically_normal().string();
}
