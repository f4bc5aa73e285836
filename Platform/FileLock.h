#pragma once
#include <chrono>
#include <string>
#include <string_view>

// A lock that one process at a time can hold: an exclusive flock on a lock file. The
// per-user single-instance locks (one launcher, one game a user) take it on
// "<runtime dir>/<name>.lock" without waiting (RuntimeLockPath); the locks of a folder
// every user's programs share take it on a file in the folder itself (FolderLockPath),
// which every program over the folder meets whatever its user or runtime folder.
//
// The system drops the lock when its holder dies, however it dies. The file is opened
// close-on-exec, so a program the holder starts never holds it too. The lock file stays
// in place after release: deleting it would let two processes lock two different files
// of the same name. flock holds per open file description: a second FileLock on the same
// file waits in this process as in another one, and a child forked while one is held
// shares it.
//
// The file's name is not trusted: it is opened without following a symbolic link and
// without blocking (a FIFO under its name would otherwise block the open for ever), and
// only a regular file serves. It is made with its mode set to 0644, whatever the maker's
// umask: flock needs no more than reading, so every user's program can open it.
class FileLock {
public:
    enum class Outcome {
        Held,         // this object holds the lock
        Busy,         // another holder kept it for the whole wait
        Unusable,     // the lock file exists but cannot serve (Problem says why)
        Unavailable,  // no lock file can be made: a read-only folder, no folder (Problem says why)
    };

    // `path` on this system; `wait`: how long Acquire waits for another holder to let go.
    FileLock(std::string path, std::chrono::milliseconds wait);
    ~FileLock();  // releases
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Held at once when this object holds it already; else tries until the wait is over.
    Outcome Acquire();
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

    const std::string& Path() const { return m_path; }
    // Why the last Acquire found the file Unusable or Unavailable ("is a symbolic link",
    // "cannot be opened: Permission denied"); empty after any other outcome.
    const std::string& Problem() const { return m_problem; }

    // True when anyone else holds the lock of `path`. The probe takes a shared lock for a
    // moment and lets it go, and never creates the lock file; a file that cannot serve
    // as a lock is held by nobody.
    static bool IsHeldElsewhere(const std::string& path);

    // "<runtime dir>/<name>.lock", where the runtime dir is $XDG_RUNTIME_DIR when set and
    // present, else /tmp: the user's own lock of that name.
    static std::string RuntimeLockPath(std::string_view name);
    // The lock file `gamePath` as the game names it ("Data\\Profiles\\launcher.lock"):
    // its full path on this system, as a box names it to the player.
    static std::string FolderLockPath(std::string_view gamePath);

private:
    std::string m_path;
    std::chrono::milliseconds m_wait;
    std::string m_problem;
    int m_fd = -1;  // the open lock file while held
};
