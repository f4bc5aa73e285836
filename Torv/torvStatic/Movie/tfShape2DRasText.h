/*
 * Holds a text element's string, font settings and display-list base, cutting text and font name
 * to a maximum length as they are stored. Render reads the text and the list base but none of the
 * font settings.
 */
#pragma once
#include "torvStatic/Movie/tfElement.h"

// RASTEXT2D: text through OpenGL display lists at a raster position. Nothing builds
// the lists, so with its list base 0 it draws nothing; its font properties are kept.
class tfShape2DRasText final : public tfElement {
public:
    static constexpr size_t kTextCapacity = 2047;
    static constexpr size_t kDrawnCapacity = 255;
    // One list for each character code from 32 to 127: Render lowers the base by 32, so 'A', code
    // 65, calls list m_listBase + 33.
    static constexpr int kListCount = 96;

    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    tfShape* FindElement(std::string_view name) override { return LeafFind(name); }
    tfShape* FindNextElement(std::string_view name) override { return LeafFindNext(name, m_found); }
    void ReleaseResources(Texman& textures, SoundManager& sounds) override;

    void SetElementText(std::string_view text) { m_text = text.substr(0, kTextCapacity); }
    void SetFontName(std::string_view name) { m_fontName = name.substr(0, kNameCapacity); }
    void SetFontSize(float size)
    {
        // Stored negated, so 12 becomes -12; a zero or negative size leaves the earlier height in
        // place.
        if (size > 0)
            m_fontHeight = -size;
    }
    void SetFontWeight(int weight) { m_fontWeight = weight; }
    void SetItalic(uint8_t on) { m_italic = on; }
    void SetUnderline(uint8_t on) { m_underline = on; }

    const std::string& Text() const { return m_text; }
    const std::string& FontName() const { return m_fontName; }
    float FontHeight() const { return m_fontHeight; }
    int FontWeight() const { return m_fontWeight; }
    uint8_t Italic() const { return m_italic; }
    uint8_t Underline() const { return m_underline; }

private:
    uint8_t m_found = 0;
    std::string m_fontName;
    std::string m_text;
    float m_fontHeight = -10.0f;
    int m_fontWeight = 400;
    uint8_t m_italic = 0;
    uint8_t m_underline = 0;
    // Zero means there are no lists; ReleaseResources sets it back to zero after deleting them, so
    // a second release deletes nothing.
    uint32_t m_listBase = 0;
};
