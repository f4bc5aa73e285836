#pragma once
#include <cstdint>

#include "torvStatic/Runtime/Stopwatch.h"

class FaceBlock;
class KeyFrameModel;

// The Green creature's eyes looking about: after a second at rest the face block
// slides out to a random look (up to 30 degrees each way) over 0.75 s, holds it until
// 4 s, slides back over 1 s, and rests for 0-5 s more before the next look. The
// slides act on whatever model the creature shows, from the saved, unmoved block.
class EyeWander final {
public:
    enum class State : uint8_t { Rest, Out, Back };

    void Start() { m_clock.Start(); }
    void Pause() { m_clock.Pause(); }
    void Resume() { m_clock.Resume(); }
    // Once per update; draws random numbers with rand() when a new look starts.
    void Step(const FaceBlock& face, KeyFrameModel* model);

    State GetState() const { return m_state; }
    float TargetU() const { return m_targetU; }
    float TargetV() const { return m_targetV; }
    float RestMs() const { return m_restMs; }

private:
    void Look(const FaceBlock& face, KeyFrameModel* model, float k) const;

    Stopwatch m_clock;
    State m_state = State::Rest;
    float m_targetU = 0.0f;  // degrees
    float m_targetV = 0.0f;
    float m_restMs = 0.0f;
};
