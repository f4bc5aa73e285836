#pragma once
#include "torvStatic/Movie/tfElement.h"
#include "torvStatic/Movie/tfGlyphTable.h"

class tfFontTables;

// TEXT2D: one line of text in a bitmap font, drawn in the line colour. Its width and
// height are measured from the text every time it is drawn, so right- and
// centre-aligned texts keep their anchor whatever game code writes into them.
class tfShape2DText final : public tfElement {
public:
    tfShape2DText* AsText() override { return this; }
    static constexpr size_t kTextCapacity = 2047;

    void GetBounds(int& x1, int& y1, int& x2, int& y2) const override { TruncatedBounds(x1, y1, x2, y2); }
    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int x, int y, std::string& out, InputDevice& input) override;
    tfShape* FindElement(std::string_view name) override { return LeafFind(name); }
    tfShape* FindNextElement(std::string_view name) override { return LeafFindNext(name, m_found); }
    void ReleaseResources(Texman& textures, SoundManager&) override { ReleaseOwnTexture(textures); }
    void ResetFindMarks() override { m_found = 0; }

    // The text is shown as it is: never read as a format.
    void SetElementText(std::string_view text) { m_text = text.substr(0, kTextCapacity); }
    // Copies the font's base path (no extension) and builds the font from its .png
    // sheet and .ftp metrics; with `fonts`, the metrics are those its movie's other
    // elements of the font share.
    void SetFont(std::string_view fontName, Texman& textures, tfFontTables* fonts = nullptr);
    const std::string& Text() const { return m_text; }
    const std::string& FontName() const { return m_fontName; }
    const tfGlyphTable& Glyphs() const { return m_glyphs; }
    tfGlyphTable& Glyphs() { return m_glyphs; }

    // Measures the text and stores its size and box; what Render does before drawing.
    void UpdateBox();

private:
    uint8_t m_found = 0;
    std::string m_fontName;
    std::string m_text;
    tfGlyphTable m_glyphs;
};
