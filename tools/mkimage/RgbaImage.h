#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Eight-bit RGBA pixels, rows stored from the top of the picture down: the order a
// PNG file keeps them in. Black and fully transparent until drawn on.
class RgbaImage {
public:
    RgbaImage(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void Set(int x, int y, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_bytes;
};
