#include "torvStatic/Archive/Rar20Unpacker.h"

#include "torvStatic/Archive/RarBitBuffer.h"
#include "torvStatic/Archive/RarBitInput.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

constexpr uint8_t kLengthBase[28] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10,  12,  14,  16,  20,
                                     24, 28, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224};
constexpr uint8_t kLengthBits[28] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                                     2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

struct DistanceTables {
    uint32_t base[48];
    uint8_t bits[48];
};

// Each base is the one before plus two to the power of the one before's extra bits.
constexpr DistanceTables MakeDistanceTables()
{
    DistanceTables t{};
    for (int i = 0; i < 48; ++i)
        t.bits[i] = static_cast<uint8_t>(i < 4 ? 0 : std::min((i - 2) / 2, 16));
    for (int i = 1; i < 48; ++i)
        t.base[i] = t.base[i - 1] + (1u << t.bits[i - 1]);
    return t;
}
constexpr DistanceTables kDistance = MakeDistanceTables();
static_assert(kDistance.base[36] == 262144 && kDistance.base[47] == 983040 && kDistance.bits[47] == 16);

constexpr uint8_t kShortDistanceBase[8] = {0, 4, 8, 16, 32, 64, 128, 192};
constexpr uint8_t kShortDistanceBits[8] = {2, 2, 3, 4, 5, 6, 6, 6};

constexpr uint32_t kFlushMargin = 270;
constexpr uint32_t kLongestMatch = 260;
// A main symbol's code and what follows it: a length's 5 extra bits, a distance code and
// its 16 extra bits.
constexpr size_t kLongestSymbolBits = RarBitBuffer::kCodeBits + 5 + RarBitBuffer::kCodeBits + 16;
// Positions in an output stay far from wrapping: outputs larger than this go through the window.
constexpr uint64_t kLargestDirectOutput = uint64_t{1} << 31;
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

template <size_t N>
void CopyChunk(uint8_t* target, const uint8_t* source)
{
    uint8_t chunk[N];
    std::memcpy(chunk, source, N);
    std::memcpy(target, chunk, N);
}

// Copies length bytes in chunks of up to eight, the last chunk ending exactly at the end
// (overlapping the one before) rather than a loop of single bytes for the rest.
void CopyInChunks(uint8_t* target, const uint8_t* source, uint32_t length)
{
    if (length >= 8) {
        for (uint32_t i = 0; i + 8 < length; i += 8)
            CopyChunk<8>(target + i, source + i);
        CopyChunk<8>(target + length - 8, source + length - 8);
    } else if (length >= 4) {
        CopyChunk<4>(target, source);
        CopyChunk<4>(target + length - 4, source + length - 4);
    } else if (length >= 2) {
        CopyChunk<2>(target, source);
        CopyChunk<2>(target + length - 2, source + length - 2);
    } else if (length == 1) {
        *target = *source;
    }
}

// The runs' loops are built twice: for the processor the program was built for and, where
// x86-64 processors have BMI2, with its shifts (a shift by a register's count in one
// instruction, not two or three: text 10%, the model-like data 5% faster). Each run is
// inlined whole into the step that picks the build, so that all it calls is built alike.
#if defined(__x86_64__) && defined(__GNUC__)
#define UNPACK_BMI2
bool HasBmi2()
{
    static const bool has = __builtin_cpu_supports("bmi2");
    return has;
}
#endif

}  // namespace

void Rar20Unpacker::ResetStream()
{
    m_currentChannel = 0;
    m_channelDelta = 0;
    m_audio.fill(RarAudioChannel{});
    m_oldDistance.fill(0);
    m_oldDistancePos = 0;
    m_lastDistance = 0;
    m_lastLength = 0;
    m_previousLengths.fill(0);
    m_windowPos = 0;
    m_writePos = 0;
}

