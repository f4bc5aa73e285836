/*
 * Appends each value to the end of the caller's vector, which must outlive the writer; numbers go
 * lowest byte first on any host.
 */
#include "Base/ByteWriter.h"

#include <bit>

void ByteWriter::UnsignedLittleEndian(size_t width, uint32_t value)
{
    // With width 2, 0x1234 appends 34, then 12 (hex).
    for (size_t i = 0; i < width; ++i)
        m_out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::U8(uint8_t value)
{
    m_out->push_back(value);
}

void ByteWriter::U16(uint16_t value)
{
    UnsignedLittleEndian(2, value);
}

void ByteWriter::U32(uint32_t value)
{
    UnsignedLittleEndian(4, value);
}

void ByteWriter::I32(int32_t value)
{
    UnsignedLittleEndian(4, static_cast<uint32_t>(value));
}

void ByteWriter::F32(float value)
{
    UnsignedLittleEndian(4, std::bit_cast<uint32_t>(value));
}

void ByteWriter::Bytes(std::span<const uint8_t> bytes)
{
    // The source must not lie inside the target vector, as insert forbids.
    m_out->insert(m_out->end(), bytes.begin(), bytes.end());
}

void ByteWriter::Zeros(size_t count)
{
    m_out->insert(m_out->end(), count, uint8_t{0});
}
