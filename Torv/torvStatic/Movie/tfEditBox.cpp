/*
 * Turns polled mouse and key state into typed text, shown through the one text element the box
 * owns. HitTest drives it: a click the text element answers gives the focus, one it does not
 * answer takes it away, and with the focus the keys that are down go to Key, which edits m_typed.
 * ShowCaret and ShowText then rewrite the displayed string. One timer spaces both clicks and keys,
 * so either holds back the other.
 */
#include "torvStatic/Movie/tfEditBox.h"

#include "torvStatic/Input/InputDevice.h"

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kShift = 16;
constexpr int kCapsLock = 20;
constexpr int kSpace = 32;
// The letters are 26 consecutive actions and the digits run from 1 to 9 with 0 last; Key relies on
// this order to get a character from an offset.
constexpr int kLetterA = 336;
constexpr int kLetterZ = 361;
constexpr int kDigit1 = 362;
constexpr int kDigit0 = 371;

}  // namespace

tfEditBox::tfEditBox()
{
    m_keyTimer.Start();
}

void tfEditBox::GetBounds(int& x1, int& y1, int& x2, int& y2) const
{
    if (m_text) {
        m_text->GetBounds(x1, y1, x2, y2);
        return;
    }
    x1 = y1 = x2 = y2 = -1;
}

void tfEditBox::Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                       Texman& textures, SoundManager& sounds)
{
    if (m_text)
        m_text->Render(paused, screenWidth, screenHeight, frameRate, textures, sounds);
}

// Points on the edges count as inside. m_text is used without a test, so callers check it first,
// as HitTest does by the order of its condition.
bool tfEditBox::Contains(int x, int y) const
{
    const auto& b = m_text->StoredBounds();
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    return b[0] <= px && px <= b[2] && b[1] <= py && py <= b[3];
}

// Never a hit of its own: out keeps what the text element answered.
void tfEditBox::HitTest(int x, int y, std::string& out, InputDevice& input)
{
    if (m_hitTest == 0 && m_hover == 0)
        return;
    m_shift = input.IsKeyDown(kShift) ? 1 : 0;
    // With the focus the bounds are not tested, so a click outside still gets through to take the
    // focus away.
    if (!m_text || (m_hover == 0 && !Contains(x, y)))
        return;
    m_text->HitTest(x, y, out, input);
    const bool clicked = input.IsMouseButtonDown(1) && m_keyTimer.ElapsedMs() > kClickSpacingMs;
    if (clicked && out != kNoHit) {
        m_hover = 1;
        ShowCaret();
        m_keyTimer.Restart();
    } else if (clicked) {
        m_hover = 0;
        ShowText();
        m_keyTimer.Restart();
        return;
    }
    // A click that gave the focus has just restarted the timer, so keys wait until more than 165
    // ms after it.
    if (m_hover == 0 || m_keyTimer.ElapsedMs() <= kKeyRepeatMs)
        return;
    // Every key down this frame counts, in action order; the timer only spaces frames.
    for (int action = 0; action <= kLastKeyAction; ++action)
        if (input.IsKeyDown(action))
            Key(action);
}

void tfEditBox::Key(int action)
{
    const bool letter = action >= kLetterA && action <= kLetterZ;
    const bool digit = action >= kDigit1 && action <= kDigit0;
    if (action == kBackspace) {
        if (!m_typed.empty())
            m_typed.pop_back();
        ShowCaret();
    } else if (action == kEnter) {
        m_hover = 0;
        ShowText();
    } else if (action == kCapsLock) {
        // The restart at the end keeps a held key from toggling this on every frame.
        m_capsLock = m_capsLock ? 0 : 1;
    } else if (action == kSpace) {
        Append(' ');
    } else if (digit && m_type == NUMERIC && m_typed.size() < m_maxLength) {
        // Action 362 gives '1', 370 gives '9' and 371 gives '0'.
        Append(action == kDigit0 ? '0' : static_cast<char>('1' + (action - kDigit1)));
    } else if (letter && (m_type == ALPHANUMERIC || m_type == ALPHA) && m_typed.size() < m_maxLength) {
        const char base = (m_capsLock || m_shift) ? 'A' : 'a';
        Append(static_cast<char>(base + (action - kLetterA)));
    } else {
        // A key that changes nothing leaves the timer alone and so delays no other key.
        return;
    }
    m_keyTimer.Restart();
}

// Spaces may pass the box's own maximum length, as players are used to, but no
// character goes past the 99 the text holds.
void tfEditBox::Append(char c)
{
    if (m_typed.size() < kTextCapacity)
        m_typed.push_back(c);
    ShowCaret();
}

void tfEditBox::ShowCaret()
{
    if (m_text)
        m_text->SetElementText(m_typed + "_");
}

void tfEditBox::ShowText()
{
    if (m_text)
        m_text->SetElementText(m_typed.empty() ? m_prompt : m_typed);
}

tfShape* tfEditBox::FindElement(std::string_view name)
{
    if (m_name == name)
        return this;
    return m_text ? m_text->FindElement(name) : nullptr;
}

tfShape* tfEditBox::FindNextElement(std::string_view name)
{
    if (m_name == name)
        return this;
    return m_text ? m_text->FindNextElement(name) : nullptr;
}

void tfEditBox::ReleaseResources(Texman& textures, SoundManager& sounds)
{
    if (m_text)
        m_text->ReleaseResources(textures, sounds);
    m_text.reset();
}

void tfEditBox::Restart()
{
    if (m_text)
        m_text->Restart();
    m_typed.clear();
}

void tfEditBox::SetType(uint8_t type)
{
    if (type <= ALPHA)
        m_type = type;
}

void tfEditBox::SetPrompt(std::string_view prompt)
{
    if (prompt.empty() || prompt == " ")
        return;
    m_prompt = prompt.substr(0, kPromptCapacity);
}

std::unique_ptr<tfShape2DText> tfEditBox::SetTextElement(std::unique_ptr<tfShape2DText> text)
{
    // After the swap the parameter holds the old text, which is null on the first call.
    if (text)
        m_text.swap(text);
    return text;
}