Rar20Unpacker::Result Rar20Unpacker::Unpack(RarBitInput& input, bool continuesSolid, uint64_t unpackedSize,
                                            RarOutput* output)
{
    m_output = output;
    m_overrun = false;
    // An entry that starts a stream and fills its output exactly decodes straight into it:
    // what a match reads from before the output's start is what a fresh window holds there,
    // zeros. The window then no longer holds the stream: an entry that claimed to carry on
    // after it would start on a clear one.
    m_toOutput = !continuesSolid && output && output->size == 0 && output->capacity == unpackedSize
        && unpackedSize < kLargestDirectOutput;
    if (m_toOutput) {
        m_window = output->data;
        m_outputEnd = static_cast<uint32_t>(unpackedSize);
        m_streamStarted = false;
    } else {
        m_window = m_history.Data();
        if (!continuesSolid || !m_streamStarted) {
            // Every stream starts on a clear window, one that claims to carry on a stream this
            // unpacker never saw included: the window may have served another reader before.
            m_history.Clear();
            m_streamStarted = true;
        }
    }
    if (!continuesSolid) {
        ResetStream();
        if (!ReadTables(input))
            return Result::Corrupt;
    }

    bool corrupt = false;
    int64_t remaining = static_cast<int64_t>(unpackedSize);
    while (remaining > 0) {
        input.RefillPast(RarBitInput::kMainRefill);
        if (input.Overrun()) {
            corrupt = true;
            break;
        }
        const uint32_t ahead = (m_writePos - m_windowPos) & kWindowMask;
        if (!m_toOutput && ahead != 0 && ahead < kFlushMargin && !Flush())
            return Result::BufferOverrun;
        const bool ok = m_audioBlock ? DecodeAudioSymbol(input, remaining) : DecodeMainSymbol(input, remaining);
        if (!ok) {
            corrupt = true;
            break;
        }
    }

    if (!corrupt)
        DecodeTrailingSymbol(input, corrupt);
    const bool flushed = Flush();
    if (m_toOutput) {
        m_windowPos = 0;
        m_writePos = 0;
    }
    if (!flushed)
        return Result::BufferOverrun;
    return corrupt ? Result::Corrupt : Result::Complete;
}

void Rar20Unpacker::DecodeTrailingSymbol(RarBitInput& input, bool& corrupt)
{
    // The tables after an entry's last symbol are the ones a following solid entry uses.
    if (input.ValidBytesLeft() < 5)
        return;
    if (m_audioBlock) {
        if (m_audioTables[m_currentChannel].Decode(input) == 256)
            corrupt = !ReadTables(input);
    } else if (m_main.Decode(input) == 269) {
        corrupt = !ReadTables(input);
    }
}

template <uint32_t Channels>
[[gnu::always_inline]] inline bool Rar20Unpacker::DecodeAudioRun(RarBitInput& input, int64_t& remaining)
{
    // Audio costs a symbol per byte, so bytes are taken in a run for as long as none of
    // the main loop's checks (input refill, flush, window end, end of entry) can fire.
    const uint32_t ahead = (m_writePos - m_windowPos) & kWindowMask;
    const uint32_t beforeFlush = ahead == 0 ? kWindowSize - kFlushMargin : ahead - kFlushMargin + 1;
    const int64_t room = m_toOutput ? int64_t{m_outputEnd} - m_windowPos
                                    : std::min<int64_t>(kWindowSize - m_windowPos, beforeFlush);
    AudioRun run{RarBitBuffer(input.Cursor()), input.RunEnd(RarBitInput::kMainRefill), m_windowPos, m_channelDelta,
                 std::min(remaining, room)};
    uint32_t channel = m_currentChannel;

    // One byte on the current channel, its predictor in memory, with the run's checks.
    const auto decodeChecked = [&] {
        if (run.left <= 0 || run.bits.BitPosition() >= run.end)
            return false;
        run.bits.RefillFor(RarBitBuffer::kCodeBits);
        const uint32_t symbol = m_audioTables[channel].Decode(run.bits);
        if (symbol == 256) {
            run.newTables = true;
            return false;
        }
        RarAudioChannel::State state = m_audio[channel].Saved();
        m_window[run.position++] = m_audio[channel].Decode(state, static_cast<uint8_t>(symbol), run.channelDelta);
        m_audio[channel].Keep(state);
        channel = channel + 1 < Channels ? channel + 1 : 0;
        --run.left;
        return true;
    };

    // Up to channel 0, then whole turns from channel 0 to the last, whose predictors'
    // changing values stay in locals (registers) meanwhile, then the rest.
    while (channel != 0 && decodeChecked()) {
    }
    if (channel == 0 && !run.newTables)
        DecodeAudioTurns<Channels>(run);
    while (!run.newTables && decodeChecked()) {
    }

    input.Cursor() = run.bits.Cursor();
    m_channelDelta = run.channelDelta;
    const uint32_t count = run.position - m_windowPos;
    m_currentChannel = (m_currentChannel + count) % Channels;
    if (!m_toOutput)
        m_history.CountWritten(count);
    remaining -= count;
    m_windowPos = m_toOutput ? run.position : run.position & kWindowMask;
    return !run.newTables || ReadTables(input);
}

