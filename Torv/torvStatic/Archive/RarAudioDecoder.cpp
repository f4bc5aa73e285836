#include "torvStatic/Archive/RarAudioDecoder.h"

#include "torvStatic/Archive/RarCpuFeatures.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

constexpr int64_t kPairTableAfter = 256;  // turns of two channels ahead in a run

// Calls each(c) for c = 0 .. Channels - 1 as compile-time constants, so that arrays indexed
// by c can live in registers, and stops at the first false. Returns the calls that gave true.
// Always inlined: within the large audio runs the compiler would leave some calls out of
// line, and the arrays they reach in memory.
template <uint32_t Channels, class Function>
[[gnu::always_inline]] inline uint32_t ForEachChannel(Function&& each)
{
    return [&]<uint32_t... C>(std::integer_sequence<uint32_t, C...>) __attribute__((always_inline)) {
        uint32_t done = 0;
        static_cast<void>(((each(std::integral_constant<uint32_t, C>{}) && ++done) && ...));
        return done;
    }(std::make_integer_sequence<uint32_t, Channels>{});
}

}  // namespace

// What whole turns change, in locals (registers) while they run: copies, because the
// window stores could alias whatever the run's and the decoder's references point to.
// The turns go in blocks up to the first channel's next adaptation, each channel decoding
// through a stretch of its predictor: byte i of every channel is turn i.
template <uint32_t Channels>
struct RarAudioDecoder::Turns {
    const RarCodeTables& tables;
    RarBitBuffer bits;
    uint8_t* out;
    int32_t channelDelta;
    int64_t left;
    std::array<RarAudioChannel::State, Channels> state{};
    std::array<RarAudioChannel::Stretch, Channels> stretch{};
    uint32_t turn = 0;
};

void RarAudioDecoder::Reset()
{
    m_currentChannel = 0;
    m_channelDelta = 0;
    m_predictors.fill(RarAudioChannel{});
}

void RarAudioDecoder::TablesChanged(uint32_t channels)
{
    if (m_currentChannel >= channels)
        m_currentChannel = 0;
    m_pairsMade = false;
}

template <uint32_t Channels>
[[gnu::always_inline]] inline void RarAudioDecoder::DecodeRun(const RarCodeTables& tables, Run& run)
{
    const uint32_t start = run.position;
    uint32_t channel = m_currentChannel;
    int32_t channelDelta = m_channelDelta;

    // One byte on the current channel, its predictor in memory, with the run's checks.
    const auto decodeChecked = [&] {
        if (run.left <= 0 || run.bits.BitPosition() >= run.end)
            return false;
        run.bits.RefillFor(RarBitBuffer::kCodeBits);
        const uint32_t symbol = tables.Audio(channel).Decode(run.bits);
        if (symbol == 256) {
            run.newTables = true;
            return false;
        }
        RarAudioChannel::State state = m_predictors[channel].Saved();
        run.window[run.position++] = m_predictors[channel].Decode(state, static_cast<uint8_t>(symbol), channelDelta);
        m_predictors[channel].Keep(state);
        channel = channel + 1 < Channels ? channel + 1 : 0;
        --run.left;
        return true;
    };

    // Up to channel 0, then whole turns from channel 0 to the last, whose predictors'
    // changing values stay in locals (registers) meanwhile, then the rest.
    while (channel != 0 && decodeChecked()) {
    }
    if (channel == 0 && !run.newTables)
        DecodeTurns<Channels>(tables, run, channelDelta);
    while (!run.newTables && decodeChecked()) {
    }

    m_channelDelta = channelDelta;
    m_currentChannel = (m_currentChannel + (run.position - start)) % Channels;
}

template <uint32_t Channels>
[[gnu::always_inline]] inline void RarAudioDecoder::DecodeTurns(const RarCodeTables& tables, Run& run,
                                                                 int32_t& channelDelta)
{
    Turns<Channels> turns{tables, run.bits, run.window + run.position, channelDelta, run.left};
    ForEachChannel<Channels>([&](auto c) {
        turns.state[c] = m_predictors[c].Saved();
        return true;
    });
    // The turns start on a full buffer (see DecodeTurn).
    turns.bits.Refill();
    for (uint32_t block = BeginBlock(turns, run.end); block != 0; block = BeginBlock(turns, run.end)) {
        const uint8_t* const blockStart = turns.out;
        const bool whole = DecodeBlock(turns, block);
        FinishBlock(turns, blockStart);
        if (!whole) {
            run.newTables = true;
            break;
        }
    }
    ForEachChannel<Channels>([&](auto c) {
        m_predictors[c].Keep(turns.state[c]);
        return true;
    });
    run.bits = turns.bits;
    run.position = static_cast<uint32_t>(turns.out - run.window);
    channelDelta = turns.channelDelta;
    run.left = turns.left;
}

