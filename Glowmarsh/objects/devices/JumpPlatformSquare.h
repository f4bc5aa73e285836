#pragma once
#include <cstdint>

#include "Glowmarsh/objects/devices/JumpPlatform.h"

// A square jump platform (level type 1094) that bobs up and down without rest: from
// its height down by its amplitude and back once every period, starting at the top
// when its start phase is 0. A hero on its surface rides it up and down.
class JumpPlatformSquare final : public JumpPlatform {
public:
    static constexpr int32_t kOnState = 2790;
    static constexpr float kDefaultAmplitude = 2.0f;
    static constexpr float kDefaultPeriod = 0.3f;  // seconds
    static constexpr float kSideMargin = 0.25f;

    JumpPlatformSquare();

    void SetAmplitude(float amplitude) { m_amplitude = amplitude; }
    // Seconds a bob takes; negative runs it backwards, 0 holds it still.
    void SetPeriod(float seconds) { m_period = seconds; }
    // Radians.
    void SetStartPhase(float phase) { m_phase = phase; }

    // How far the surface is below the platform's height now (0 or less).
    float Offset() const { return m_offset; }
    float Phase() const { return m_phase; }

private:
    Vector3 Surface() const override;
    void Move() override;
    bool Support(Vector3& hero) override;

    float m_amplitude = kDefaultAmplitude;
    float m_period = kDefaultPeriod;
    float m_phase = 0.0f;
    float m_offset = 0.0f;
};
