#pragma once
#include <cstdint>

#include "Glowmarsh/objects/devices/JumpPlatform.h"

// A round jump platform (level type 1093) that sinks under the hero's weight and rises
// back once the hero has left. A hero within 1.65 of its centre and not above its
// surface is held on it while it sinks at its sinking speed down to its lower limit;
// off it, it rises at its rising speed up to its upper limit. Both limits are heights
// relative to where it was placed; its y nudges and moves carry them along.
class JumpPlatformRound final : public JumpPlatform {
public:
    static constexpr int32_t kOnState = 2780;
    static constexpr float kSupportReach = 1.65f;
    static constexpr float kTurnStep = 15.0f;
    static constexpr float kDefaultSpeed = 0.75f;
    static constexpr float kDefaultLowerLimit = -10.0f;

    JumpPlatformRound();

    // Units a second.
    void SetSinkSpeed(float speed) { m_sinkSpeed = speed; }
    void SetRiseSpeed(float speed) { m_riseSpeed = speed; }
    // Heights relative to the platform's own.
    void SetLimitA(float lower) { m_lowerLimit = lower; }
    void SetLimitB(float upper) { m_upperLimit = upper; }

    // The surface's height now, and the two limits, as world heights.
    float CurrentHeight() const { return m_position.y + m_height; }
    float LowerLimit() const { return m_position.y + m_lowerLimit; }
    float UpperLimit() const { return m_position.y + m_upperLimit; }

    // Fifteen degrees at a time; exactly -15 becomes 345 and exactly 360 becomes 0.
    void TurnBackward() override;
    void TurnForward() override;

private:
    Vector3 Surface() const override;
    void Move() override {}
    bool Support(Vector3& hero) override;
    // The height moved by one step; kept between the limits whichever way round a
    // level gives them.
    void Shift(float by);

    float m_sinkSpeed = kDefaultSpeed;
    float m_riseSpeed = kDefaultSpeed;
    float m_lowerLimit = kDefaultLowerLimit;
    float m_upperLimit = 0.0f;
    float m_height = 0.0f;  // the surface above the platform's y
};
