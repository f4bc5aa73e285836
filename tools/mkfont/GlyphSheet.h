#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The printable characters 33 '!' to 126 '~' of a TrueType font rendered through
// FreeType into one sheet, white with coverage as alpha. Each glyph gets a cell of
// the font's full line height, its pen advance wide, with one pixel of margin all
// round (the engine cuts one pixel off every side when it draws), so every glyph
// sits on the same baseline.
class GlyphSheet {
public:
    struct Cell {
        int32_t code = 0, x = 0, y = 0, w = 0, h = 0;  // y from the top of the sheet
    };
    static constexpr int kFirst = 33;
    static constexpr int kLast = 126;

    // False, with `error` set, when the font cannot be read or rendered.
    bool Render(const std::string& fontPath, int pixelHeight, int sheetWidth, std::string& error);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<Cell>& Cells() const { return m_cells; }
    const std::vector<uint8_t>& Rgba() const { return m_rgba; }  // rows from the top

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Cell> m_cells;
    std::vector<uint8_t> m_rgba;
};
