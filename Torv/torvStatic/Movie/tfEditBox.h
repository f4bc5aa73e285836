#pragma once
#include "torvStatic/Runtime/Stopwatch.h"
#include "torvStatic/Movie/tfElement.h"
#include "torvStatic/Movie/tfShape2DText.h"

#include <memory>
#include <string>

// EDITBOX: a short text typed by the player, shown through the TEXT2D inside it: the
// typed text and a "_" caret while it has the focus (its hover flag), the typed text
// or its prompt otherwise. Clicks and keys are read in the hit test the movie stage
// runs every frame; the key timer spaces clicks and repeats of held keys.
class tfEditBox final : public tfElement {
public:
    enum Type : uint8_t { ALPHANUMERIC = 0, NUMERIC = 1, ALPHA = 2 };
    static constexpr size_t kTextCapacity = 99;
    static constexpr size_t kPromptCapacity = 38;
    static constexpr double kClickSpacingMs = 250.0;
    static constexpr double kKeyRepeatMs = 165.0;
    static constexpr int kLastKeyAction = 387;

    tfEditBox();
    void GetBounds(int& x1, int& y1, int& x2, int& y2) const override;
    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int x, int y, std::string& out, InputDevice& input) override;
    tfShape* FindElement(std::string_view name) override;
    tfShape* FindNextElement(std::string_view name) override;
    void ReleaseResources(Texman& textures, SoundManager& sounds) override;
    void Restart() override;

    void SetType(uint8_t type);  // 0..2; others are ignored
    // The empty text and a single space are ignored.
    void SetPrompt(std::string_view prompt);
    void SetTextLength(uint8_t length) { m_maxLength = length; }
    // A null text is ignored. Returns the text it replaces, so that a loader whose tables
    // may still point into it can keep it until it is done.
    std::unique_ptr<tfShape2DText> SetTextElement(std::unique_ptr<tfShape2DText> text);

    const std::string& TypedText() const { return m_typed; }
    const std::string& Prompt() const { return m_prompt; }
    uint8_t Type() const { return m_type; }
    uint8_t TextLength() const { return m_maxLength; }
    bool Focused() const { return m_hover != 0; }
    tfShape2DText* TextElement() const { return m_text.get(); }

private:
    bool Contains(int x, int y) const;
    void ShowCaret();
    void ShowText();  // the typed text, or the prompt when nothing is typed
    void Key(int action);
    void Append(char c);

    // Owned here: the text is linked into the edit box alone, so nothing else would
    // ever free it.
    std::unique_ptr<tfShape2DText> m_text;
    std::string m_typed;
    uint8_t m_capsLock = 0;
    uint8_t m_shift = 0;
    uint8_t m_type = ALPHANUMERIC;
    uint8_t m_maxLength = 20;
    std::string m_prompt = "[Enter Text]";
    Stopwatch m_keyTimer;
};
