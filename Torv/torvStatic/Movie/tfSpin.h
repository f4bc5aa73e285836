#pragma once
#include "torvStatic/Movie/tfButton.h"
#include "torvStatic/Movie/tfElement.h"

#include <memory>

// SPIN: a value changed by a decrement and an increment button, wrapping round at both
// ends. Holding the left button on one of them moves the value by 2 % of a step per
// hit test. The spin does not draw its value; game code reads it.
class tfSpin final : public tfElement {
public:
    static constexpr float kHeldStepFactor = 0.02f;

    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int x, int y, std::string& out, InputDevice& input) override;
    tfShape* FindElement(std::string_view name) override;
    tfShape* FindNextElement(std::string_view name) override;
    void ReleaseResources(Texman& textures, SoundManager& sounds) override;
    void Restart() override;
    void ResetFindMarks() override;
    void SetHover(uint8_t) override {}

    void Decrement();
    void Increment();
    void SetValue(float value) { m_value = value; }
    void SetMinimum(float minimum) { m_minimum = minimum; }
    void SetMaximum(float maximum) { m_maximum = maximum; }
    void SetStep(float step) { m_step = step; }
    void SetRollOver(uint8_t flag) { m_rollOver = flag; }
    // A null part is ignored. Each returns the part it replaces, so that a loader whose
    // tables may still point into it can keep it until it is done.
    std::unique_ptr<tfButton> SetDecButton(std::unique_ptr<tfButton> button);
    std::unique_ptr<tfButton> SetIncButton(std::unique_ptr<tfButton> button);

    float Value() const { return m_value; }
    float Minimum() const { return m_minimum; }
    float Maximum() const { return m_maximum; }
    float Step() const { return m_step; }
    uint8_t RollOver() const { return m_rollOver; }
    tfButton* DecButton() const { return m_dec.get(); }
    tfButton* IncButton() const { return m_inc.get(); }

private:
    std::unique_ptr<tfButton> m_dec;
    std::unique_ptr<tfButton> m_inc;
    float m_step = 1.0f;
    float m_minimum = 0.0f;
    float m_maximum = 100.0f;
    float m_value = 1.0f;
    uint8_t m_rollOver = 0;  // kept for the markup; the spin wraps in any case
};
