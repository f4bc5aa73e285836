#pragma once
#include <cstdint>

#include "Glowmarsh/objects/devices/JumpPlatform.h"

// A rectangular jump platform (level type 1095) that travels without rest along one of
// eight paths about its home (the object's position): a swing along its own x or z
// axis, a vertical bob, a level circle through the home, upright circles over the
// home along either axis, and two tilted circles. A hero standing on it is carried by
// each step it makes, so the hero never slides off. Paths other than the bob and the
// level circle are laid out only at the headings 0, 90, 180 and 270.
class JumpPlatformRectangle final : public JumpPlatform {
public:
    static constexpr int32_t kOnState = 2800;
    static constexpr uint8_t kFirstMode = 1;
    static constexpr uint8_t kLastMode = 8;
    static constexpr uint8_t kDefaultMode = 3;
    static constexpr float kDefaultTravel = 12.5f;
    static constexpr float kDefaultPeriod = 0.3f;  // seconds
    static constexpr float kTurnStep = 90.0f;

    JumpPlatformRectangle();

    // 1 to 8; any other value keeps the mode.
    void SetMoveMode(uint8_t mode);
    // The full travel; the path's half size is half of it.
    void SetTravel(float travel) { m_travel = travel; }
    // Seconds a cycle takes; negative runs it backwards, 0 holds it at its start.
    void SetPeriod(float seconds) { m_period = seconds; }
    // Radians.
    void SetStartOffset(float phase) { m_startPhase = m_phase = phase; }
    // Also turns the support box's corners with the platform.
    void SetHeading(float degrees) override;
    void TurnBackward() override;
    void TurnForward() override;

    // Where the path puts the platform at phase `phase` about `home` at `heading`
    // (degrees); `previous` where the path is not laid out at that heading.
    static Vector3 PathPoint(uint8_t mode, const Vector3& home, float heading, float travel, float phase,
                             const Vector3& previous);

    uint8_t MoveMode() const { return m_mode; }
    const Vector3& Current() const { return m_current; }
    const Vector3& Previous() const { return m_previous; }

private:
    Vector3 Surface() const override { return m_current; }
    void Move() override;
    bool Support(Vector3& hero) override;
    bool ShadowHolds(const Vector3& hero) const override;
    void AdjustExtents() override;
    void TurnCorners(float degrees);

    uint8_t m_mode = kDefaultMode;
    float m_travel = kDefaultTravel;
    float m_period = kDefaultPeriod;
    float m_phase = 0.0f;
    float m_startPhase = 0.0f;
    float m_elapsedSeconds = 0.0f;
    Vector3 m_current;
    Vector3 m_previous;
};
