#pragma once
// Another process holding the lock of a file, as another program over the same folder
// would: from the object's making until it lets go or goes.
#include "Platform/FileLock.h"
#include "support/ChildProcess.h"
#include "support/HangBound.h"

#include <chrono>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class LockHolderProcess {
public:
    enum class Hold {
        Exclusive,  // a FileLock of its own: another holder
        Shared,     // the shared lock a launcher's look takes for its moment, drawn out
    };

    explicit LockHolderProcess(const std::string& path, Hold hold = Hold::Exclusive)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        const bool forked = m_process.Fork([&] {
            ::close(ready[0]);
            FileLock lock(path, std::chrono::milliseconds(0));  // kept until the process ends
            const bool held = hold == Hold::Exclusive ? lock.Acquire() == FileLock::Outcome::Held : LookForEver(path);
            const char answer = held ? 'y' : 'n';
            if (::write(ready[1], &answer, 1) != 1)
                return 1;
            for (;;)
                ::pause();
        });
        ::close(ready[1]);
        char answer = 0;
        m_holds = forked && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    LockHolderProcess(const LockHolderProcess&) = delete;
    LockHolderProcess& operator=(const LockHolderProcess&) = delete;

    // Whether it took the lock at its start.
    bool Holds() const { return m_holds; }
    // The process ends, without a word, and its lock with it: false when it had not ended
    // by a deadline a loaded machine never reaches.
    bool LetGo()
    {
        m_process.Signal(SIGKILL);
        return m_process.WaitExit(HangBound::OneWaitMs()).has_value();
    }

private:
    // In the forked process: a shared lock on a descriptor kept open until it ends.
    static bool LookForEver(const std::string& path)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        return fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    }

    ChildProcess m_process;  // killed as the object goes
    bool m_holds = false;
};
