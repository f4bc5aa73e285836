#pragma once
#include "torvStatic/Movie/tfElement.h"
#include "torvStatic/Movie/tfGlyphTable.h"

#include <vector>

class tfFontTables;

// MULTILINETEXT: a block of text wrapped at spaces into lines no wider than the
// element, drawn in opaque white and clipped to a box centred on its position.
class tfMultiLineText final : public tfElement {
public:
    tfMultiLineText* AsMultiLineText() override { return this; }
    static constexpr size_t kTextCapacity = 8191;
    static constexpr size_t kMaxLines = 512;
    static constexpr size_t kLineCapacity = 255;
    static constexpr size_t kFileTextCapacity = 2047;

    // The virtual screen the clip box is scaled from (the movie's size).
    tfMultiLineText(float virtualWidth, float virtualHeight);

    void GetBounds(int& x1, int& y1, int& x2, int& y2) const override { TruncatedBounds(x1, y1, x2, y2); }
    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int x, int y, std::string& out, InputDevice& input) override;
    tfShape* FindElement(std::string_view name) override { return LeafFind(name); }
    tfShape* FindNextElement(std::string_view name) override { return LeafFind(name); }
    void ReleaseResources(Texman& textures, SoundManager&) override { ReleaseOwnTextureAlways(textures); }

    // Replaces the text (at most 8191 characters) and lays it out.
    void SetText(std::string_view text);
    // Reads at most 2047 characters of a text file as the text and lays it out.
    void SetFile(std::string_view path);
    // The font's .png sheet and .ftp metrics, shared through `fonts` as tfShape2DText's.
    void SetFont(std::string_view fontName, Texman& textures, tfFontTables* fonts = nullptr);

    const std::string& Text() const { return m_text; }  // with the line feeds layout put in
    const std::vector<std::string>& Lines() const { return m_lines; }
    int LineCount() const { return m_lineCount; }  // line feeds in the text: lines 0..LineCount are drawn
    float VirtualWidth() const { return m_virtualWidth; }
    float VirtualHeight() const { return m_virtualHeight; }
    tfGlyphTable& Glyphs() { return m_glyphs; }
    const std::string& FontName() const { return m_fontName; }

    // The baseline of the first line for the element's alignment.
    float FirstBaseline() const;

private:
    void Layout();
    void CutLines();

    std::string m_text;
    std::vector<std::string> m_lines;
    int m_lineCount = 0;
    std::string m_fileName;
    bool m_fromFile = false;
    std::string m_fontName;
    tfGlyphTable m_glyphs;
    float m_virtualWidth;
    float m_virtualHeight;
};
