#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "torvStatic/Maths/Vector3.h"

class Camera;

// What sets the hover's and the path tile's spinning spikes apart.
struct SpinFrame {
    float phaseRate;     // k: phase degrees a second per degree a second of spin speed
    float hubHeight;     // h0: the axis above the hazard position
    float armLengths[2];  // r of each pair of hit points; 0: no second pair
    float rangeBelow;    // the hero point's height window about the hazard (exclusive)
    float rangeAbove;
};

// A two-armed bar of spikes turning about a horizontal axis along its hazard's x axis,
// never at a steady rate: a slow cycle (the phase) swings its speed between +S and -S
// degrees a second, so it speeds up, halts, turns the other way and halts again. The
// phase names the sound that belongs (start, stop or the loop between); the arms swish
// as they pass the hero's side; the ends (and on the path tile points half-way along
// the arms) hurt. Where the bar hangs between the camera and the hero it is drawn
// see-through.
class SpinningBar final {
public:
    static constexpr float kDefaultSpeed = 180.0f;
    static constexpr float kHearingRange = 30.0f;
    static constexpr float kSeeThrough = 0.25f;

    enum class Band : uint8_t { Start, Stop, Loop };

    explicit SpinningBar(const SpinFrame& frame) : m_frame(frame) {}

    // A speed below 0 is refused (0 holds the bar still).
    void SetSpeed(float speed);
    // The phase and then the angle, by one frame at `fps`.
    void Spin(float fps);
    static Band BandOf(float phase);

    // The distance from the hazard to the hero point when the hero is in hearing (below
    // 30 away, his point's height inside the window); nothing otherwise.
    std::optional<float> HeroInRange(const Vector3& at, const Vector3& heroPoint) const;
    // True when an arm passes the hero's side now (the latch makes each pass one swish).
    // Only at the headings 0, 90, 180 and 270.
    bool Swish(float heading, const Vector3& at, const Vector3& heroPoint);

    // The ends (and the inner points), from the angle, at `at` for a heading of 0, 90,
    // 180 or 270; `heroPoint` gives the coordinate along the bar. Nothing at any other
    // heading: no hit test there.
    void PlaceHitPoints(const Vector3& at, float heading, const Vector3& heroPoint);
    const std::vector<Vector3>& HitPoints() const { return m_points; }
    // Any point nearer than 1.3 to `probe`, each point lowered by `lowered` first.
    bool Touches(const Vector3& probe, float lowered) const;

    // 0.25 when the hazard point is nearer the camera's eye than the hero point (or no
    // camera is active), else 1; 1 during a cinematic.
    void SeeThrough(const Camera* camera, const Vector3& heroPoint, const Vector3& hazardPoint, bool inCinematic);

    float Speed() const { return m_speed; }
    float Phase() const { return m_phase; }
    float Angle() const { return m_angle; }
    float Alpha() const { return m_alpha; }
    bool Latch() const { return m_latch; }
    void SetPhase(float phase) { m_phase = phase; }
    void SetAngle(float angle) { m_angle = angle; }

private:
    const SpinFrame m_frame;
    float m_speed = kDefaultSpeed;
    float m_phase = 0.0f;
    float m_angle = 0.0f;
    bool m_latch = false;
    float m_alpha = 1.0f;
    std::vector<Vector3> m_points;
};