template <uint32_t Channels>
[[gnu::always_inline]] inline void Rar20Unpacker::DecodeAudioTurns(AudioRun& run)
{
    // Copies: the window stores could alias whatever the caller's references point to.
    RarBitBuffer bits = run.bits;
    uint8_t* out = m_window + run.position;
    int32_t channelDelta = run.channelDelta;
    int64_t left = run.left;
    std::array<RarAudioChannel::State, Channels> state{};
    ForEachChannel<Channels>([&](auto c) {
        state[c] = m_audio[c].Saved();
        return true;
    });
    // The turns go in blocks up to the first channel's next adaptation, each channel
    // decoding through a stretch of its predictor: byte i of every channel is turn i. The
    // steps are always inlined, so that the values they share stay in registers.
    std::array<RarAudioChannel::Stretch, Channels> stretch;
    uint32_t turn = 0;
    // One byte on channel c; false at the symbol that sends new tables.
    const auto decode = [&](auto c) __attribute__((always_inline)) {
        if constexpr (Channels * RarBitBuffer::kCodeBits > RarBitBuffer::kHeldAfterRefill)
            bits.RefillFor(RarBitBuffer::kCodeBits);
        const uint32_t symbol = m_audioTables[c].Decode(bits);
        if (symbol == 256)
            return false;
        *out++ = stretch[c].Decode(state[c], turn, static_cast<uint8_t>(symbol), channelDelta);
        return true;
    };
    // A turn of two channels (Pairs: only they use it) whose codes the pair table holds
    // in one entry, else one at a time. A turn's codes all fit what one refill holds, but
    // for four channels. The refill is unconditional: whether one is due depends on the
    // code lengths, a branch mispredicted every few turns. A pair is looked up before it,
    // from the bits held (a turn leaves at least 26 of the 56 a refill leaves, and the
    // pair table takes 11), so that the lookup need not wait for the refill's load.
    const auto decodeTurn = [&](auto pairs) __attribute__((always_inline)) {
        if constexpr (Channels == 2 && decltype(pairs)::value) {
            const uint32_t pair = m_audioPairs.Lookup(bits.Peek(RarAudioPairTable::kBits));
            bits.Refill();
            if (pair != 0) {
                bits.Take(RarAudioPairTable::Length(pair));
                const auto first = static_cast<uint8_t>(RarAudioPairTable::First(pair));
                const auto second = static_cast<uint8_t>(RarAudioPairTable::Second(pair));
                out[0] = stretch[0].Decode(state[0], turn, first, channelDelta);
                out[1] = stretch[1].Decode(state[1], turn, second, channelDelta);
                out += 2;
                return true;
            }
        } else if constexpr (Channels * RarBitBuffer::kCodeBits <= RarBitBuffer::kHeldAfterRefill) {
            bits.Refill();
        }
        return ForEachChannel<Channels>(decode) == Channels;
    };
    // Up to block turns (at least one); false when one was cut short by new tables. After a
    // whole turn the channel delta is the last channel's last delta: said again at the top of
    // each turn after the first, so that one register holds both.
    const auto decodeTurns = [&](auto pairs, uint32_t block) __attribute__((always_inline)) {
        for (turn = 0; turn < block; ++turn)
            if (!decodeTurn(pairs))
                return false;
        return true;
    };
    // Every symbol of these turns surely starts before the run's end: a code is at most
    // kCodeBits long. The turns start on a full buffer (see decodeTurn).
    bits.Refill();
    for (;;) {
        const size_t at = bits.BitPosition();
        const size_t sure = at < run.end ? (run.end - at - 1) / RarBitBuffer::kCodeBits + 1 : 0;
        const int64_t turns = std::min(left, static_cast<int64_t>(sure)) / Channels;
        if (turns == 0)
            break;
        if (Channels == 2 && !m_audioPairsMade && turns >= kPairTableAfter) {
            // Worth making only for a long run: the tables may change after a few codes.
            m_audioPairs.Build(m_audioTables[0], m_audioTables[1]);
            m_audioPairsMade = true;
        }
        auto block = static_cast<uint32_t>(std::min<int64_t>(turns, RarAudioChannel::kAdaptEvery));
        ForEachChannel<Channels>([&](auto c) {
            stretch[c] = m_audio[c].Begin(state[c]);
            block = std::min(block, stretch[c].Length());
            return true;
        });
        const uint8_t* const start = out;
        const bool whole = Channels == 2 && m_audioPairsMade ? decodeTurns(std::true_type{}, block)
                                                             : decodeTurns(std::false_type{}, block);
        // Whole turns, and in a turn cut short by new tables the channels before the cut.
        const auto cut = static_cast<uint32_t>(out - start) % Channels;
        ForEachChannel<Channels>([&](auto c) {
            m_audio[c].Finish(state[c], turn + (c < cut ? 1 : 0));
            return true;
        });
        left -= out - start;
        if (!whole) {
            run.newTables = true;
            break;
        }
    }
    ForEachChannel<Channels>([&](auto c) {
        m_audio[c].Keep(state[c]);
        return true;
    });
    run.bits = bits;
    run.position = static_cast<uint32_t>(out - m_window);
    run.channelDelta = channelDelta;
    run.left = left;
}

