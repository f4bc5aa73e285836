#pragma once
#include "Launcher/controls/RgbColor.h"

#include <cstdint>
#include <vector>

// A device-independent bitmap: width, height, bit count, a palette for 1, 4 and 8 bits
// (2, 16 or 256 entries) and pixel rows stored bottom-up (the first row in memory is the
// picture's bottom row), each RowBytes() long: ((width × bits + 31) / 32) × 4.
// Empty until Allocate succeeds; every query on an empty image answers 0 or null.
class DibImage {
public:
    static constexpr int kMaxSide = 16384;  // larger requests are refused, not tried

    // Drops the old contents and makes a zeroed picture (black palette). False, and
    // empty, for a side outside 1..kMaxSide or a bit count other than 1, 4, 8, 16, 24, 32.
    bool Allocate(int width, int height, uint16_t bitCount);
    void Release();
    bool IsEmpty() const { return m_pixels.empty(); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int RowBytes() const { return m_rowBytes; }
    uint16_t BitsPerPixel() const { return m_bitCount; }
    int PaletteEntries() const { return static_cast<int>(m_palette.size()); }

    uint8_t* Pixels() { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    const uint8_t* Pixels() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    // Row `memoryRow` counted from the bottom of the picture; null when out of range.
    uint8_t* Row(int memoryRow);
    const uint8_t* Row(int memoryRow) const;

    RgbColor PaletteColor(int index) const;  // black for an index without an entry
    // Sets entry (index & 0xFF) when the image has such an entry; else nothing.
    void SetPaletteColor(int index, RgbColor color);
    // Moves every entry toward `color` by `percent` (above 100 counts as 100):
    // c := (colour × percent + c × (100 − percent)) / 100 per channel.
    void TintPalette(RgbColor color, int percent);
    // A copy of `other` whole; an empty `other` leaves this empty.
    void CopyFrom(const DibImage& other);

private:
    int m_width = 0;
    int m_height = 0;
    uint16_t m_bitCount = 0;
    int m_rowBytes = 0;
    std::vector<RgbColor> m_palette;
    std::vector<uint8_t> m_pixels;
};
