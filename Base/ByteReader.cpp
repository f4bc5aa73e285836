/*
 * Every read passes through Take, the one place that moves the position or sets the failure flag.
 * Numbers are then assembled by shifting, so the result does not depend on the host's byte order.
 */
#include "Base/ByteReader.h"

#include <algorithm>
#include <bit>

std::span<const uint8_t> ByteReader::Take(size_t count)
{
    // Comparing with the bytes left avoids a sum that a huge count could wrap. With 10 bytes and
    // position 8, a count of 3 exceeds 2 and fails.
    if (m_failed || count > m_bytes.size() - m_position) {
        m_failed = true;
        return {};
    }
    const std::span<const uint8_t> taken = m_bytes.subspan(m_position, count);
    m_position += count;
    return taken;
}

bool ByteReader::UnsignedLittleEndian(size_t width, uint32_t& out)
{
    const std::span<const uint8_t> bytes = Take(width);
    if (m_failed)
        return false;
    uint32_t value = 0;
    // Bytes 34 12 (hex) give 0x1234; width must stay within 4 to fit value.
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    out = value;
    return true;
}

bool ByteReader::U8(uint8_t& out)
{
    uint32_t value = 0;
    if (!UnsignedLittleEndian(1, value))
        return false;
    out = static_cast<uint8_t>(value);
    return true;
}

bool ByteReader::U16(uint16_t& out)
{
    uint32_t value = 0;
    if (!UnsignedLittleEndian(2, value))
        return false;
    out = static_cast<uint16_t>(value);
    return true;
}

bool ByteReader::U32(uint32_t& out)
{
    return UnsignedLittleEndian(4, out);
}

bool ByteReader::I32(int32_t& out)
{
    uint32_t value = 0;
    if (!UnsignedLittleEndian(4, value))
        return false;
    out = static_cast<int32_t>(value);  // two's complement, as written
    return true;
}

bool ByteReader::F32(float& out)
{
    uint32_t value = 0;
    if (!UnsignedLittleEndian(4, value))
        return false;
    out = std::bit_cast<float>(value);
    return true;
}

bool ByteReader::Bytes(std::span<uint8_t> out)
{
    const std::span<const uint8_t> bytes = Take(out.size());
    // The flag decides, not an empty span, since a zero-length request succeeds with one.
    if (m_failed)
        return false;
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return true;
}

bool ByteReader::Skip(size_t count)
{
    Take(count);
    return !m_failed;
}
