#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>

#include "Glowmarsh/objects/obstacles/SlopeAxis.h"
#include "torvStatic/Maths/Vector3.h"

// Where the slope stands: what the rocks' motion is measured against.
struct SlopeGeometry {
    Vector3 origin;           // the bottom piece's centre; its y is the slope's height Y
    SlopeAxis axis;
    int32_t pieces = 10;
    float dropHeight = 25.0f;

    float TopHeight() const { return origin.y + 2.5f * static_cast<float>(pieces - 1); }
    // A lane's start, uphill of the top edge: 12.5(n-1) + 4 along.
    float LaneStartAlong() const { return 12.5f * static_cast<float>(pieces - 1) + 4.0f; }
};

// The rocks of a rock-dodge slope: a ring of 50 slots. At each drop one or two rocks
// appear high over the slope's top in three lanes (a drop pattern, never the previous
// one), fall faster and faster, bounce four times in shrinking arcs, roll down the
// slope and through the bottom piece's break, and lie still 5 below it. No allocation
// after construction; no GL and no sound here (RockDodgeSlope plays and draws them).
class RollingRocks final {
public:
    static constexpr size_t kSlots = 50;
    static constexpr size_t kLanes = 3;
    static constexpr size_t kPatterns = 6;
    static constexpr float kSpinPerSpeed = 180.0f / std::numbers::pi_v<float>;
    static constexpr float kSlopeTilt = 11.53f;
    static constexpr float kHitReach = 1.5f;
    static constexpr float kIdleAt = -1000.0f;

    enum class State : int32_t { Idle = 1, Dropping = 2, Bouncing = 3, Rolling = 4 };

    struct Rock {
        State state = State::Idle;
        Vector3 position{kIdleAt, kIdleAt, kIdleAt};
        float speed = 1.0f;
        float spinRate = kSpinPerSpeed;
        float spinAngle = 0.0f;
        float arcAngle = 0.0f;
        float tilt = 0.0f;
        int32_t bounces = 0;
        bool bounceSound = false;  // holds the shared bounce sound
        bool rumbleSound = false;  // holds its slot's own rumble
    };

    // The lanes each pattern drops into, in order; -1 for none.
    static constexpr std::array<std::array<int8_t, 2>, kPatterns> kPatternLanes{
        {{0, -1}, {1, -1}, {2, -1}, {0, 1}, {0, 2}, {1, 2}}};

    // The next pattern by rand(): never the one before (the first never pattern 0).
    int8_t NextPattern();
    // One drop at `laneStarts` (world positions): the pattern's rocks in the next slots,
    // a slot still in use taken over. The first rock of the drop holds the sounds.
    void Drop(int8_t pattern, const std::array<Vector3, kLanes>& laneStarts);

    // What a step did that the slope may want to hear: the slots whose rock landed or
    // finished an arc this step.
    struct Step {
        std::array<bool, kSlots> knocked{};
    };
    // Moves every rock by one frame at `fps` frames per second.
    Step Move(const SlopeGeometry& slope, float fps);

    // A rock closer than 1.5 to `hero`, whatever its state.
    bool Touches(const Vector3& hero) const;
    // Turns every rock's position about the world origin in polar form (HeadingTurn).
    void Turn(float polarDegrees);

    const Rock& At(size_t slot) const { return m_rocks.at(slot); }
    int8_t PreviousPattern() const { return m_previous; }
    size_t NextSlot() const { return m_next; }

private:
    void MoveDropping(Rock& rock, const SlopeGeometry& slope, float fps, bool& knocked);
    void MoveBouncing(Rock& rock, const SlopeGeometry& slope, float fps, bool& knocked);
    void MoveRolling(Rock& rock, const SlopeGeometry& slope, float fps);

    std::array<Rock, kSlots> m_rocks{};
    size_t m_next = 0;
    int8_t m_current = 0;
    int8_t m_previous = 0;
};
