/*
 * Copies positions into a new buffer object, releasing the old one first.
 */
#include "torvStatic/Models/PositionBuffer.h"

bool PositionBuffer::Fill(const std::vector<float>& positions)
{
    m_buffer.Release();
    return m_buffer.Fill(positions.data(), positions.size() * sizeof(float), false);
}
