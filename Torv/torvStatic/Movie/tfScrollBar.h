#pragma once
#include "torvStatic/Movie/tfButton.h"
#include "torvStatic/Movie/tfElement.h"
#include "torvStatic/Movie/tfShape2DRectangle.h"

#include <memory>

// SCROLLBAR: a decrement and an increment button at the ends of a track, and a thumb
// button dragged between them. Keeps a percentage and the value it stands for. The
// free length between the buttons comes from their boxes as last drawn.
class tfScrollBar final : public tfElement {
public:
    static constexpr float kHeldStepFactor = 0.02f;
    enum Orientation : uint8_t { kHorizontal = 1, kVertical = 2 };

    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int x, int y, std::string& out, InputDevice& input) override;
    tfShape* FindElement(std::string_view name) override;
    tfShape* FindNextElement(std::string_view name) override;
    void ReleaseResources(Texman& textures, SoundManager& sounds) override;
    void Restart() override;
    void ResetFindMarks() override;

    void ScrollDown();
    void ScrollUp();
    void SetPercent(float percent);  // clamped to 0..100
    void SetMinimum(float minimum) { m_minimum = minimum; }
    void SetMaximum(float maximum) { m_maximum = maximum; }
    void SetStep(float step) { m_step = step; }
    void SetValue(float value) { m_value = value; }
    void SetOrientation(uint8_t orientation) { m_orientation = orientation; }
    // A null part is ignored. Each returns the part it replaces, so that a loader whose
    // tables may still point into it can keep it until it is done.
    std::unique_ptr<tfButton> SetDecButton(std::unique_ptr<tfButton> button);
    std::unique_ptr<tfButton> SetIncButton(std::unique_ptr<tfButton> button);
    std::unique_ptr<tfButton> SetThumb(std::unique_ptr<tfButton> button);
    std::unique_ptr<tfShape2DRectangle> SetTrack(std::unique_ptr<tfShape2DRectangle> track);

    float Percent() const { return m_percent; }
    float Value() const { return m_value; }
    uint8_t Orientation() const { return m_orientation; }
    bool Dragging() const { return m_dragging != 0; }
    bool Changed() const { return m_changed != 0; }
    tfButton* DecButton() const { return m_dec.get(); }
    tfButton* IncButton() const { return m_inc.get(); }
    tfButton* Thumb() const { return m_thumb.get(); }

private:
    // Where the thumb may lie along the bar's axis: from the end of the button on the
    // low side to the start of the button on the high side.
    struct Track {
        float low = 0;
        float high = 0;
        bool incrementHigh = true;  // the increment button lies on the positive side
    };
    bool UpdateBoxes();  // false without all three buttons
    Track FreeTrack() const;
    float ThumbLength() const;
    float ThumbStart() const;
    void Scroll(float signedStep);
    void Drag(int x, int y);
    void MoveThumb(float along);

    float m_percent = 0.0f;
    float m_minimum = 0.0f;
    float m_maximum = 100.0f;
    float m_step = 1.0f;
    float m_value = 0.0f;
    std::unique_ptr<tfButton> m_dec;
    std::unique_ptr<tfButton> m_inc;
    std::unique_ptr<tfButton> m_thumb;
    std::unique_ptr<tfShape2DRectangle> m_track;
    uint8_t m_orientation = kHorizontal;
    uint8_t m_dragging = 0;
    uint8_t m_changed = 0;
    float m_thumbOffsetX = 0.0f;
    float m_thumbOffsetY = 0.0f;
};