[[gnu::always_inline]] inline bool Rar20Unpacker::DecodeAudioStep(RarBitInput& input, int64_t& remaining)
{
    // The channel count is 1-4 by the table header's two bits.
    if (m_channels == 1)
        return DecodeAudioRun<1>(input, remaining);
    if (m_channels == 2)
        return DecodeAudioRun<2>(input, remaining);
    if (m_channels == 3)
        return DecodeAudioRun<3>(input, remaining);
    return DecodeAudioRun<4>(input, remaining);
}

bool Rar20Unpacker::DecodeAudioSymbol(RarBitInput& input, int64_t& remaining)
{
#ifdef UNPACK_BMI2
    if (HasBmi2())
        return DecodeAudioSymbolBmi2(input, remaining);
#endif
    return DecodeAudioStep(input, remaining);
}

#ifdef UNPACK_BMI2
__attribute__((target("bmi2"))) bool Rar20Unpacker::DecodeAudioSymbolBmi2(RarBitInput& input, int64_t& remaining)
{
    return DecodeAudioStep(input, remaining);
}
#endif

uint32_t Rar20Unpacker::LastRunStart() const
{
    // In an output, every symbol from here on fits.
    if (m_toOutput)
        return m_outputEnd >= kLongestMatch ? m_outputEnd - kLongestMatch : 0;
    // The main loop flushes once the write position is less than the flush margin ahead,
    // and masks the window position once it reaches the window's end. A run goes on from
    // positions where neither can happen before its next symbol. (A match that crosses
    // the window's end leaves the position past it, which ends the run.)
    const uint32_t ahead = (m_writePos - m_windowPos) & kWindowMask;
    const uint32_t beforeFlush = ahead == 0 ? kWindowSize - kFlushMargin
                                            : (ahead >= kFlushMargin ? ahead - kFlushMargin : 0);
    return std::min(m_windowPos + beforeFlush, kWindowSize - 1);
}

