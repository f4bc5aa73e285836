#pragma once
#include "torvStatic/Movie/tfElementList.h"
#include "torvStatic/Movie/tfShape.h"

// BUTTON (and the INCBUTTON, DECBUTTON and SCROLLBUTTON inside spins and scroll bars):
// three lists of elements for its up, hover and down looks, switched by the pointer and
// the left mouse button during the hit tests the movie stage runs every frame. It
// answers hits with its own name; whether a press counts as a click is the game's call.
class tfButton final : public tfShape {
public:
    enum State { STATE_UP = 1, STATE_HOVER = 2, STATE_DOWN = 3 };

    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int x, int y, std::string& out, InputDevice& input) override;
    tfShape* FindElement(std::string_view name) override;
    tfShape* FindNextElement(std::string_view name) override;
    void ReleaseResources(Texman& textures, SoundManager& sounds) override;
    void Restart() override;
    void ResetFindMarks() override;
    void SetHover(uint8_t flag) override;

    void SetState(int state) { m_state = state; }
    // Lists 1 up, 2 hover, 3 down; other numbers are ignored.
    void AddToState(int list, std::unique_ptr<tfShape> element);
    // The box of the current state's elements as they were last drawn.
    void UpdateBounds();
    // Moves the elements of all three states, shown or not.
    void MoveBy(float dx, float dy);

    int State() const { return m_state; }
    const tfElementList& List(int list) const { return m_lists[static_cast<size_t>(list < 1 || list > 3 ? 0 : list - 1)]; }

private:
    // The list drawn and hit-tested in the current state; none for a state outside 1..3.
    const tfElementList* Current() const;

    int m_state = STATE_UP;
    std::array<tfElementList, 3> m_lists;
};
