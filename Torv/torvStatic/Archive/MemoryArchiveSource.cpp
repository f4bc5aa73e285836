/*
 * Serves reads from borrowed memory, cut at its end: 10 bytes held, 5 asked for at offset 8, 2
 * copied.
 */
#include "torvStatic/Archive/MemoryArchiveSource.h"

#include <algorithm>

size_t MemoryArchiveSource::ReadAt(uint64_t offset, uint8_t* destination, size_t size)
{
    // Tested first, because the subtraction below would wrap for a larger offset.
    if (offset >= m_bytes.size())
        return 0;
    const size_t count = std::min<uint64_t>(size, m_bytes.size() - offset);
    std::copy_n(m_bytes.begin() + static_cast<ptrdiff_t>(offset), count, destination);
    return count;
}
