/*
 * Builds spawn attributes that give SIGXFSZ its default action in the child, and destroys them
 * only once.
 */
#include "Platform/SpawnAttributes.h"

#include <csignal>

SpawnAttributes::SpawnAttributes()
{
    if (::posix_spawnattr_init(&m_attributes) != 0)
        return;
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    // The signal set takes effect only with the flag, so both calls must succeed.
    m_made = ::posix_spawnattr_setsigdefault(&m_attributes, &defaults) == 0 &&
             ::posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGDEF) == 0;
    if (!m_made)
        ::posix_spawnattr_destroy(&m_attributes);
}

SpawnAttributes::~SpawnAttributes()
{
    if (m_made)
        ::posix_spawnattr_destroy(&m_attributes);
}
