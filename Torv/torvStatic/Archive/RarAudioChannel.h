#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The adaptive predictor of one audio channel of the compressed method's audio mode.
// The channel delta is shared by all channels of a stream; the caller owns it.
class RarAudioChannel final {
public:
    // Turns one decoded residual into the output byte and adapts the predictor.
    uint8_t Decode(uint8_t residual, int32_t& channelDelta);

private:
    static constexpr uint32_t kAdaptEvery = 32;
    void Adapt();

    static constexpr size_t kKeptD1 = 3;  // D1s of earlier bytes that D2-D4 are made from

    std::array<int32_t, 5> m_k{};   // K1-K5
    std::array<int32_t, 3> m_d{};   // D1-D3; a byte's D4 is the D3 of the byte before
    int32_t m_lastDelta = 0;
    uint32_t m_byteCount = 0;
    uint8_t m_lastByte = 0;
    // The predictor picks the term with the least summed error over each 32 bytes. The
    // eleven sums are only ever compared at that moment, so instead of adding eleven
    // magnitudes per byte the terms are kept and summed once, in loops that vectorise.
    // D2-D4 follow from the D1s (D2 is D1 less the D1 before), so only D1 is kept, with
    // the last three of the 32 before. All fit 16 bits: a residual times 8 is within
    // +-1024, a delta within +-255.
    struct Terms {
        std::array<int16_t, kAdaptEvery> residual;
        std::array<int16_t, kAdaptEvery> channelDelta;
        std::array<int16_t, kKeptD1 + kAdaptEvery> d1;
    };
    Terms m_terms{};
};

// Inline: it runs once for every byte of an audio stream.
inline uint8_t RarAudioChannel::Decode(uint8_t residual, int32_t& channelDelta)
{
    const uint32_t slot = m_byteCount % kAdaptEvery;
    ++m_byteCount;
    const int32_t d4 = m_d[2];
    m_d[2] = m_d[1];
    m_d[1] = m_lastDelta - m_d[0];
    m_d[0] = m_lastDelta;

    const int32_t sum = 8 * m_lastByte + m_k[0] * m_d[0] + m_k[1] * m_d[1] + m_k[2] * m_d[2] + m_k[3] * d4
        + m_k[4] * channelDelta;
    const uint32_t predicted = static_cast<uint32_t>(sum >> 3) & 0xFF;
    const auto output = static_cast<uint8_t>((predicted - residual) & 0xFF);

    m_terms.residual[slot] = static_cast<int16_t>(static_cast<int8_t>(residual) * 8);
    m_terms.d1[kKeptD1 + slot] = static_cast<int16_t>(m_d[0]);
    m_terms.channelDelta[slot] = static_cast<int16_t>(channelDelta);

    const int32_t delta = static_cast<int8_t>(static_cast<uint8_t>(output - m_lastByte));
    channelDelta = delta;
    m_lastDelta = delta;
    m_lastByte = output;

    if (slot == kAdaptEvery - 1)
        Adapt();
    return output;
}
