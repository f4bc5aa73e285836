#pragma once
#include <string>
#include <string_view>

// A named lock that one process at a time can hold: the stand-in for the named mutex
// that keeps a second copy of a program from running and that the launcher watches to
// see the game go. An exclusive flock on "<runtime dir>/<name>.lock", where the runtime
// dir is $XDG_RUNTIME_DIR when set and present, else /tmp. The system drops the lock
// when its holder dies, however it dies. The file is opened close-on-exec, so a program
// the holder starts never holds it too. The lock file stays in place after release:
// deleting it would let two processes lock two different files of the same name.
class InstanceLock {
public:
    explicit InstanceLock(std::string name);
    ~InstanceLock();  // releases
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this object holds the lock afterwards; false when someone else holds
    // it (another process, or another InstanceLock in this one) or it cannot be opened.
    bool TryAcquire();
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

    // True when anyone else holds the lock. The probe takes a shared lock for a moment
    // and lets it go, and never creates the lock file.
    static bool IsHeldElsewhere(std::string_view name);
    static std::string LockFilePath(std::string_view name);

private:
    std::string m_name;
    int m_fd = -1;  // the open lock file while held
};
