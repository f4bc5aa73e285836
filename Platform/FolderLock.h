#pragma once
#include <chrono>
#include <string>

// Makes one program at a time the writer of a folder's files, whoever runs it: an
// exclusive flock on a lock file in the folder itself ("<folder>/launcher.lock", made
// when missing, left in place), so every program over the same folder meets it, whatever
// its user or its runtime folder (where the per-user InstanceLock lives). The file is
// opened close-on-exec: a program the holder starts never holds it. The system drops the
// lock when its holder dies, however it dies.
//
// flock holds per open file description: a second FolderLock over the same folder waits
// in this process as in another one, and a child forked while one is held shares it.
class FolderLock {
public:
    static constexpr const char* kFileName = "launcher.lock";

    enum class Outcome {
        Held,         // this object holds the lock
        Busy,         // another holder kept it for the whole wait
        Unavailable,  // the lock file cannot be made or opened (a read-only folder, no folder)
    };

    // `folderGamePath` as the game names it ("Data\\Profiles"); `wait`: how long Acquire
    // waits for another holder to let go.
    FolderLock(std::string folderGamePath, std::chrono::milliseconds wait);
    ~FolderLock();  // releases
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Held at once when this object holds it already; else tries until the wait is over.
    Outcome Acquire();
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

    // The lock file's path on this system.
    std::string LockFilePath() const;

private:
    std::string m_folder;
    std::chrono::milliseconds m_wait;
    int m_fd = -1;  // the open lock file while held
};
