#pragma once
#include <cstdint>

#include "Glowmarsh/objects/devices/Switch.h"

// The lever (level type 1090) in four styles of model: a pull lever sends its first
// message half a second after each pull and keeps its prompt up; a toggle lever swings
// over (frames 1 to 12) and back (12 to 1), sending its messages in turn.
class SwitchLever final : public Switch {
public:
    static constexpr int32_t kOnState = 2750;
    static constexpr float kRadarHeight = 10.0f;

    SwitchLever();

    void SetStyle(uint8_t style) { m_style = style; }
    uint8_t Style() const { return m_style; }

private:
    const DeviceContent::NamedFile* StaticModel() const override;
    const DeviceContent::NamedFile& AnimatedModel() const override;
    int32_t BillboardKind() const override;
    bool OnRadar(const Vector3& hero) const override;
    void Press(SoundManager& sounds, const Stopwatch& gameClock) override;
    void Toggle(SoundManager& sounds, const Stopwatch& gameClock) override;

    uint8_t m_style = 1;
};
