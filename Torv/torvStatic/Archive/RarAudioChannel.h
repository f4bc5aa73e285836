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

    class Stretch;
    // The bytes from state's up to the channel's next adaptation, decoded with the
    // predictor's coefficients fixed. Finish counts the bytes a stretch decoded (at most its
    // length) into state and adapts when they reach the adaptation.
    Stretch Begin(const State& state);
    void Finish(State& state, uint32_t bytes);

    static constexpr uint32_t kAdaptEvery = 32;  // bytes between two adaptations

private:
    static constexpr size_t kKeptD1 = 3;  // D1s of earlier bytes that D2-D4 are made from

    void Adapt();
    // The term whose error sum over the 32 bytes is least (0: none, then K1 down, K1 up,
    // ... K5 up), the first of equals.
    size_t BestTerm();

    State m_state;
    std::array<int32_t, 5> m_k{};  // K1-K5
    // The predictor picks the term with the least summed error over each 32 bytes. The
    // eleven sums are only ever compared at that moment, so instead of adding eleven
    // magnitudes per byte the terms are kept and summed once, in loops that vectorise.
    // D2-D4 follow from the D1s (D2 is D1 less the D1 before), so only D1 is kept, with
    // the last three of the 32 before: they are also where a byte's D1-D4 come from. All
    // fit 16 bits: a residual times 8 is within +-1024, a delta within +-255. One array,
    // so that a byte's three terms are found from one pointer at fixed distances.
    struct Terms {
        static constexpr size_t kResidual = 0;
        static constexpr size_t kChannelDelta = kAdaptEvery;
        static constexpr size_t kD1 = 2 * kAdaptEvery;  // the kept D1s, then the 32 bytes'
        std::array<int16_t, kD1 + kKeptD1 + kAdaptEvery> values;

        int16_t* Residual() { return values.data() + kResidual; }
        int16_t* ChannelDelta() { return values.data() + kChannelDelta; }
        int16_t* D1() { return values.data() + kD1; }  // kKeptD1 + kAdaptEvery of them
    };
    Terms m_terms{};
};

// A stretch's coefficients are combined so that a byte costs four products of D1s: with
// D2-D4 written as differences of D1s, K1 x D1 + K2 x D2 + K3 x D3 + K4 x D4 is
// (K1 + K2) x D1 + (K3 - K2) x D1' + (K4 - K3) x D1'' - K4 x D1''' (the primes: one, two
// and three bytes back). Decoding loops keep one per channel; a byte's slot is its index
// in the stretch, so that the loop needs no count and no adaptation check per byte.
class RarAudioChannel::Stretch final {
public:
    Stretch() = default;
    Stretch(Terms& terms, const std::array<int32_t, 5>& k, uint32_t slot)
        : m_at(terms.values.data() + slot), m_length(kAdaptEvery - slot),
          m_c{k[0] + k[1], k[2] - k[1], k[3] - k[2], -k[3]}, m_k5(k[4])
    {
    }

    // Bytes before the channel's next adaptation: the most a stretch may decode.
    uint32_t Length() const { return m_length; }

    // Byte i (below Length) of the stretch, as RarAudioChannel::Decode gives it. Always
    // inlined: the decoding loops' state stays in registers only when it is.
    [[gnu::always_inline]] uint8_t Decode(State& state, uint32_t i, uint8_t residual, int32_t& channelDelta) const
    {
        int16_t* const at = m_at + i;
        int16_t* const d1 = at + Terms::kD1 + kKeptD1;
        d1[0] = static_cast<int16_t>(state.lastDelta);
        const int32_t terms = m_c[0] * state.lastDelta + m_c[1] * d1[-1] + m_c[2] * d1[-2] + m_c[3] * d1[-3];
        const int32_t residual8 = static_cast<int8_t>(residual) * 8;
        const auto delta = static_cast<int8_t>((terms - residual8 + m_k5 * channelDelta) >> 3);
        const auto output = static_cast<uint8_t>(state.lastByte + delta);
        at[Terms::kResidual] = static_cast<int16_t>(residual8);
        at[Terms::kChannelDelta] = static_cast<int16_t>(channelDelta);
        channelDelta = delta;
        state.lastDelta = delta;
        state.lastByte = output;
        return output;
    }

private:
    int16_t* m_at = nullptr;  // the terms' values at the stretch's first slot
    uint32_t m_length = 0;
    std::array<int32_t, 4> m_c{};
    int32_t m_k5 = 0;
};

inline RarAudioChannel::Stretch RarAudioChannel::Begin(const State& state)
{
    return Stretch(m_terms, m_k, state.byteCount % kAdaptEvery);
}

inline void RarAudioChannel::Finish(State& state, uint32_t bytes)
{
    state.byteCount += bytes;
    if (bytes != 0 && state.byteCount % kAdaptEvery == 0)
        Adapt();
}

// Inline: it runs once for every byte of an audio stream.
inline uint8_t RarAudioChannel::Decode(State& state, uint8_t residual, int32_t& channelDelta)
{
    const uint32_t slot = state.byteCount % kAdaptEvery;
    ++state.byteCount;
    // D1 is the last delta, D2 the last delta less the D1 before, D3 and D4 the D2s one
    // and two bytes back.
    int16_t* const d1 = m_terms.D1() + kKeptD1 + slot;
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

    m_terms.Residual()[slot] = static_cast<int16_t>(residual8);
    m_terms.ChannelDelta()[slot] = static_cast<int16_t>(channelDelta);

    channelDelta = delta;
    state.lastDelta = delta;
    state.lastByte = output;

    if (slot == kAdaptEvery - 1)
        Adapt();
    return output;
}
