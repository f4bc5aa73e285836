/*
 * Plays a sequence back step by step, with one timer that restarts at each step and so times the
 * sound, the light and the hand-over.
 */
#include "Glowmarsh/objects/minigames/HammerPuzzleShow.h"

namespace {

// The first step waits this many step times.
constexpr double kFirstStepWait = 2.0;

}  // namespace

void HammerPuzzleShow::Begin()
{
    m_shown = 0;
    m_timer.Start();
}

HammerPuzzleShow::Frame HammerPuzzleShow::Update(const HammerPuzzleSequence& sequence)
{
    Frame frame;
    // With 1500 ms steps the first colour comes after 3000 ms.
    const double stepMs = sequence.StepMs() * (m_shown == 0 ? kFirstStepWait : 1.0);
    if (m_shown < sequence.Length() && m_timer.ElapsedMs() > stepMs) {
        frame.sound = static_cast<HammerColour>(sequence.At(m_shown));
        m_timer.Restart();
        ++m_shown;
    }
    // Read again because a step taken above has just restarted the timer.
    const double elapsed = m_timer.ElapsedMs();
    if (m_shown > 0 && elapsed > kLitFromMs && elapsed < kLitUntilMs)
        frame.lit = static_cast<HammerColour>(sequence.At(m_shown - 1));
    else if (elapsed > kHandOverMs && m_shown == sequence.Length())
        frame.over = true;
    return frame;
}