inline uint32_t Rar20Unpacker::CopyMatchToOutput(uint32_t target, Match match)
{
    // Most copies come from at least a chunk back and end well before the output's end:
    // whole chunks of 16, the last one writing on past the match. Those bytes are garbage
    // only until the symbols after the match write them, and nothing reads a byte before
    // it is written: a copy reads only behind its own target.
    // The first two chunks go whatever the length: most matches are shorter than that, and
    // a loop whose count varies from match to match mispredicts its end.
    const uint32_t chunks = std::max<uint32_t>((match.length + 15) / 16, 2);
    if (match.distance >= 16 && target >= match.distance && chunks * 16 <= m_outputEnd - target) {
        uint8_t* const to = m_window + target;
        const uint8_t* const from = to - match.distance;
        CopyChunk<16>(to, from);
        CopyChunk<16>(to + 16, from + 16);
        for (uint32_t i = 2; i < chunks; ++i)
            CopyChunk<16>(to + i * 16, from + i * 16);
        return target + match.length;
    }
    return CopyMatchToOutputNear(target, match);
}

template <bool ToOutput>
[[gnu::always_inline]] inline bool Rar20Unpacker::DecodeMainRun(RarBitInput& input, int64_t& remaining)
{
    // One symbol, then more for as long as none of the main loop's checks (input refill,
    // flush, window end, end of entry) can fire: literals and matches come in long runs.
    // Locals, not members: the window stores could alias the members and force reloads.
    const uint32_t lastStart = LastRunStart();
    const size_t bitsEnd = input.RunEnd(RarBitInput::kMainRefill);
    RarBitBuffer bits(input.Cursor());
    uint8_t* const window = m_window;
    const uint32_t start = m_windowPos;
    uint32_t position = start;  // unmasked: a match may end past the window's end
    int64_t left = remaining;
    bool newTables = false;
    bool more = true;
    while (more && !newTables) {
        // The symbols that surely pass the checks before each: none takes more than
        // kLongestSymbolBits or writes more than kLongestMatch bytes. So the checks are made
        // once a batch rather than before every symbol (the first of the run is given).
        const size_t bitsBefore = bitsEnd - std::min(bits.BitPosition(), bitsEnd);
        const int64_t bytesBefore = std::min<int64_t>(int64_t{lastStart} + 1 - position, left);
        const int64_t sure = std::min<int64_t>(static_cast<int64_t>(bitsBefore / kLongestSymbolBits),
                                               bytesBefore / kLongestMatch);
        // Every symbol leaves at least 25 bits held (see DecodeMatch; a literal's code takes
        // at most 15 of the 56 its refill leaves), so each code is found before the refill
        // that follows it, and a refill every symbol costs no branch that the code lengths
        // would make mispredict.
        for (int64_t n = std::max<int64_t>(sure, 1); n > 0; --n) {
            const uint32_t symbol = m_main.DecodeAndRefill(bits);
            if (symbol < 256) {
                window[position++] = static_cast<uint8_t>(symbol);
                --left;
            } else if (symbol == 269) {
                newTables = true;
                break;
            } else {
                const Match match = DecodeMatch(symbol, bits);
                position = ToOutput ? CopyMatchToOutput(position, match) : CopyMatch(position, match);
                left -= match.length;
            }
        }
        more = left > 0 && position <= lastStart && bits.BitPosition() < bitsEnd;
    }
    input.Cursor() = bits.Cursor();
    if constexpr (!ToOutput)
        m_history.CountWritten(position - start);
    remaining = left;
    m_windowPos = ToOutput ? position : position & kWindowMask;
    return !newTables || ReadTables(input);
}

