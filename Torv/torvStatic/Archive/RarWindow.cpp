/*
 * Holds the heap buffer behind the window and counts what was written, so that clearing touches
 * only the used part.
 */
#include "torvStatic/Archive/RarWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

RarWindow::~RarWindow()
{
    std::free(m_data);
}

bool RarWindow::Allocate()
{
    if (!m_data) {
        m_data = static_cast<uint8_t*>(std::calloc(kSize, 1));
        m_written = 0;
    }
    return m_data != nullptr;
}

void RarWindow::Release()
{
    std::free(m_data);
    m_data = nullptr;
    m_written = 0;
}

void RarWindow::Clear()
{
    // With 3 MiB counted, min stops the clear at the buffer's 1 MiB.
    if (m_data)
        std::memset(m_data, 0, static_cast<size_t>(std::min<uint64_t>(m_written, kSize)));
    m_written = 0;
}
