#pragma once
#include <cstdint>

#include "Glowmarsh/objects/devices/Switch.h"

// The button on a post (level type 1091): a push button sends its first message at
// once and takes its prompt away for a second; a toggle button sends its messages in
// turn half a second after each press. Its light is green or red, brighter while the
// button is down.
class SwitchButton final : public Switch {
public:
    static constexpr int32_t kOnState = 2760;

    SwitchButton();

    void SetColourChoice(uint8_t choice) { m_colourChoice = choice; }
    void SetLightColour(float r, float g, float b) { m_light = {r, g, b, 1.0f}; }
    const Colour& LightColour() const { return m_light; }
    // The light drawn now: brightened while lit.
    Colour ShownLight() const;

private:
    const DeviceContent::NamedFile* StaticModel() const override;
    const DeviceContent::NamedFile& AnimatedModel() const override;
    int32_t BillboardKind() const override;
    bool OnRadar(const Vector3&) const override { return true; }
    void Press(SoundManager& sounds, const Stopwatch& gameClock) override;
    void Toggle(SoundManager& sounds, const Stopwatch& gameClock) override;
    void SetPartColour() const override;

    uint8_t m_colourChoice = 0;
    Colour m_light{0.0f, 0.75f, 0.0f, 1.0f};
};
