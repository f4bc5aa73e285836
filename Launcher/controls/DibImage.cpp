/*
 * Holds a bitmap's pixels and palette in vectors that Allocate sizes together, so the row and
 * palette accessors can check their arguments against what is really there. Tinting changes
 * palette entries alone and leaves the pixels as they are.
 */
#include "Launcher/controls/DibImage.h"

#include <algorithm>

namespace {

int PaletteSizeFor(uint16_t bitCount)
{
    switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

bool IsKnownBitCount(uint16_t bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

}  // namespace

bool DibImage::Allocate(int width, int height, uint16_t bitCount)
{
    // Released before the checks, so a refused request does not leave the old picture behind.
    Release();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || !IsKnownBitCount(bitCount))
        return false;
    m_width = width;
    m_height = height;
    m_bitCount = bitCount;
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits need 15 bytes, and (120 + 31) /
    // 32 × 4 gives 16.
    m_rowBytes = ((width * bitCount + 31) / 32) * 4;
    m_palette.assign(static_cast<size_t>(PaletteSizeFor(bitCount)), RgbColor{});
    m_pixels.assign(static_cast<size_t>(m_rowBytes) * static_cast<size_t>(height), 0);
    return true;
}

void DibImage::Release()
{
    *this = DibImage();
}

uint8_t* DibImage::Row(int memoryRow)
{
    if (memoryRow < 0 || memoryRow >= m_height || m_pixels.empty())
        return nullptr;
    return m_pixels.data() + static_cast<size_t>(memoryRow) * static_cast<size_t>(m_rowBytes);
}

const uint8_t* DibImage::Row(int memoryRow) const
{
    // Shares the other overload's range check; nothing is written, and the pointer leaves as const
    // again.
    return const_cast<DibImage*>(this)->Row(memoryRow);
}

RgbColor DibImage::PaletteColor(int index) const
{
    if (index < 0 || index >= PaletteEntries())
        return {};
    return m_palette[static_cast<size_t>(index)];
}

void DibImage::SetPaletteColor(int index, RgbColor color)
{
    // Unlike PaletteColor, this wraps the index: 256 sets entry 0, and −1 means entry 255, which
    // only an 8-bit image has.
    const int entry = index & 0xFF;
    if (entry < PaletteEntries())
        m_palette[static_cast<size_t>(entry)] = color;
}

void DibImage::TintPalette(RgbColor color, int percent)
{
    const int p = std::clamp(percent, 0, 100);
    const auto mix = [p](uint8_t toward, uint8_t channel) {
        // The sum is computed as int, so it cannot wrap at 255: channel 100 moved 25 percent
        // toward 200 gives (5000 + 7500) / 100 = 125.
        return static_cast<uint8_t>((toward * p + channel * (100 - p)) / 100);
    };
    for (RgbColor& entry : m_palette)
        entry = {mix(color.red, entry.red), mix(color.green, entry.green), mix(color.blue, entry.blue)};
}

void DibImage::CopyFrom(const DibImage& other)
{
    if (this != &other)
        *this = other;
}
