/*
 * Breaks a text into lines that fit the block's width and draws them clipped to its box. SetText
 * and SetFile store the text and run Layout, which writes line feeds into the stored text;
 * CutLines then splits it into m_lines, which Render only reads. Layout measures with the current
 * font and width, so both have to be set before the text. Position and box are in virtual units,
 * and Render scales the clip box to screen pixels.
 */
#include "torvStatic/Movie/tfMultiLineText.h"

#include "Platform/GameFile.h"
#include "torvStatic/Maths/SaturatingInt.h"
#include "torvStatic/Movie/tfFontTables.h"
#include "torvStatic/View/GlSwitches.h"

#include <GL/gl.h>

#include <array>
#include <cstdio>

namespace {

// A block's letters are drawn opaque white, whatever its colour.
constexpr std::array<float, 4> kWhite{1, 1, 1, 1};

}  // namespace

tfMultiLineText::tfMultiLineText(float virtualWidth, float virtualHeight)
    : m_virtualWidth(virtualWidth), m_virtualHeight(virtualHeight)
{
}

// Shared tables, when given, supply the metrics as a copy; if their read gives null, the glyphs
// stay as they were. No layout runs here, so text set earlier keeps the breaks measured with the
// old font.
void tfMultiLineText::SetFont(std::string_view fontName, Texman& textures, tfFontTables* fonts)
{
    m_fontName = fontName.substr(0, kNameCapacity);
    const std::string sheet = m_fontName + ".png";
    SetTexture(textures, sheet, sheet, 1);
    const std::string metrics = m_fontName + ".ftp";
    if (!fonts)
        m_glyphs.ReadMetrics(metrics, m_fontName);
    else if (const tfGlyphTable* shared = fonts->Read(metrics, m_fontName))
        m_glyphs = *shared;
}

void tfMultiLineText::SetText(std::string_view text)
{
    m_text = text.substr(0, kTextCapacity);
    m_lines.clear();
    m_lineCount = 0;
    Layout();
}

void tfMultiLineText::SetFile(std::string_view path)
{
    m_fileName = path.substr(0, kNameCapacity);
    m_fromFile = true;
    // Emptied before the read, so a file that cannot be read leaves an empty block, not the old
    // text.
    m_text.clear();
    m_lines.clear();
    m_lineCount = 0;
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(path, bytes))
        return;
    // Read as text: line ends lose their carriage returns.
    for (size_t i = 0; i < bytes.size() && m_text.size() < kFileTextCapacity; ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        m_text.push_back(static_cast<char>(bytes[i]));
    }
    Layout();
}

// Words move to the next line at the last space before the overflow. A word wider
// than the whole box is broken before the character that overflows, so no
// character is ever lost to a line feed.
void tfMultiLineText::Layout()
{
    if (m_text.empty())
        return;
    const float available = m_width;
    std::string scratch;
    size_t lineStart = 0;
    size_t lastBreak = std::string::npos;  // a space of the current line
    for (size_t i = 0; i < m_text.size(); ++i) {
        const char c = m_text[i];
        if (c == '\n') {
            scratch.clear();
            lineStart = i + 1;
            lastBreak = std::string::npos;
            continue;
        }
        scratch.push_back(c);
        if (c == ' ')
            lastBreak = i;
        if (m_glyphs.MeasureLine(scratch) <= available)
            continue;
        // With room for 5 characters of equal width, AAA BBB overflows at index 5: the space at 3
        // becomes a line feed and the new line restarts as BB. If the overflowing character is
        // itself the space, the new line starts empty.
        if (lastBreak != std::string::npos && lastBreak >= lineStart) {
            m_text[lastBreak] = '\n';
            lineStart = lastBreak + 1;
            scratch.assign(m_text, lineStart, i + 1 - lineStart);
            lastBreak = std::string::npos;
        } else if (i > lineStart && m_text.size() < kTextCapacity) {
            // With the same room, ABCDEF becomes ABCDE, a feed, then F. The insert moves F one
            // place on, hence the extra step of i. The test i > lineStart keeps a single character
            // wider than the box from getting a feed of its own.
            m_text.insert(i, 1, '\n');
            lineStart = i + 1;
            scratch.assign(1, c);
            ++i;
        }
    }
    CutLines();
}

