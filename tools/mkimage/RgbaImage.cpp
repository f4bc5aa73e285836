/*
 * Keeps a picture as one block of bytes, four per pixel, row after row; it starts as all zeros, so
 * unset pixels stay clear.
 */
#include "tools/mkimage/RgbaImage.h"

#include <cassert>

RgbaImage::RgbaImage(int width, int height)
    : m_width(width), m_height(height), m_bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0)
{
    assert(width > 0 && height > 0);
}

void RgbaImage::Set(int x, int y, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    assert(x >= 0 && x < m_width && y >= 0 && y < m_height);
    // In a picture 4 wide, pixel (1, 2) starts at byte 36.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    m_bytes[at] = red;
    m_bytes[at + 1] = green;
    m_bytes[at + 2] = blue;
    m_bytes[at + 3] = alpha;
}
