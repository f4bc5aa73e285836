#pragma once
#include <optional>

#include "Glowmarsh/objects/minigames/HammerPuzzleSequence.h"
#include "torvStatic/Runtime/Stopwatch.h"

// The hammer puzzle showing its sequence: after a pause of two steps, each colour's
// button sounds and lights for a moment, one step apart; a second after the last the
// player takes over. The show timer is a stopwatch on the program's timer.
class HammerPuzzleShow final {
public:
    static constexpr double kLitFromMs = 150.0;   // a step's button lights strictly after this
    static constexpr double kLitUntilMs = 850.0;  // and strictly before this
    static constexpr double kHandOverMs = 1000.0; // after the last step, the player's turn

    // What one update of the show asks for: a button's sound, the button lit (all dim
    // without one), and whether the show is over.
    struct Frame {
        std::optional<HammerColour> sound;
        std::optional<HammerColour> lit;
        bool over = false;
    };

    // From the start: nothing shown yet, the show timer started.
    void Begin();
    Frame Update(const HammerPuzzleSequence& sequence);
    int Shown() const { return m_shown; }

    void Pause() { m_timer.Pause(); }
    void Resume() { m_timer.Resume(); }

private:
    Stopwatch m_timer;
    int m_shown = 0;
};
