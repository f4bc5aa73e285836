/*
 * Reads from a borrowed block of memory through a position that Read and Seek share. Without a
 * buffer both return 0 and leave the position alone.
 */
#include "torvStatic/Runtime/DataStream.h"

#include <cstring>
#include <limits>

DataStream::DataStream(const void* buffer, int32_t size)
    : m_data(static_cast<const uint8_t*>(buffer)), m_size(size < 0 ? 0 : size)
{
}

DataStream::~DataStream()
{
    Close();
}

int32_t DataStream::Read(void* destination, uint32_t itemSize, uint32_t itemCount)
{
    if (!m_data || !destination)
        return 0;
    // Seek may leave the position past the end; the subtraction below would then turn negative and
    // wrap to a huge unsigned count.
    if (m_size < m_position)
        return 0;
    // In 64 bits the product cannot wrap to a small count.
    uint64_t bytes = static_cast<uint64_t>(itemSize) * itemCount;
    // Also keeps an itemSize of 0 away from the division at the end.
    if (bytes == 0)
        return 0;
    const uint64_t left = static_cast<uint64_t>(m_size - m_position);
    if (bytes > left)
        bytes = left;
    std::memcpy(destination, m_data + m_position, static_cast<size_t>(bytes));
    m_position += static_cast<int32_t>(bytes);
    // With 10 bytes left, three 4-byte items are cut from 12 bytes to 10; all 10 are consumed and
    // 2 is returned.
    return static_cast<int32_t>(bytes / itemSize);
}

int32_t DataStream::Seek(int32_t offset, int32_t origin)
{
    if (!m_data)
        return 0;
    // Held in 64 bits so that adding the position or size cannot overflow before the range check.
    int64_t target = offset;
    switch (origin) {
    case 0:
        break;
    case 1:
        target += m_position;
        break;
    case 2:
        target += m_size;
        break;
    default:
        return -1;
    }
    // A target beyond what the position can hold fails like one before the start.
    if (target < 0 || target > std::numeric_limits<int32_t>::max())
        return -1;
    m_position = static_cast<int32_t>(target);
    return 0;
}

int32_t DataStream::AtEnd() const
{
    if (!m_data)
        return -1;
    return m_position >= m_size ? 1 : 0;
}

int32_t DataStream::Close() const
{
    return -1;
}
