#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "torvStatic/Runtime/Stopwatch.h"

// The rotating walkway's arrow waves, apart from the object so that they run without
// GL: six waves, each a target of hits; an arrow of a random direction shows at the
// wave's rhythm and waits for its answer, which counts when it comes alone and within
// the wave's window. A wrong, doubled or late answer, or none, costs one hit (never
// below zero); nothing else is lost. The rhythm and the window come from two tables by
// difficulty (1-3) and wave; the walkway shows the arrows and plays the sounds.
class WalkwayWaves final {
public:
    static constexpr int kWaves = 6;
    static constexpr int kDifficulties = 3;
    static constexpr int kDefaultDifficulty = 2;

    enum class Arrow : uint8_t { Up, Down, Left, Right };
    static constexpr std::array<Arrow, 4> kArrows{Arrow::Up, Arrow::Down, Arrow::Left, Arrow::Right};

    // A direction's input this update: its own control, and whether any other direction
    // is held (which spoils an answer).
    struct Press {
        bool down = false;
        bool other = false;
    };
    using Presses = std::array<Press, 4>;  // by Arrow

    enum class Verdict : uint8_t { None, Good, Bad };

    // The tables, in milliseconds, by difficulty 1-3 and wave 1-6.
    static double IntervalMs(int difficulty, int wave);
    static double WindowMs(int difficulty, int wave);
    static int TargetOf(int wave);  // 0 outside waves 1-6

    void SetDifficulty(int difficulty);  // 1-3; any other value keeps what is there
    int Difficulty() const { return m_difficulty; }
    int Wave() const { return m_wave; }
    int Hits() const { return m_hits; }
    // Whether the wave has a row in the tables (a seventh has none: it plays no arrows).
    bool HasRow() const { return m_wave >= 1 && m_wave <= kWaves; }
    int Target() const { return TargetOf(m_wave); }
    bool IsWon() const { return HasRow() && m_hits == Target(); }
    bool IsPending(Arrow arrow) const { return !m_answered[Index(arrow)]; }

    // The wave's rhythm starts over (the screen has just come back from black).
    void Begin() { m_waveClock.Start(); }
    // When the rhythm says so, a new arrow of a random direction (std::rand) waits for
    // its answer; the same direction may come twice in a row.
    std::optional<Arrow> NextArrow();
    // At most one answer a call: the first pending direction (up, down, left, right)
    // pressed, or spoilt by another. A judged answer ends every pending arrow, so a
    // held key is not judged again until the next arrow.
    Verdict Judge(const Presses& presses);
    // One penalty when some pending arrow has waited past the window; every such
    // arrow is then ended. True when the penalty was scored.
    bool TimeOut();
    // The next wave, with no hits yet.
    void NextWave();

    // The pause stops the rhythm and every arrow's answer time.
    void Pause(bool paused);

private:
    static size_t Index(Arrow arrow) { return static_cast<size_t>(arrow); }
    void Score(Verdict verdict);
    void EndPending() { m_answered.fill(true); }

    int m_difficulty = kDefaultDifficulty;
    int m_wave = 1;
    int m_hits = 0;
    std::array<bool, 4> m_answered{true, true, true, true};
    Stopwatch m_waveClock;
    std::array<Stopwatch, 4> m_arrowClocks;
};
