#pragma once
#include <array>
#include <cstddef>

#include "torvStatic/Maths/Vector3.h"
#include "torvStatic/Runtime/Stopwatch.h"

// The hammer puzzle's bonus gems: while the player walks the grid, every fifteen seconds
// a gem appears at one end of the path, the far end first and then by turns, in a drawn
// colour, spinning and bobbing. A gem not yet collected holds its end's turn. The hero
// collects a gem by walking into it. Draws use std::rand(), so a seeded run replays.
class HammerPuzzleGems final {
public:
    static constexpr double kEveryMs = 15000.0;
    static constexpr int kPoints = 10;
    static constexpr float kReach = 0.65f;
    static constexpr int kEntryEnd = 0;
    static constexpr int kFarEnd = 1;

    struct Gem {
        bool present = false;
        float r = 0.0f, g = 0.0f, b = 0.0f;  // each 0 or 1, never all alike
        float spin = 0.0f;                   // degrees
        float spinSpeed = 0.0f;              // degrees per second
        float bob = 0.0f;                    // radians
        Vector3 spot;                        // relative to the puzzle, turned with it
    };

    HammerPuzzleGems();

    // The gem timer starts (the puzzle's first update).
    void Start() { m_timer.Start(); }
    void Pause() { m_timer.Pause(); }
    void Resume() { m_timer.Resume(); }
    // Both spots turned to a heading (degrees), from where they lie at heading 0.
    void TurnTo(float heading);
    // One update while the player has the grid: a gem put out when one is due, then the
    // present ones spin and bob.
    void Update(float fps);
    // The gems the hero, at a world point, walks into; each goes. The count collected.
    int Collect(const Vector3& hero, const Vector3& position);

    const Gem& At(int end) const { return m_gems[static_cast<size_t>(end)]; }

private:
    void PutOut(Gem& gem) const;

    std::array<Gem, 2> m_gems{};
    int m_turn = kFarEnd;
    Stopwatch m_timer;
};