// The turns of the next block (0 when no whole turn surely fits), with each channel's
// stretch begun. Every symbol of these turns surely starts before the run's end: a code
// is at most kCodeBits long.
template <uint32_t Channels>
[[gnu::always_inline]] inline uint32_t RarAudioDecoder::BeginBlock(Turns<Channels>& turns, size_t end)
{
    const size_t at = turns.bits.BitPosition();
    const size_t sure = at < end ? (end - at - 1) / RarBitBuffer::kCodeBits + 1 : 0;
    const int64_t whole = std::min(turns.left, static_cast<int64_t>(sure)) / Channels;
    if (whole == 0)
        return 0;
    if (Channels == 2 && !m_pairsMade && whole >= kPairTableAfter) {
        // Worth making only for a long run: the tables may change after a few codes.
        m_pairs.Build(turns.tables.Audio(0), turns.tables.Audio(1));
        m_pairsMade = true;
    }
    auto block = static_cast<uint32_t>(std::min<int64_t>(whole, RarAudioChannel::kAdaptEvery));
    ForEachChannel<Channels>([&](auto c) {
        turns.stretch[c] = m_predictors[c].Begin(turns.state[c]);
        block = std::min(block, turns.stretch[c].Length());
        return true;
    });
    return block;
}

// Up to block turns (at least one); false when one was cut short by new tables. After a
// whole turn the channel delta is the last channel's last delta: said again at the top of
// each turn after the first, so that one register holds both.
template <uint32_t Channels>
[[gnu::always_inline]] inline bool RarAudioDecoder::DecodeBlock(Turns<Channels>& turns, uint32_t block) const
{
    const auto decodeTurns = [&](auto pairs) __attribute__((always_inline)) {
        for (turns.turn = 0; turns.turn < block; ++turns.turn)
            if (!DecodeTurn(turns, pairs))
                return false;
        return true;
    };
    return Channels == 2 && m_pairsMade ? decodeTurns(std::true_type{}) : decodeTurns(std::false_type{});
}

// A turn of two channels (Pairs: only they use it) whose codes the pair table holds in
// one entry, else one at a time. A turn's codes all fit what one refill holds, but for
// four channels. The refill is unconditional: whether one is due depends on the code
// lengths, a branch mispredicted every few turns. A pair is looked up before it, from the
// bits held (a turn leaves at least 26 of the 56 a refill leaves, and the pair table takes
// 11), so that the lookup need not wait for the refill's load.
template <uint32_t Channels, class Pairs>
[[gnu::always_inline]] inline bool RarAudioDecoder::DecodeTurn(Turns<Channels>& turns, Pairs) const
{
    if constexpr (Channels == 2 && Pairs::value) {
        const uint32_t pair = m_pairs.Lookup(turns.bits.Peek(RarAudioPairTable::kBits));
        turns.bits.Refill();
        if (pair != 0) {
            turns.bits.Take(RarAudioPairTable::Length(pair));
            const auto first = static_cast<uint8_t>(RarAudioPairTable::First(pair));
            const auto second = static_cast<uint8_t>(RarAudioPairTable::Second(pair));
            turns.out[0] = turns.stretch[0].Decode(turns.state[0], turns.turn, first, turns.channelDelta);
            turns.out[1] = turns.stretch[1].Decode(turns.state[1], turns.turn, second, turns.channelDelta);
            turns.out += 2;
            return true;
        }
    } else if constexpr (Channels * RarBitBuffer::kCodeBits <= RarBitBuffer::kHeldAfterRefill) {
        turns.bits.Refill();
    }
    const auto decodeByte = [&](auto c) __attribute__((always_inline)) { return DecodeByte(turns, c); };
    return ForEachChannel<Channels>(decodeByte) == Channels;
}

// One byte on channel c; false at the symbol that sends new tables.
template <uint32_t Channels, class Channel>
[[gnu::always_inline]] inline bool RarAudioDecoder::DecodeByte(Turns<Channels>& turns, Channel c) const
{
    if constexpr (Channels * RarBitBuffer::kCodeBits > RarBitBuffer::kHeldAfterRefill)
        turns.bits.RefillFor(RarBitBuffer::kCodeBits);
    const uint32_t symbol = turns.tables.Audio(c).Decode(turns.bits);
    if (symbol == 256)
        return false;
    *turns.out++ = turns.stretch[c].Decode(turns.state[c], turns.turn, static_cast<uint8_t>(symbol), turns.channelDelta);
    return true;
}

// Whole turns, and in a turn cut short by new tables the channels before the cut.
template <uint32_t Channels>
[[gnu::always_inline]] inline void RarAudioDecoder::FinishBlock(Turns<Channels>& turns, const uint8_t* blockStart)
{
    const auto cut = static_cast<uint32_t>(turns.out - blockStart) % Channels;
    ForEachChannel<Channels>([&](auto c) {
        m_predictors[c].Finish(turns.state[c], turns.turn + (c < cut ? 1 : 0));
        return true;
    });
    turns.left -= turns.out - blockStart;
}

[[gnu::always_inline]] inline void RarAudioDecoder::DecodeStep(const RarCodeTables& tables, Run& run)
{
    // The channel count is 1-4 by the table header's two bits.
    if (tables.Channels() == 1)
        return DecodeRun<1>(tables, run);
    if (tables.Channels() == 2)
        return DecodeRun<2>(tables, run);
    if (tables.Channels() == 3)
        return DecodeRun<3>(tables, run);
    return DecodeRun<4>(tables, run);
}

void RarAudioDecoder::Decode(const RarCodeTables& tables, Run& run)
{
#ifdef RAR_UNPACK_BMI2
    if (RarHasBmi2())
        return DecodeBmi2(tables, run);
#endif
    DecodeStep(tables, run);
}

#ifdef RAR_UNPACK_BMI2
__attribute__((target("bmi2"))) void RarAudioDecoder::DecodeBmi2(const RarCodeTables& tables, Run& run)
{
    DecodeStep(tables, run);
}
#endif
