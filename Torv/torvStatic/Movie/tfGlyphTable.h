#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "torvStatic/View/CornerPlacement.h"

// A bitmap font as the text elements use it: the glyph boxes of the characters
// 33 '!' to 126 '~' in a glyph sheet, read from the font's .ftp metrics file, and the
// measuring and drawing of strings with them. The glyph sheet itself is the
// element's texture. Copies share one set of records (a level's movies hold a few
// hundred text elements, most of them of one or two fonts); reading or parsing again
// gives the table records of its own and leaves its copies as they were.
class tfGlyphTable {
public:
    struct Glyph {
        int32_t code = 0, x = 0, y = 0, w = 0, h = 0;  // x, y: top-left corner in the sheet, y from the top
    };
    static constexpr int kFirstChar = 33;
    static constexpr int kRecordCount = 94;
    static constexpr size_t kFileSize = 8 + 20 * kRecordCount;  // 1888 bytes

    // Reads the metrics file. False when it cannot be opened (the table stays as it
    // was) or is empty; an empty file also shows the loader's box, under `boxCaption`.
    bool ReadMetrics(std::string_view ftpPath, std::string_view boxCaption);
    // Fills the table from the file's bytes. A short file repeats the values last
    // read for the records it lacks.
    void ParseMetrics(std::span<const uint8_t> bytes);

    // The glyph of a character; every character outside '!'..'~' has the empty glyph.
    const Glyph& Of(char c) const
    {
        const size_t record = static_cast<size_t>(static_cast<unsigned char>(c)) - kFirstChar;
        return m_sheet && record < m_sheet->glyphs.size() ? m_sheet->glyphs[record] : kNoGlyph;
    }
    float TextureWidth() const { return m_sheet ? m_sheet->textureWidth : 0.0f; }
    float TextureHeight() const { return m_sheet ? m_sheet->textureHeight : 0.0f; }
    // Whether this table and `other` read the same records (copies of one table do).
    bool SharesRecordsWith(const tfGlyphTable& other) const { return m_sheet && m_sheet == other.m_sheet; }

    // A one-line text's size: 2w/3 per glyph plus an eighth of the height of 'A' per
    // space; the height is 2/3 of 'A's height unless the text is all spaces.
    float MeasureText(std::string_view text) const;
    float TextHeight(std::string_view text) const;
    // A line of a multi-line text: 20w/27 per glyph, a space an eighth of the
    // previous glyph's height, line feeds and carriage returns nothing.
    float MeasureLine(std::string_view line) const;

    // Draws quads from (x0, y0) with the sheet already bound, in the colour given,
    // which goes with the corners and is the current colour afterwards. `uInset` is
    // the left texture inset in pixels; `lineFeedIsSpace` advances on a line feed as
    // on a space. `place` puts every corner in place (as they are, by default).
    void DrawString(std::string_view text, float x0, float y0, float uInset, const std::array<float, 4>& colour,
                    bool lineFeedIsSpace, const CornerPlacement& place = CornerPlacement{}) const;

private:
    // Only the records the file has, never changed once parsed: copies share them.
    struct Sheet {
        std::array<Glyph, kRecordCount> glyphs{};
        float textureWidth = 0;
        float textureHeight = 0;
    };
    static const Glyph kNoGlyph;  // every character outside the records

    std::shared_ptr<const Sheet> m_sheet;  // none before the first parse
};
