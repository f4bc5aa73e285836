/*
 * Moves the face block to random looks and back by one stopwatch. Step goes through Rest, Out and
 * Back on the time since the clock last started, and Look places the block at a fraction k of the
 * target.
 */
#include "Glowmarsh/objects/creatures/EyeWander.h"

#include <cstdlib>

#include "Glowmarsh/objects/face/FaceBlock.h"

namespace {

float RandomLook()
{
    // In tenths from -30.0 to 29.9: a draw of 450 gives 15.
    return static_cast<float>(std::rand() % 600) * 0.1f - 30.0f;
}

}  // namespace

void EyeWander::Look(const FaceBlock& face, KeyFrameModel* model, float k) const
{
    // Restoring first keeps the shifts from adding up over the updates.
    face.Restore(model);
    FaceBlock::ShiftV(model, k * m_targetU);
    FaceBlock::ShiftU(model, k * m_targetV);
}

void EyeWander::Step(const FaceBlock& face, KeyFrameModel* model)
{
    // The clock is read afresh for every test, as the timings were tuned with.
    if (m_clock.ElapsedMs() > 1000.0 && m_state == State::Rest) {
        m_targetU = RandomLook();
        m_targetV = RandomLook();
        m_state = State::Out;
        m_restMs = static_cast<float>(std::rand() % 5000);
    }
    // At 1375 ms k is 0.5. Nothing is shifted from 1750 to 4000 ms, which holds the look.
    if (m_clock.ElapsedMs() < 1750.0 && m_state == State::Out)
        Look(face, model, static_cast<float>((m_clock.ElapsedMs() - 1000.0) / 750.0));
    if (m_clock.ElapsedMs() > 4000.0 && m_state == State::Out)
        m_state = State::Back;
    if (m_clock.ElapsedMs() < 5000.0 && m_state == State::Back)
        Look(face, model, static_cast<float>((5000.0 - m_clock.ElapsedMs()) * 0.001));
    if (m_clock.ElapsedMs() > m_restMs + 5000.0 && m_state == State::Back) {
        m_state = State::Rest;
        m_clock.Start();
    }
}
