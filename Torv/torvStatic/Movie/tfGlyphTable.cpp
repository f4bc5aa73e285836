/*
 * Parses a font's metrics file into a sheet of glyph boxes, then measures and draws strings from
 * those boxes. ReadMetrics loads the bytes and ParseMetrics builds the shared sheet; until that
 * has happened the glyphs are empty, sizes come out as zero and DrawString draws nothing.
 * MeasureText and MeasureLine use different glyph and space widths, and it is MeasureLine's
 * advance that DrawString follows.
 */
#include "torvStatic/Movie/tfGlyphTable.h"

#include "Platform/GameFile.h"
#include "Platform/MessageBox.h"
#include "torvStatic/Runtime/DataStream.h"
#include "torvStatic/View/GlSwitches.h"

#include <GL/gl.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kEmptyFontFile = "Error: File does not contain data @ BuildFont()::tfShape2DText";
constexpr float kSpaceAdvance = 0.125f;

}  // namespace

const tfGlyphTable::Glyph tfGlyphTable::kNoGlyph{};

// Both failures return before parsing, so a table read earlier stays in use.
bool tfGlyphTable::ReadMetrics(std::string_view ftpPath, std::string_view boxCaption)
{
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(ftpPath, bytes))
        return false;
    if (bytes.empty()) {
        MessageBox::Show(boxCaption, kEmptyFontFile, MessageBox::Icon::None);
        return false;
    }
    ParseMetrics(bytes);
    return true;
}

void tfGlyphTable::ParseMetrics(std::span<const uint8_t> bytes)
{
    // The stream leaves a value untouched when it has no bytes for it, which is what
    // repeats the last record of a short file.
    DataStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    int32_t width = 0, height = 0;
    stream.Read(&width, 4, 1);
    stream.Read(&height, 4, 1);
    // A new sheet is filled instead of the current one, because copies of this table may still be
    // reading that one.
    auto sheet = std::make_shared<Sheet>();
    sheet->textureWidth = static_cast<float>(width);
    sheet->textureHeight = static_cast<float>(height);
    // Declared outside the loop so that its values carry over from one record to the next.
    Glyph record;
    for (int k = 0; k < kRecordCount; ++k) {
        stream.Read(&record.code, 4, 1);
        stream.Read(&record.x, 4, 1);
        stream.Read(&record.y, 4, 1);
        stream.Read(&record.w, 4, 1);
        stream.Read(&record.h, 4, 1);
        Glyph& glyph = sheet->glyphs[static_cast<size_t>(k)];
        glyph = record;
        // The code in the file is overridden by the record's position, from 33 for the first to
        // 126 for the last, which is the order Of() indexes by.
        glyph.code = kFirstChar + k;
    }
    m_sheet = std::move(sheet);
}

// With 'A' 12 wide and 24 high and 'B' 9 wide, "A B" measures 8 + 3 + 6 = 17.
float tfGlyphTable::MeasureText(std::string_view text) const
{
    const float heightA = static_cast<float>(Of('A').h);
    float width = 0;
    for (char c : text)
        width += c == ' ' ? kSpaceAdvance * heightA : 2.0f * static_cast<float>(Of(c).w) / 3.0f;
    return width;
}

float tfGlyphTable::TextHeight(std::string_view text) const
{
    return text.find_first_not_of(' ') == std::string_view::npos ? 0.0f
                                                                 : 2.0f * static_cast<float>(Of('A').h) / 3.0f;
}

float tfGlyphTable::MeasureLine(std::string_view line) const
{
    float width = 0;
    // Starts at zero, so leading spaces add no width. With a glyph 27 wide and 24 high, glyph,
    // space, glyph gives 20 + 3 + 20 = 43.
    float previousHeight = 0;
    for (char c : line) {
        if (c == '\n' || c == '\r')
            continue;
        if (c == ' ') {
            width += kSpaceAdvance * previousHeight;
            continue;
        }
        width += 20.0f * static_cast<float>(Of(c).w) / 27.0f;
        previousHeight = static_cast<float>(Of(c).h);
    }
    return width;
}

// The colour comes inside the run, as the pictures' does: set only before it, the
// driver would need shaders of their own for the letters and store its fragment state
// afresh at every text whose colour differs from the last draw's.
void tfGlyphTable::DrawString(std::string_view text, float x0, float y0, float uInset,
                              const std::array<float, 4>& colour, bool lineFeedIsSpace,
                              const CornerPlacement& place) const
{
    const float sheetW = TextureWidth(), sheetH = TextureHeight();
    if (sheetW <= 0 || sheetH <= 0)
        return;  // no metrics: nothing can be cut from the sheet
    float penX = x0;
    float previousHeight = static_cast<float>(kNoGlyph.h);
    GlSwitches::BeforeDraw();
    glBegin(GL_QUADS);
    glColor4fv(colour.data());
    for (char c : text) {
        if (c == ' ' || (lineFeedIsSpace && c == '\n')) {
            penX += kSpaceAdvance * previousHeight;
            continue;
        }
        // A character without a record gives a quad of no size and no advance, and a space right
        // after it adds nothing either.
        const Glyph& g = Of(c);
        const float w = static_cast<float>(g.w), h = static_cast<float>(g.h);
        const float left = (static_cast<float>(g.x) + uInset) / sheetW;
        const float right = (static_cast<float>(g.x) + w - 1) / sheetW;
        // The metrics count y from the top but the texture coordinate runs from the bottom, hence
        // the subtraction from 1. On a sheet 256 high, a glyph at y 64 with height 32 spans
        // 161/256 to 191/256.
        const float bottom = 1.0f - (static_cast<float>(g.y) + h - 1) / sheetH;
        const float top = 1.0f - (static_cast<float>(g.y) + 1) / sheetH;
        const float qw = 5.0f * w / 7.0f, qh = 5.0f * h / 7.0f;
        glTexCoord2f(left, bottom);
        place.Vertex(penX, y0);
        glTexCoord2f(right, bottom);
        place.Vertex(penX + qw, y0);
        glTexCoord2f(right, top);
        place.Vertex(penX + qw, y0 + qh);
        glTexCoord2f(left, top);
        place.Vertex(penX, y0 + qh);
        // The advance is slightly wider than the quad, which leaves a gap between letters: a glyph
        // 189 wide is drawn 135 wide and moves the pen by 140.
        penX += 20.0f * w / 27.0f;
        previousHeight = h;
    }
    glEnd();
}
