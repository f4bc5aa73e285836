#pragma once
#include "Platform/FileLock.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// A FileLock kept true for as long as its holder wants it. Another program may remove or
// replace the lock file while it is held, after which the lock keeps out nobody who looks
// at the name: a thread of the keeper's own looks every interval whether the name still
// names the file it holds, and when not, takes the lock anew on whatever the name holds
// now (FileLock::Renew, which makes a missing file again). A lock the first Acquire could
// not take, whatever kept it (another holder for the whole wait, a name that cannot
// serve), is tried again at every look the same way until it is held. Being a thread of
// its own, it looks on while its holder's thread is busy (a level loading, a modal box),
// and that thread never waits out another holder after its first Acquire.
//
// A name that holds something no lock can be taken on (a FIFO, a folder, a symbolic
// link) is left as it is: the keeper keeps the lock it has rather than none, and
// whoever looks at the name finds it in doubt, which counts as held. Such a name, and a
// lock that cannot be taken anew, are reported once each, from the keeper's thread, until
// the lock is true again. Why the first Acquire failed is its holder's to tell, from its
// outcome: the looks report only a different trouble after it.
//
// The lock is only ever used under one mutex, from the holder's thread and the keeper's.
class FileLockKeeper {
public:
    // What went wrong with the name, for the holder to tell.
    struct Trouble {
        std::string path;
        // True: the name holds something no lock can be taken on, and the lock on the file
        // it named before is kept. False: the lock was lost, or never taken, and could
        // not be taken at this look.
        bool keptTheOldFile = false;
        // Why, as FileLock tells it ("is a FIFO", "cannot be made: ..."); empty when
        // another holder kept the lock of the file at the name for the whole wait.
        std::string problem;

        bool operator==(const Trouble&) const = default;
    };
    using Report = std::function<void(const Trouble&)>;

    // `wait` as FileLock's, for taking the lock and for taking it anew; `interval`
    // between two looks at the name.
    FileLockKeeper(std::string path, std::chrono::milliseconds wait, std::chrono::milliseconds interval,
                   Report report);
    ~FileLockKeeper();  // stops the looks, then lets the lock go
    FileLockKeeper(const FileLockKeeper&) = delete;
    FileLockKeeper& operator=(const FileLockKeeper&) = delete;

    // FileLock::Acquire; the looks start whatever its outcome, and take a lock not held
    // at the first look that can.
    FileLock::Outcome Acquire();
    // The looks stop, their thread joined, before the lock goes; a lock never taken leaves
    // nothing to let go. A look under way ends first: up to the wait, when another holder
    // has the lock it tries to take.
    void Release();
    // One look, now, as the keeper's thread takes every interval.
    void LookNow();

    bool IsHeld() const;
    bool NamesTheHeldFile() const;
    const std::string& Path() const { return m_lock.Path(); }  // fixed for the keeper's life
    // FileLock::Problem of the last Acquire or renewal.
    std::string Problem() const;

private:
    void Keep();
    std::optional<Trouble> LookWhileLocked();
    Trouble NotTaken(FileLock::Outcome outcome) const;
    void Tell(const std::optional<Trouble>& trouble);

    const std::chrono::milliseconds m_interval;
    const Report m_report;
    mutable std::mutex m_mutex;  // guards everything below
    std::condition_variable m_wake;
    FileLock m_lock;
    bool m_stopping = false;
    std::optional<Trouble> m_told;  // the trouble last reported, until the lock is true again
    std::thread m_thread;
};