[[gnu::always_inline]] inline Rar20Unpacker::Match Rar20Unpacker::DecodeMatch(uint32_t symbol, RarBitBuffer& bits)
{
    // The symbol's refill left at least 41 bits, which the codes here are found from: the
    // repeat code, or a length's 5 extra bits and a distance code. The refill after either
    // leaves at least 25 bits once what follows is taken (5 extra bits of length, or 16 of
    // distance), for the next symbol to be found from.
    uint32_t length = 0;
    uint32_t distance = 0;
    if (symbol == 256) {
        length = m_lastLength;
        distance = m_lastDistance;
    } else if (symbol < 261) {
        distance = m_oldDistance[(m_oldDistancePos - (symbol - 256)) & 3];
        const uint32_t n = m_repeat.DecodeAndRefill(bits);
        length = kLengthBase[n] + 2 + bits.Bits(kLengthBits[n]);
        length += (distance >= 257) + (distance >= 8192) + (distance >= 262144);
    } else if (symbol < 269) {
        const uint32_t n = symbol - 261;
        distance = kShortDistanceBase[n] + 1 + bits.Bits(kShortDistanceBits[n]);
        length = 2;
    } else {
        const uint32_t n = symbol - 270;
        length = kLengthBase[n] + 3 + bits.Bits(kLengthBits[n]);
        const uint32_t d = m_distance.DecodeAndRefill(bits);
        distance = kDistance.base[d] + 1 + bits.Bits(kDistance.bits[d]);
        length += (distance >= 8192) + (distance >= 262144);
    }
    m_oldDistance[m_oldDistancePos++ & 3] = distance;
    m_oldDistancePos &= 3;
    m_lastDistance = distance;
    m_lastLength = length;
    return {length, distance};
}

[[gnu::always_inline]] inline bool Rar20Unpacker::DecodeMainStep(RarBitInput& input, int64_t& remaining)
{
    return m_toOutput ? DecodeMainRun<true>(input, remaining) : DecodeMainRun<false>(input, remaining);
}

bool Rar20Unpacker::DecodeMainSymbol(RarBitInput& input, int64_t& remaining)
{
#ifdef UNPACK_BMI2
    if (HasBmi2())
        return DecodeMainSymbolBmi2(input, remaining);
#endif
    return DecodeMainStep(input, remaining);
}

#ifdef UNPACK_BMI2
__attribute__((target("bmi2"))) bool Rar20Unpacker::DecodeMainSymbolBmi2(RarBitInput& input, int64_t& remaining)
{
    return DecodeMainStep(input, remaining);
}
#endif

uint32_t Rar20Unpacker::CopyMatch(uint32_t target, Match match)
{
    uint8_t* const window = m_window;
    const uint32_t length = match.length;
    const uint32_t source = (target - match.distance) & kWindowMask;
    if (source + length > kWindowSize || target + length > kWindowSize) {
        for (uint32_t i = 0; i < length; ++i)
            window[(target + i) & kWindowMask] = window[(source + i) & kWindowMask];
        return target + length;
    }
    // Byte by byte, a copy whose source is less than a chunk behind its target repeats
    // the pattern it has just written. Chunks give the same bytes whenever every byte a
    // chunk reads is final when read: the source is at least a chunk behind the target, or
    // the same place, or ahead of it and clear of it. Nothing past the match is written: a
    // later match from a full window back may still read what lies there.
    const bool chunksAgree = source < target ? target - source >= 8 : source - target >= length || source == target;
    if (chunksAgree)
        CopyInChunks(window + target, window + source, length);
    else
        for (uint32_t i = 0; i < length; ++i)
            window[target + i] = window[source + i];
    return target + length;
}

uint32_t Rar20Unpacker::CopyMatchToOutputNear(uint32_t target, Match match)
{
    uint8_t* const output = m_window;
    const uint32_t length = match.length;
    // A distance of 0 (an old distance never set) reads the window's own place, last
    // written a whole window back.
    const uint32_t distance = match.distance == 0 ? kWindowSize : match.distance;
    if (target < distance || target + length > m_outputEnd) {
        // From before the start, zeros; nothing past the end, which Flush reports.
        const uint32_t end = std::min(target + length, m_outputEnd);
        for (uint32_t at = target; at < end; ++at)
            output[at] = at >= distance ? output[at - distance] : 0;
        return target + length;
    }
    if (distance >= 8)
        CopyInChunks(output + target, output + target - distance, length);
    else
        for (uint32_t i = 0; i < length; ++i)
            output[target + i] = output[target + i - distance];
    return target + length;
}

