#pragma once
#include <array>
#include <cstdint>

// The adaptive predictor of one audio channel of the compressed method's audio mode.
// The channel delta is shared by all channels of a stream; the caller owns it.
class RarAudioChannel final {
public:
    // Turns one decoded residual into the output byte and adapts the predictor.
    uint8_t Decode(uint8_t residual, int32_t& channelDelta);

private:
    void Adapt();

    std::array<int32_t, 5> m_k{};   // K1-K5
    std::array<int32_t, 4> m_d{};   // D1-D4
    int32_t m_lastDelta = 0;
    std::array<uint32_t, 11> m_dif{};
    uint32_t m_byteCount = 0;
    uint8_t m_lastByte = 0;
};
