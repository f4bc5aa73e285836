#pragma once
#include "torvStatic/Movie/tfElement.h"
#include "torvStatic/Movie/tfShape2DRectangle.h"

#include <memory>

// PROGRESS: a rectangle shortened to the bar's percentage, horizontally or vertically.
// The level loader steps the load screen's bar once per object it creates. The
// percentage is the value over the range, without subtracting the minimum, as the
// screens were laid out for.
class tfProgress final : public tfElement {
public:
    tfProgress* AsProgress() override { return this; }
    enum Orientation : uint8_t { kHorizontal = 1, kVertical = 2 };

    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int, int, std::string& out, InputDevice&) override { out = kNoHit; }
    tfShape* FindElement(std::string_view name) override;
    tfShape* FindNextElement(std::string_view name) override;
    void ReleaseResources(Texman& textures, SoundManager& sounds) override;
    void Restart() override;

    void Step();
    void SetPercent(float percent);  // clamped to 0..100
    void SetMinimum(float minimum) { m_minimum = minimum; }
    void SetMaximum(float maximum) { m_maximum = maximum; }
    void SetStep(float step) { m_step = step; }
    void SetValue(float value) { m_value = value; }
    void SetOrientation(uint8_t orientation);  // 1 or 2; others are ignored
    void SetScaledUVs(uint8_t flag) { m_scaledUVs = flag; }
    // A null bar is ignored. Returns the bar it replaces, so that a loader whose tables may
    // still point into it can keep it until it is done.
    std::unique_ptr<tfShape2DRectangle> SetBar(std::unique_ptr<tfShape2DRectangle> bar);

    float Percent() const { return m_percent; }
    float Value() const { return m_value; }
    uint8_t Orientation() const { return m_orientation; }
    uint8_t ScaledUVs() const { return m_scaledUVs; }
    tfShape2DRectangle* Bar() const { return m_bar.get(); }

private:
    float m_percent = 0.0f;
    float m_minimum = 0.0f;
    float m_maximum = 0.0f;
    float m_step = 0.0f;
    float m_value = 0.0f;
    std::unique_ptr<tfShape2DRectangle> m_bar;
    uint8_t m_orientation = kHorizontal;
    uint8_t m_scaledUVs = 0;
};