bool Rar20Unpacker::Flush()
{
    if (m_toOutput) {
        // Decoded in place: only a stream that ran past the output's end is refused.
        if (m_windowPos > m_outputEnd) {
            m_overrun = true;
            return false;
        }
        m_output->size = m_windowPos;
        return true;
    }
    if (m_output && !m_overrun) {
        const uint32_t count = (m_windowPos - m_writePos) & kWindowMask;
        if (count > m_output->capacity - m_output->size) {
            m_overrun = true;
            m_writePos = m_windowPos;
            return false;
        }
        const uint32_t first = std::min(count, kWindowSize - m_writePos);
        std::memcpy(m_output->data + m_output->size, m_window + m_writePos, first);
        std::memcpy(m_output->data + m_output->size + first, m_window, count - first);
        m_output->size += count;
    }
    m_writePos = m_windowPos;
    return true;
}

bool Rar20Unpacker::ReadTables(RarBitInput& input)
{
    input.RefillPast(RarBitInput::kTableRefill);
    const uint32_t flags = input.Peek16();
    m_audioBlock = (flags & 0x8000) != 0;
    if ((flags & 0x4000) == 0)
        m_previousLengths.fill(0);
    input.Take(2);

    size_t count = kMainSymbols + kDistanceSymbols + kRepeatSymbols;
    if (m_audioBlock) {
        m_channels = ((flags >> 12) & 3) + 1;
        if (m_currentChannel >= m_channels)
            m_currentChannel = 0;
        input.Take(2);
        count = kAudioSymbols * m_channels;
    }

    std::array<uint8_t, kAudioSymbols * kMaxChannels> lengths{};
    if (!ReadLengths(input, lengths.data(), count))
        return false;

    if (m_audioBlock) {
        for (uint32_t channel = 0; channel < m_channels; ++channel)
            m_audioTables[channel].Build(lengths.data() + channel * kAudioSymbols, kAudioSymbols);
        m_audioPairsMade = false;
    } else {
        m_main.Build(lengths.data(), kMainSymbols);
        m_distance.Build(lengths.data() + kMainSymbols, kDistanceSymbols);
        m_repeat.Build(lengths.data() + kMainSymbols + kDistanceSymbols, kRepeatSymbols);
    }
    std::copy_n(lengths.begin(), count, m_previousLengths.begin());
    return !input.Overrun();
}

bool Rar20Unpacker::ReadLengths(RarBitInput& input, uint8_t* lengths, size_t count)
{
    uint8_t bitLengths[19];
    for (uint8_t& bitLength : bitLengths)
        bitLength = static_cast<uint8_t>(input.Bits(4));
    RarHuffmanTable bitTable;
    bitTable.Build(bitLengths, 19);

    size_t i = 0;
    while (i < count) {
        input.RefillPast(RarBitInput::kCodeRefill);
        const uint32_t symbol = bitTable.Decode(input);
        if (symbol < 16) {
            lengths[i] = static_cast<uint8_t>((symbol + m_previousLengths[i]) & 15);
            ++i;
            continue;
        }
        size_t run = 0;
        uint8_t value = 0;
        if (symbol == 16) {
            if (i == 0)
                return false;  // a repeat with nothing before it to repeat
            run = (input.Peek16() >> 14) + 3;
            input.Take(2);
            value = lengths[i - 1];
        } else if (symbol == 17) {
            run = (input.Peek16() >> 13) + 3;
            input.Take(3);
        } else {
            run = (input.Peek16() >> 9) + 11;
            input.Take(7);
        }
        for (; run > 0 && i < count; --run)
            lengths[i++] = value;
    }
    return true;
}
