#include "Launcher/FolderHold.h"

#include "Launcher/LauncherTexts.h"
#include "Launcher/SessionHost.h"

FolderHold::FolderHold(SessionHost& host, std::string path, std::chrono::milliseconds wait)
    : m_host(host), m_lock(std::move(path), wait)
{
}

FolderHold::Taken FolderHold::Take(bool quiet)
{
    // Shut out at its start, a launcher says the same again whatever the lock says now.
    if (m_shutOutBy) {
        ShowRefusal(*m_shutOutBy);
        return Taken::Refused;
    }
    // Held, its file must still be the one at its name; lost, it is taken anew at the
    // name as a second launcher would take it.
    const bool heldBefore = m_lock.IsHeld();
    if (heldBefore && !m_lock.NamesTheHeldFile())
        m_mustReadAgain = true;
    const bool keptAllAlong = heldBefore && !m_mustReadAgain;
    if (!Took(m_lock.Renew(), quiet))
        return Taken::Refused;
    if (m_mustReadAgain)
        return Taken::Anew;
    return keptAllAlong ? Taken::Kept : Taken::Now;
}

bool FolderHold::TakeAnew(bool quiet)
{
    m_mustReadAgain = true;
    return Took(m_lock.Renew(), quiet);
}

bool FolderHold::Took(FileLock::Outcome outcome, bool quiet)
{
    // No folder, nothing to keep from another launcher: every write there fails on its
    // own, and says so (a player created without a player file, say).
    m_noFolder = outcome == FileLock::Outcome::NoFolder;
    if (outcome == FileLock::Outcome::Held || m_noFolder) {
        m_lastRefusal.reset();
        m_lossTold = false;
        m_stopped = false;
        return true;
    }
    m_lastRefusal = Refusal{outcome, m_lock.Problem()};
    TellRefusal(*m_lastRefusal, quiet);
    return false;
}

bool FolderHold::MayWrite()
{
    if (!m_stopped && !StillHeld()) {
        m_stopped = true;
        m_mustReadAgain = true;
    }
    return !m_stopped;
}

bool FolderHold::StillHeld()
{
    // Without a folder there was nothing to hold; a folder made since may have been
    // written by another launcher already: that counts as a hold lost.
    if (m_noFolder)
        return m_lock.Acquire() == FileLock::Outcome::NoFolder;
    return m_lock.NamesTheHeldFile();
}

void FolderHold::TellRefusal(const Refusal& refusal, bool quiet)
{
    if (!m_mustReadAgain) {
        ShowRefusal(refusal);
        return;
    }
    // A hold lost is told once; the watch then tries again each tick without a word,
    // while what the player asks for meanwhile is told as ever.
    if (m_lossTold) {
        if (!quiet)
            ShowRefusal(refusal);
        return;
    }
    const std::string why = refusal.outcome == FileLock::Outcome::Busy ? launcher_texts::kFolderLockLostToAnother
                                                                        : "it " + refusal.problem;
    m_host.ShowBox(launcher_texts::kApplicationName,
                   launcher_texts::kLockFileUnusableLead + m_lock.Path() + launcher_texts::kFolderLockLost + why +
                       launcher_texts::kFolderLockLostTail,
                   SessionHost::Icon::Exclamation);
    m_lossTold = true;
}

void FolderHold::ShowRefusal(const Refusal& refusal) const
{
    switch (refusal.outcome) {
    case FileLock::Outcome::Held:
    case FileLock::Outcome::NoFolder:
        return;
    case FileLock::Outcome::Busy:
        m_host.ShowBox(launcher_texts::kApplicationName, launcher_texts::kAnotherLauncherRecording,
                       SessionHost::Icon::Exclamation);
        return;
    case FileLock::Outcome::Unusable:
    case FileLock::Outcome::Unavailable:
        // The file and why, then what to do: mend the file, or the folder and its system.
        m_host.ShowBox(launcher_texts::kApplicationName,
                       launcher_texts::kLockFileUnusableLead + m_lock.Path() + " " + refusal.problem +
                           (refusal.outcome == FileLock::Outcome::Unusable ? launcher_texts::kLockFileUnusable
                                                                           : launcher_texts::kLockFileUnavailable),
                       SessionHost::Icon::Exclamation);
        return;
    }
}
