#pragma once
#include <array>
#include <cstdint>

// The writer's copy of one channel's adaptive sample predictor: it predicts the next
// byte from the last ones, hands out the residual that the reader turns back into the
// byte, and adapts its coefficients the way the reader's predictor does.
class CcfAudioPredictor final {
public:
    // The residual for sample; channelDelta is shared by every channel of the stream.
    uint8_t Encode(uint8_t sample, int32_t& channelDelta);

private:
    void Adapt();

    std::array<int32_t, 5> m_coefficients{};
    std::array<int32_t, 4> m_deltas{};
    int32_t m_lastDelta = 0;
    std::array<uint32_t, 11> m_errors{};
    uint32_t m_count = 0;
    uint8_t m_lastSample = 0;
};
