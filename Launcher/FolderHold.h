#pragma once
#include "Launcher/WriteGate.h"

#include "Platform/FileLock.h"

#include <chrono>
#include <optional>
#include <string>

class SessionHost;

// This launcher's hold on Data\Profiles, whose one writer it is while it holds the lock
// file there (a FileLock), whatever the user or runtime folder of the other launchers.
// It takes the lock for a hold, answers before each write whether the hold is still sure
// (WriteGate), takes it anew after a loss, and tells in a box why the folder could not be
// had:
// - another launcher holds it (Busy, after the wait);
// - the lock cannot be sure: a lock file that cannot serve (another user's this one cannot
//   open, a FIFO, a folder, a symbolic link), one that cannot be made, or a system that
//   will not lock it; the box names the file and why;
// - the hold was lost (its lock file removed or replaced while held, after which another
//   launcher could lock a new file at the name): told once, the watch's later tries are
//   quiet, what the player asks for meanwhile is told as ever;
// - the launcher was shut out at its start, having read nothing: it stays so, every later
//   take saying the same again.
// A missing Data\Profiles is no refusal: nothing can be written there, and every write
// says so on its own; a folder made since counts as a hold lost, for another launcher may
// have written it.
//
// Borrowed: the window (as SessionHost), for the boxes.
class FolderHold final : public WriteGate {
public:
    // How a take went.
    enum class Taken {
        Kept,     // held all along, its file at its name: nobody else can have written
        Now,      // taken now: another launcher may have written since the last hold
        Anew,     // taken anew after the hold was lost: everything is read again, and a
                  // recording this launcher left is met again, before anything is written
        Refused,  // not taken; a box has said why (a watch's retry after a loss told is quiet)
    };

    FolderHold(SessionHost& host, std::string path, std::chrono::milliseconds wait);
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

    // Takes the folder for a hold. `quiet`: a retry of the watch's, which says nothing of a
    // loss already told.
    Taken Take(bool quiet);
    // The start was refused: every later take says the same again, whatever the lock says
    // then, for this launcher has read nothing.
    void ShutOut() { m_shutOutBy = m_lastRefusal; }
    bool IsShutOut() const { return m_shutOutBy.has_value(); }
    // After a write was refused within a hold: the lock is taken anew at once (true; the
    // caller reads everything again, ReadingAgain) or the refusal is told (false).
    bool TakeAnew(bool quiet);
    // Everything is being read again after a loss: the next take need not, unless a write
    // is refused meanwhile.
    void ReadingAgain() { m_mustReadAgain = false; }
    // The folder goes; taken again at the next hold.
    void Release() { m_lock.Release(); }

    // WriteGate: asks whether the lock file this launcher holds is still the one at its
    // name. Once it is not, every write is refused until the folder is taken anew.
    bool MayWrite() override;
    bool Stopped() const override { return m_stopped; }

    const std::string& Path() const { return m_lock.Path(); }

private:
    // Why the folder could not be taken: what the lock met, and the lock's own reason.
    struct Refusal {
        FileLock::Outcome outcome = FileLock::Outcome::Busy;
        std::string problem;
    };

    // Held (or no folder to hold): the hold starts afresh. Else the refusal, told.
    bool Took(FileLock::Outcome outcome, bool quiet);
    bool StillHeld();
    void ShowRefusal(const Refusal& refusal) const;
    // Told once as the hold lost, where it was this launcher's a moment ago.
    void TellRefusal(const Refusal& refusal, bool quiet);

    SessionHost& m_host;
    FileLock m_lock;
    std::optional<Refusal> m_lastRefusal;  // what the last take met, if it failed
    std::optional<Refusal> m_shutOutBy;    // what shut the start out, if anything did
    bool m_mustReadAgain = false;  // the hold was lost since everything was last read
    bool m_lossTold = false;       // a box has said the hold was lost and another has the folder
    bool m_noFolder = false;       // Data\Profiles was not there when the folder was last taken
    bool m_stopped = false;        // a write was refused since the folder was last taken
};
