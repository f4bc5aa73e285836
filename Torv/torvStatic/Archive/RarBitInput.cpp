#include "torvStatic/Archive/RarBitInput.h"

#include "torvStatic/Archive/ArchiveSource.h"

#include <algorithm>
#include <cstring>

void RarBitInput::Start(ArchiveSource& source, uint64_t offset, uint64_t packedSize)
{
    m_source = &source;
    m_nextOffset = offset;
    m_packedLeft = packedSize;
    m_cursor = RarBitCursor(m_buffer.data(), 0);
    m_dataEnd = ReadMore(0, kBufferSize);
    m_validEnd = m_dataEnd;
}

size_t RarBitInput::ReadMore(size_t at, size_t room)
{
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(room, m_packedLeft));
    const size_t got = wanted ? m_source->ReadAt(m_nextOffset, m_buffer.data() + at, wanted) : 0;
    m_nextOffset += got;
    m_packedLeft -= got;
    std::fill(m_buffer.begin() + static_cast<ptrdiff_t>(at + got), m_buffer.end(), uint8_t{0});
    return at + got;
}

void RarBitInput::Refill()
{
    // Keeps the last 32 bytes of the buffer at the front and reads on after them. Only
    // a corrupt stream gets past the buffer's end; it is kept inside the buffer too.
    const size_t pos = m_cursor.BytePosition();
    const size_t keepFrom = std::min(pos & ~size_t{31}, kBufferSize - 32);
    const size_t kept = kBufferSize - keepFrom;
    const size_t dataKept = m_dataEnd > keepFrom ? std::min(m_dataEnd, kBufferSize) - keepFrom : 0;
    std::memmove(m_buffer.data(), m_buffer.data() + keepFrom, kept);
    m_cursor = RarBitCursor(m_buffer.data(), m_cursor.BitPosition() - keepFrom * 8);
    const size_t end = ReadMore(kept, kBufferSize - kept);
    const bool gotMore = end > kept;
    m_dataEnd = gotMore ? end : dataKept;
    m_validEnd = gotMore ? end : m_cursor.BytePosition();
}
