/*
 * Packs values into bytes from the top bit down, carrying leftover bits between Put calls until
 * Finish.
 */
#include "tools/ccftool/CcfBitWriter.h"

void CcfBitWriter::Put(uint32_t value, unsigned count)
{
    if (count == 0)
        return;
    m_accumulator = (m_accumulator << count) | (value & ((1u << count) - 1));
    m_pending += count;
    while (m_pending >= 8) {
        m_pending -= 8;
        m_bytes.push_back(static_cast<uint8_t>(m_accumulator >> m_pending));
    }
    // At most 7 bits stay, so 24 more still fit the 32-bit accumulator.
    m_accumulator &= (1u << m_pending) - 1;
}

std::vector<uint8_t> CcfBitWriter::Finish()
{
    if (m_pending > 0)
        m_bytes.push_back(static_cast<uint8_t>(m_accumulator << (8 - m_pending)));
    m_accumulator = 0;
    m_pending = 0;
    return std::move(m_bytes);
}