void tfMultiLineText::CutLines()
{
    m_lines.clear();
    size_t start = 0;
    for (;;) {
        const size_t end = m_text.find('\n', start);
        const std::string_view line = std::string_view(m_text).substr(start, end == std::string::npos ? end : end - start);
        if (m_lines.size() < kMaxLines)
            m_lines.emplace_back(line.substr(0, kLineCapacity));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // One less than the kept lines, so a single line gives 0, the value FirstBaseline tests for.
    m_lineCount = static_cast<int>(m_lines.size()) - 1;  // lines beyond the 512th are not kept
}

float tfMultiLineText::FirstBaseline() const
{
    const float heightA = static_cast<float>(m_glyphs.Of('A').h);
    switch (m_alignment) {
    case AL_TOPLEFT:
    case AL_TOPCENTER:
    case AL_TOPRIGHT:
        return m_y - m_height;
    case AL_MIDDLELEFT:
    case AL_MIDDLERIGHT:
        return m_y + m_height / 2;
    case AL_MIDDLECENTER:
        // With an A 14 high and m_y 100, one line starts at 95, two at 100, three at 103.3 and
        // more at 97.
        if (m_lineCount == 0)
            return m_y - 5.0f * heightA / 14.0f;
        if (m_lineCount == 1)
            return m_y;
        if (m_lineCount == 2)
            return m_y + 0.66f * 5.0f * heightA / 14.0f;
        return m_y - 3.0f;
    default:
        return m_y;
    }
}

void tfMultiLineText::Render(uint8_t, int screenWidth, int screenHeight, FrameRateController&, Texman&,
                             SoundManager&)
{
    float baseline = FirstBaseline();
    GlSwitches::Enable(GlSwitches::kTexture2D);
    GlSwitches::BindTexture(GlTexture());
    GlSwitches::Enable(GlSwitches::kBlend);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(m_line[0], m_line[1], m_line[2], m_line[3]);
    // A virtual size of 0 gives scale 0 instead of a division by zero, and the clip box is then
    // empty.
    const float sx = m_virtualWidth > 0 ? static_cast<float>(screenWidth) / m_virtualWidth : 0.0f;
    const float sy = m_virtualHeight > 0 ? static_cast<float>(screenHeight) / m_virtualHeight : 0.0f;
    glEnable(GL_SCISSOR_TEST);
    // The box is centred on the position. On a screen 1600 wide with virtual width 800, m_x 400
    // and width 200 give a left edge of 600 and a width of 400 pixels.
    glScissor(TruncateToInt(sx * (m_x - m_width / 2)), TruncateToInt(sy * (m_y - m_height / 2)),
              TruncateToInt(sx * m_width), TruncateToInt(sy * m_height));
    const float heightA = static_cast<float>(m_glyphs.Of('A').h);
    for (const std::string& line : m_lines) {
        const float lineWidth = m_glyphs.MeasureLine(line);
        float startX = m_x;
        if (m_alignment == AL_TOPCENTER || m_alignment == AL_MIDDLECENTER || m_alignment == AL_BOTTOMCENTER)
            startX = m_x - lineWidth / 2;
        else if (m_alignment == AL_TOPRIGHT || m_alignment == AL_MIDDLERIGHT || m_alignment == AL_BOTTOMRIGHT)
            startX = m_x - lineWidth;
        m_glyphs.DrawString(line, startX, baseline, 0.8f, kWhite, true);
        // Later lines sit at a smaller y; an A 18 high gives steps of 10.
        baseline -= 5.0f * heightA / 9.0f;
    }
    // Left on, the scissor would clip whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
    GlSwitches::Disable(GlSwitches::kBlend);
}

void tfMultiLineText::HitTest(int x, int y, std::string& out, InputDevice&)
{
    BoundsHitTest(x, y, out);
}
