/*
 * Renders a fixed range of characters and packs them left to right in rows on one sheet. A first
 * pass copies every glyph out of FreeType and gives it a cell, which settles the sheet's height; a
 * second pass then copies the coverage into the cells. FreeType is closed between the two, so the
 * second pass may use only the copies. The cell and glyph lists run in step, indexed by character
 * code less kFirst.
 */
#include "tools/mkfont/GlyphSheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace {

struct Bitmap {
    int left = 0, top = 0, width = 0, rows = 0, advance = 0;
    std::vector<uint8_t> coverage;
};

// Copies the glyph out of the face's slot, because the next load into the same face overwrites it.
bool RenderChar(FT_Face face, int code, Bitmap& out)
{
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(slot->bitmap.width);
    out.rows = static_cast<int>(slot->bitmap.rows);
    // FreeType gives advances in 64ths of a pixel; the shift drops the fraction.
    out.advance = static_cast<int>(slot->advance.x >> 6);
    out.coverage.assign(static_cast<size_t>(out.width) * out.rows, 0);
    // FreeType's rows lie pitch bytes apart, which may be more than the width, while the copy is
    // packed without gaps.
    for (int row = 0; row < out.rows; ++row)
        for (int col = 0; col < out.width; ++col)
            out.coverage[static_cast<size_t>(row) * out.width + col] =
                slot->bitmap.buffer[row * slot->bitmap.pitch + col];
    return true;
}

// The smallest power of two not below value: 300 gives 512, 256 stays 256, and anything up to 1
// gives 1.
int NextPowerOfTwo(int value)
{
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

}  // namespace

bool GlyphSheet::Render(const std::string& fontPath, int pixelHeight, int sheetWidth, std::string& error)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType could not be started";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, pixelHeight) != 0) {
        error = "cannot read the font " + fontPath;
        // The face exists here if it opened but refused the pixel size, and it has to go before
        // the library does.
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
        return false;
    }
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    // FreeType's descender is negative below the baseline. Shifting before negating rounds the
    // depth up: -300 becomes -5, then 5 pixels.
    const int descender = static_cast<int>(-(face->size->metrics.descender >> 6));
    const int cellHeight = ascender + descender + 2;

    std::vector<Bitmap> glyphs(kLast - kFirst + 1);
    m_cells.assign(glyphs.size(), Cell{});
    int penX = 0, penY = 0;
    for (int code = kFirst; code <= kLast; ++code) {
        Bitmap& glyph = glyphs[code - kFirst];
        if (!RenderChar(face, code, glyph)) {
            error = "the font has no glyph for character " + std::to_string(code);
            FT_Done_Face(face);
            FT_Done_FreeType(library);
            return false;
        }
        // Ink can reach past the pen advance, so the cell takes the wider of the two. A negative
        // left offset counts as 0, just as it does when the glyph is placed.
        const int inkRight = std::max(0, glyph.left) + glyph.width;
        const int cellWidth = std::max(glyph.advance, inkRight) + 2;
        // A cell that would cross the right edge starts the next row.
        if (penX + cellWidth > sheetWidth) {
            penX = 0;
            penY += cellHeight;
        }
        m_cells[code - kFirst] = Cell{code, penX, penY, cellWidth, cellHeight};
        penX += cellWidth;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    m_width = sheetWidth;
    m_height = NextPowerOfTwo(penY + cellHeight);
    m_rgba.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
    for (size_t i = 0; i < m_rgba.size(); i += 4)
        m_rgba[i] = m_rgba[i + 1] = m_rgba[i + 2] = 255;  // white everywhere: alpha carries the glyph
    for (size_t k = 0; k < glyphs.size(); ++k) {
        const Bitmap& glyph = glyphs[k];
        const Cell& cell = m_cells[k];
        const int originX = cell.x + 1 + std::max(0, glyph.left);
        // glyph.top is how far the bitmap's first row lies above the baseline, so taking it off
        // the ascender puts all glyphs of a row on one baseline.
        const int originY = cell.y + 1 + ascender - glyph.top;
        for (int row = 0; row < glyph.rows; ++row) {
            const int y = originY + row;
            // Ink taller than the font's line height is cut off here, so it cannot run into the
            // cells of the row above or below.
            if (y < cell.y || y >= cell.y + cell.h)
                continue;
            for (int col = 0; col < glyph.width; ++col) {
                const int x = originX + col;
                if (x >= cell.x + cell.w)
                    continue;
                m_rgba[(static_cast<size_t>(y) * m_width + x) * 4 + 3] =
                    glyph.coverage[static_cast<size_t>(row) * glyph.width + col];
            }
        }
    }
    return true;
}
