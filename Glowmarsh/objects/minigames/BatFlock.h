#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "Glowmarsh/objects/minigames/BatTable.h"
#include "torvStatic/Maths/Vector3.h"

// The bats of a bat attack without their models: where each starts (70 units in front
// of the crossbow, turned with it), when it appears, how it fades in, flies at the
// crossbow, is struck by the spear or reaches the crossbow, fades out and is gone.
// Positions are kept relative to the crossbow. One step moves one bat by one update
// and tells what happened to it; the game plays the sounds and hurts the hero.
class BatFlock final {
public:
    enum class State : uint8_t { Waiting = 1, Spawning, FadingIn, Flying, Arrived, Struck, FadingOut, Gone };
    enum class Pose : uint8_t { Flying = 20, Attacking = 21 };

    struct Bat {
        Vector3 start;
        Vector3 at;
        State state = State::Waiting;
        float spawnDelayMs = 0.0f;
        float alpha = 0.0f;
        float yaw = 0.0f;
        float tilt = 0.0f;
        Pose pose = Pose::Flying;
        float bobPhase = 0.0f;
        float swayPhase = 0.0f;
        bool fading = false;
        bool reached = false;
    };

    // What one step needs to know of the crossbow, the spear and the clock.
    struct Flight {
        float fps = 60.0f;
        double batClockMs = 0.0;
        Vector3 crossbow;   // its position
        float heading = 0.0f;
        Vector3 target;     // where the bats fly to
        Vector3 spear;      // where the spear is, flying or stopped
        float speed = 0.0f;
        float hitRadius = 0.0f;
    };

    // What one step did.
    struct Events {
        bool screech = false;  // began to fade in
        bool struck = false;   // the spear hit it
        bool attacked = false; // faded out after reaching the crossbow: hurt the hero
        bool onRadar = false;  // in the air: a blip at `where`
        Vector3 where;
    };

    static constexpr float kSpawnDepth = -70.0f;
    static constexpr float kFadeInRate = 0.25f;   // alpha a second
    static constexpr float kFadeOutRate = 2.0f;
    static constexpr float kAboveCrossbow = 4.5f;  // the bats' target over the crossbow
    static constexpr float kArriveDistance = 4.5f;
    static constexpr float kCloseDistance = 15.0f; // nearer than this they fly three times as fast

    // Sets the number of bats in play from the row (at most 20) and their delays.
    void Arm(const BatRow& row);
    size_t Count() const { return m_count; }
    const Bat& At(size_t i) const { return m_bats.at(i); }
    // A record's point for bat i; ignored past the table.
    void SetStart(size_t i, const Vector3& point);
    // Random start points with rand(): x -40 to 39, y 25 to 52, z -70 (unturned).
    void DrawStarts();
    // Start points turned about the crossbow (a heading); current positions only (a
    // quarter turn): angle less `degrees` in the polar sense.
    void TurnStarts(float degrees);
    void TurnCurrent(float degrees);
    // Every bat in play back to its start, waiting, unseen.
    void Reset();

    Events Step(size_t i, const Flight& flight);
    bool AllGone() const;
    // The tilt the opaque pass draws a bat at, moved on by one drawing.
    float TiltForDrawing(size_t i, float fps);

private:
    void Face(Bat& bat, const Vector3& toTarget, const Flight& flight, bool fadingIn) const;

    std::array<Bat, BatRow::kMaxBats> m_bats{};
    size_t m_count = 0;
};
