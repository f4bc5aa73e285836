#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The adaptive predictor of one audio channel of the compressed method's audio mode.
// The channel delta is shared by all channels of a stream; the caller owns it.
// A decoding loop takes the values every byte changes out (Saved), keeps them in
// registers while it decodes a run of bytes and puts them back (Keep) when the run ends;
// kept in memory, each would wait on its own store from the byte before.
class RarAudioChannel final {
public:
    struct State {
        int32_t lastDelta = 0;
        uint32_t byteCount = 0;
        uint8_t lastByte = 0;
    };

    const State& Saved() const { return m_state; }
    void Keep(const State& state) { m_state = state; }

    // Turns one decoded residual into the output byte and adapts the predictor; state is
    // this channel's, taken out by Saved.
    uint8_t Decode(State& state, uint8_t residual, int32_t& channelDelta);

private:
    static constexpr uint32_t kAdaptEvery = 32;
    static constexpr size_t kKeptD1 = 3;  // D1s of earlier bytes that D2-D4 are made from

    void Adapt();

    State m_state;
    std::array<int32_t, 5> m_k{};  // K1-K5
    // The predictor picks the term with the least summed error over each 32 bytes. The
    // eleven sums are only ever compared at that moment, so instead of adding eleven
    // magnitudes per byte the terms are kept and summed once, in loops that vectorise.
    // D2-D4 follow from the D1s (D2 is D1 less the D1 before), so only D1 is kept, with
    // the last three of the 32 before: they are also where a byte's D1-D4 come from. All
    // fit 16 bits: a residual times 8 is within +-1024, a delta within +-255.
    struct Terms {
        std::array<int16_t, kAdaptEvery> residual;
        std::array<int16_t, kAdaptEvery> channelDelta;
        std::array<int16_t, kKeptD1 + kAdaptEvery> d1;
    };
    Terms m_terms{};
};

// Inline: it runs once for every byte of an audio stream.
inline uint8_t RarAudioChannel::Decode(State& state, uint8_t residual, int32_t& channelDelta)
{
    const uint32_t slot = state.byteCount % kAdaptEvery;
    ++state.byteCount;
    // D1 is the last delta, D2 the last delta less the D1 before, D3 and D4 the D2s one
    // and two bytes back.
    int16_t* const d1 = m_terms.d1.data() + kKeptD1 + slot;
    d1[0] = static_cast<int16_t>(state.lastDelta);
    const int32_t before1 = d1[-1], before2 = d1[-2], before3 = d1[-3];
    const int32_t terms = m_k[0] * state.lastDelta + m_k[1] * (state.lastDelta - before1)
        + m_k[2] * (before1 - before2) + m_k[3] * (before2 - before3);

    // The output byte is ((8 x last byte + terms + K5 x channel delta) >> 3) - residual, so
    // the byte's delta is ((terms - 8 x residual + K5 x channel delta) >> 3) as a signed byte
    // (the residual taken signed or not alike): the next byte waits only on a multiply, an
    // add and a shift.
    const int32_t residual8 = static_cast<int8_t>(residual) * 8;
    const auto delta = static_cast<int8_t>((terms - residual8 + m_k[4] * channelDelta) >> 3);
    const auto output = static_cast<uint8_t>(state.lastByte + delta);

    m_terms.residual[slot] = static_cast<int16_t>(residual8);
    m_terms.channelDelta[slot] = static_cast<int16_t>(channelDelta);

    channelDelta = delta;
    state.lastDelta = delta;
    state.lastByte = output;

    if (slot == kAdaptEvery - 1)
        Adapt();
    return output;
}
