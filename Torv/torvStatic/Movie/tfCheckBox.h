#pragma once
#include "torvStatic/Movie/tfElement.h"
#include "torvStatic/Movie/tfElementList.h"

// CHECKBOX: an unchecked (up) and a checked (down) list of elements. A press of the
// left button over it toggles it once; it toggles again only after the button was
// seen released over it.
class tfCheckBox final : public tfElement {
public:
    enum State { STATE_UP = 1, STATE_DOWN = 3 };

    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int x, int y, std::string& out, InputDevice& input) override;
    tfShape* FindElement(std::string_view name) override;
    tfShape* FindNextElement(std::string_view name) override;
    void ReleaseResources(Texman& textures, SoundManager& sounds) override;
    void Restart() override;
    void ResetFindMarks() override;
    void SetHover(uint8_t) override {}

    // 1 or 3; other values are ignored.
    void SetState(int state);
    // Lists 1 (up) and 3 (down); the box follows what was added.
    void AddToState(int list, std::unique_ptr<tfShape> element);
    void UpdateBounds();

    int State() const { return m_state; }
    bool Checked() const { return m_checked != 0; }
    const tfElementList& List(int list) const { return list == STATE_DOWN ? m_down : m_up; }

private:
    const tfElementList* Current() const;

    int m_state = STATE_UP;
    uint8_t m_armed = 1;
    uint8_t m_checked = 0;
    tfElementList m_up;
    tfElementList m_down;
};
