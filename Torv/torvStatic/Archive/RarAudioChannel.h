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
    static uint32_t Magnitude(int32_t value) { return static_cast<uint32_t>(value < 0 ? -value : value); }
    void Adapt();

    std::array<int32_t, 5> m_k{};   // K1-K5
    std::array<int32_t, 4> m_d{};   // D1-D4
    int32_t m_lastDelta = 0;
    std::array<uint32_t, 11> m_dif{};
    uint32_t m_byteCount = 0;
    uint8_t m_lastByte = 0;
};

// Inline: it runs once for every byte of an audio stream.
inline uint8_t RarAudioChannel::Decode(uint8_t residual, int32_t& channelDelta)
{
    ++m_byteCount;
    m_d[3] = m_d[2];
    m_d[2] = m_d[1];
    m_d[1] = m_lastDelta - m_d[0];
    m_d[0] = m_lastDelta;

    const int32_t sum = 8 * m_lastByte + m_k[0] * m_d[0] + m_k[1] * m_d[1] + m_k[2] * m_d[2] + m_k[3] * m_d[3]
        + m_k[4] * channelDelta;
    const uint32_t predicted = static_cast<uint32_t>(sum >> 3) & 0xFF;
    const auto output = static_cast<uint8_t>((predicted - residual) & 0xFF);

    const int32_t i = static_cast<int8_t>(residual) * 8;
    m_dif[0] += Magnitude(i);
    m_dif[1] += Magnitude(i - m_d[0]);
    m_dif[2] += Magnitude(i + m_d[0]);
    m_dif[3] += Magnitude(i - m_d[1]);
    m_dif[4] += Magnitude(i + m_d[1]);
    m_dif[5] += Magnitude(i - m_d[2]);
    m_dif[6] += Magnitude(i + m_d[2]);
    m_dif[7] += Magnitude(i - m_d[3]);
    m_dif[8] += Magnitude(i + m_d[3]);
    m_dif[9] += Magnitude(i - channelDelta);
    m_dif[10] += Magnitude(i + channelDelta);

    const int32_t delta = static_cast<int8_t>(static_cast<uint8_t>(output - m_lastByte));
    channelDelta = delta;
    m_lastDelta = delta;
    m_lastByte = output;

    if ((m_byteCount & 31) == 0)
        Adapt();
    return output;
}
