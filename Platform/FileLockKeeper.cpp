#include "Platform/FileLockKeeper.h"

#include <utility>

FileLockKeeper::FileLockKeeper(std::string path, std::chrono::milliseconds wait, std::chrono::milliseconds interval,
                               Report report)
    : m_interval(interval), m_report(std::move(report)), m_lock(std::move(path), wait)
{
}

FileLockKeeper::~FileLockKeeper()
{
    Release();
}

FileLock::Outcome FileLockKeeper::Acquire()
{
    const std::lock_guard<std::mutex> guard(m_mutex);
    const FileLock::Outcome outcome = m_lock.Acquire();
    // The holder tells a failure from the outcome: the looks, which take the lock at the
    // first one that can, report it only once it changes.
    m_told.reset();
    if (outcome != FileLock::Outcome::Held)
        m_told = NotTaken(outcome);
    if (!m_thread.joinable()) {
        m_stopping = false;
        m_thread = std::thread(&FileLockKeeper::Keep, this);
    }
    return outcome;
}

void FileLockKeeper::Release()
{
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    const std::lock_guard<std::mutex> guard(m_mutex);
    m_lock.Release();
}

void FileLockKeeper::LookNow()
{
    std::optional<Trouble> trouble;
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        trouble = LookWhileLocked();
    }
    Tell(trouble);
}

bool FileLockKeeper::IsHeld() const
{
    const std::lock_guard<std::mutex> guard(m_mutex);
    return m_lock.IsHeld();
}

bool FileLockKeeper::NamesTheHeldFile() const
{
    const std::lock_guard<std::mutex> guard(m_mutex);
    return m_lock.NamesTheHeldFile();
}

std::string FileLockKeeper::Problem() const
{
    const std::lock_guard<std::mutex> guard(m_mutex);
    return m_lock.Problem();
}

void FileLockKeeper::Keep()
{
    std::unique_lock<std::mutex> guard(m_mutex);
    while (!m_wake.wait_for(guard, m_interval, [this] { return m_stopping; })) {
        const std::optional<Trouble> trouble = LookWhileLocked();
        // The holder's report may take its time (a line on stderr): the lock stays free
        // for the holder's thread meanwhile.
        guard.unlock();
        Tell(trouble);
        guard.lock();
    }
}

// The trouble to report, when it is new; m_mutex is held.
std::optional<FileLockKeeper::Trouble> FileLockKeeper::LookWhileLocked()
{
    if (m_lock.NamesTheHeldFile()) {
        m_told.reset();
        return std::nullopt;
    }
    std::optional<Trouble> trouble;
    const FileLock::Look look = FileLock::LookAt(m_lock.Path());
    if (m_lock.IsHeld() && look.presence == FileLock::Presence::InDoubt) {
        // Renew would let this lock go and take none: a lock on the old file still keeps
        // out whoever has that open, and a look at the name is in doubt, which counts as
        // held, so nobody takes the holder's files for free.
        trouble = Trouble{m_lock.Path(), true, look.problem};
    } else {
        const FileLock::Outcome renewed = m_lock.Renew();
        if (renewed != FileLock::Outcome::Held)
            trouble = NotTaken(renewed);
    }
    if (trouble == m_told)
        return std::nullopt;
    m_told = trouble;
    return trouble;
}

// The trouble of a lock that could not be taken; m_mutex is held.
FileLockKeeper::Trouble FileLockKeeper::NotTaken(FileLock::Outcome outcome) const
{
    return Trouble{m_lock.Path(), false, outcome == FileLock::Outcome::Busy ? "" : m_lock.Problem()};
}

void FileLockKeeper::Tell(const std::optional<Trouble>& trouble)
{
    if (trouble && m_report)
        m_report(*trouble);
}
