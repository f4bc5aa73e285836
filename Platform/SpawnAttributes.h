#pragma once
#include <spawn.h>

// What each program this one starts is spawned with: the signals this program ignores
// for itself (SIGXFSZ, TreatFileSizeLimitAsWriteError) back at their defaults. An ignored
// signal stays ignored across exec, and a program started from here (the game, a shell,
// the desktop's opener) must run as it does when started by hand.
class SpawnAttributes final {
public:
    SpawnAttributes();
    ~SpawnAttributes();
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    // For posix_spawn; null (the system's defaults) when they could not be made.
    const posix_spawnattr_t* Get() const { return m_made ? &m_attributes : nullptr; }

private:
    posix_spawnattr_t m_attributes{};
    bool m_made = false;
};
