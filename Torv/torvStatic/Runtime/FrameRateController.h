#pragma once
#include <array>
#include <cstdint>

#include "torvStatic/Runtime/Stopwatch.h"

class Clock;

// Frames per second over the last 128 frames. Every per-second rate in the game is
// divided by GetFPS() to get the step of one frame, so GetFPS() is always a finite
// figure above zero: 60 until the first tick, while paused or when no figure can be
// measured, 25 when disabled.
//
// Resume() empties the history, so until it is refilled the figure runs high; the
// game flow follows Resume() with ResetHistory().
class FrameRateController final {
public:
    FrameRateController();  // own stopwatch on the program's timer clock
    explicit FrameRateController(const Clock& clock);

    void Start();  // measures from now; history and figure stay as they are
    void Tick();   // once per frame, before the frame is worked
    float GetFPS() const;
    void Pause();
    void Resume();
    void ResetHistory();
    void SetEnabled(bool enabled);
    void SetClock(Stopwatch* clock);  // keeps a non-null program clock; never read here
    // Every frame counts as lasting `frameMs` (0: measured again): the figure is
    // 1000 / frameMs from now on, whatever the frames really take. For a game run on a
    // stepped clock, whose history would otherwise need 128 frames to settle there.
    void SetFixedFrameMs(uint32_t frameMs);
    Stopwatch* ProgramClock() const { return m_programClock; }

private:
    static constexpr int kHistorySize = 128;
    static constexpr float kFillMs = 16.666f;  // not 1000/60: a fresh history averages 60.0024

    float m_fps = 60.0f;
    double m_nowMs = 0.0;
    double m_previousMs = 0.0;
    std::array<float, kHistorySize> m_history;
    uint8_t m_index = 0;
    bool m_paused = false;
    bool m_enabled = true;
    float m_fixedFps = 0.0f;  // 0: measured
    Stopwatch m_clock;
    Stopwatch* m_programClock = nullptr;  // borrowed; the game clock
};
