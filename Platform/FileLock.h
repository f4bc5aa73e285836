#pragma once
#include <chrono>
#include <optional>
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
// only a regular file serves. It is opened for reading and writing wherever the user may,
// as a network file system takes an exclusive lock only through a descriptor open for
// writing, and for reading only elsewhere (enough for flock on a local disk). A lock file
// made here, or found with this user as its owner, gets the mode 0666 whatever the
// maker's umask: every player who may write the folder's files may open it that way, this
// one included (a file of its own found read-only is opened again for writing).
//
// Nothing keeps another program from removing or replacing the file while it is held,
// after which a second holder could lock the new file at the same name: a holder asks
// NamesTheHeldFile before it counts on the lock, and takes it anew (Renew) when not.
class FileLock {
public:
    enum class Outcome {
        Held,         // this object holds the lock
        Busy,         // another holder kept it for the whole wait
        Unusable,     // the lock file exists but cannot serve (Problem says why)
        Unavailable,  // no lock file can be made (a read-only folder, one this user may
                      // not write), or the system refuses to lock it (no lock service):
                      // Problem says why
        NoFolder,     // the folder the lock file belongs in is not there (Problem says so):
                      // nothing can be written there either
    };
    // What a look at another's lock saw.
    enum class Presence {
        Free,     // nobody holds it
        Held,     // someone does
        Missing,  // there is no lock file: nobody holds one at this name now
        InDoubt,  // it cannot be told: the file cannot be opened, is no regular file, or
                  // the system refuses to test its lock (the problem says why)
    };
    struct Look {
        Presence presence = Presence::Free;
        std::string problem;  // InDoubt: why, as "is a FIFO", "cannot be opened: ..."
        // When the file was last made or had its mode changed (its ctime); nothing while
        // it cannot be examined.
        std::optional<std::chrono::system_clock::time_point> changed;
    };

    // `path` on this system; `wait`: how long Acquire waits for another holder to let go.
    FileLock(std::string path, std::chrono::milliseconds wait);
    ~FileLock();  // releases
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Held at once when this object holds it already; else tries until the wait is over.
    Outcome Acquire();
    // Unlocks, then closes: a forked child still sharing the descriptor keeps no lock.
    void Release();
    bool IsHeld() const { return m_fd >= 0; }
    // While held: whether the name still names the file this object locked (the same
    // file, still linked). False once it was removed or something else took its name,
    // and while not held.
    bool NamesTheHeldFile() const;
    // Held with its name: Held. Held but its name lost: the lock goes and is taken anew
    // on whatever the name holds now, waiting as Acquire does. Not held: Acquire.
    Outcome Renew();

    const std::string& Path() const { return m_path; }
    // Why the last Acquire found the file Unusable or Unavailable ("is a symbolic link",
    // "cannot be opened: Permission denied"); empty after any other outcome.
    const std::string& Problem() const { return m_problem; }

    // Whether anyone else holds the lock of `path`. The look takes a shared lock for a
    // moment and lets it go, so that two looks at the same moment never take each other
    // for a holder, and never creates the lock file.
    static Look LookAt(const std::string& path);
    // True when anyone else holds the lock of `path`, and when that cannot be told (a
    // file that cannot serve, a lock the system will not test): never a "no" in doubt.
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
