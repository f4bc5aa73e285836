#pragma once
#include "Platform/SteppedClock.h"
#include "torvStatic/Input/InputScript.h"

#include <cstdint>
#include <optional>
#include <string>

struct EngineServices;
class InputDevice;

// What a whole-program test may put under the game so that a run replays exactly,
// however loaded the machine, and in less time: all off unless asked for.
//   GLOWMARSH_FRAME_MS=<ms>        every frame advances every clock the game reads, and
//                                  the frame-rate figure, by exactly <ms> (1..1000)
//   GLOWMARSH_INPUT_SCRIPT=<file>  keys frame by frame from the file (see InputScript)
//                                  instead of the keyboard
//   GLOWMARSH_DRAWN_FRAMES=pictures
//                                  with an input script only: the frames that take a
//                                  picture (F12 down) and every frame from the script's
//                                  last on are drawn. The others run the same code,
//                                  every drawing call included, but OpenGL rasterises
//                                  nothing and the window is not updated: the game reads
//                                  nothing back from what it drew but its pictures, so a
//                                  replay ends the same way, at a fraction of the cost.
class TestDrive {
public:
    static constexpr const char* kFrameMsVariable = "GLOWMARSH_FRAME_MS";
    static constexpr const char* kInputScriptVariable = "GLOWMARSH_INPUT_SCRIPT";
    static constexpr const char* kDrawnFramesVariable = "GLOWMARSH_DRAWN_FRAMES";
    static constexpr const char* kPicturesOnly = "pictures";
    static constexpr uint32_t kMaxFrameMs = 1000;

    // From the variables' values (null: not set). Nothing when a value is bad: the
    // game must not start on a run it was not asked for; `error` says why.
    static std::optional<TestDrive> Read(const char* frameMs, const char* scriptPath, const char* drawnFrames,
                                         std::string& error);
    static std::optional<TestDrive> FromEnvironment(std::string& error);

    TestDrive() = default;
    TestDrive(const TestDrive&) = delete;
    TestDrive& operator=(const TestDrive&) = delete;
    TestDrive(TestDrive&&) = default;
    TestDrive& operator=(TestDrive&&) = default;

    bool HasClock() const { return m_clock.has_value(); }
    bool HasScript() const { return m_script.has_value(); }
    bool DrawsPicturesOnly() const { return m_picturesOnly; }

    // Puts the clock behind every stopwatch and the frame-rate figure, and the script
    // in place of the keyboard; Detach returns both. This object must stay where it is
    // in between.
    void Attach(const EngineServices& services) const;
    void Detach(const EngineServices& services) const;
    // Once at the start of every frame: the clock's step.
    void StepFrame();
    // Whether the frame stepped last is drawn, once `input` has read its keys: every
    // frame is, unless only pictures were asked for.
    bool DrawsFrame(const InputDevice& input) const;
    // Seeds rand for the run: from the time of day for a player, from one fixed value
    // on the test clock, so that a replay draws the same numbers (a creature's wander,
    // a particle's spread) and goes the same way every time.
    void SeedRandom() const;
    static constexpr unsigned kReplaySeed = 20240611u;

private:
    std::optional<SteppedClock> m_clock;
    std::optional<InputScript> m_script;
    bool m_picturesOnly = false;
    uint32_t m_framesStepped = 0;
};
