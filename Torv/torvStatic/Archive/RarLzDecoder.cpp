#include "torvStatic/Archive/RarLzDecoder.h"

#include "torvStatic/Archive/RarCpuFeatures.h"

#include <algorithm>
#include <cstring>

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

// A main symbol's code and what follows it: a length's 5 extra bits, a distance code and
// its 16 extra bits.
constexpr size_t kLongestSymbolBits = RarBitBuffer::kCodeBits + 5 + RarBitBuffer::kCodeBits + 16;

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

}  // namespace

void RarLzDecoder::Reset()
{
    m_oldDistance.fill(0);
    m_oldDistancePos = 0;
    m_lastDistance = 0;
    m_lastLength = 0;
}

inline uint32_t RarLzDecoder::CopyMatchToOutput(uint8_t* output, uint32_t outputEnd, uint32_t target, Match match)
{
    // Most copies come from at least a chunk back and end well before the output's end:
    // whole chunks of 16, the last one writing on past the match. Those bytes are garbage
    // only until the symbols after the match write them, and nothing reads a byte before
    // it is written: a copy reads only behind its own target.
    // The first two chunks go whatever the length: most matches are shorter than that, and
    // a loop whose count varies from match to match mispredicts its end.
    const uint32_t chunks = std::max<uint32_t>((match.length + 15) / 16, 2);
    if (match.distance >= 16 && target >= match.distance && chunks * 16 <= outputEnd - target) {
        uint8_t* const to = output + target;
        const uint8_t* const from = to - match.distance;
        CopyChunk<16>(to, from);
        CopyChunk<16>(to + 16, from + 16);
        for (uint32_t i = 2; i < chunks; ++i)
            CopyChunk<16>(to + i * 16, from + i * 16);
        return target + match.length;
    }
    return CopyMatchToOutputNear(output, outputEnd, target, match);
}

template <bool ToOutput>
[[gnu::always_inline]] inline void RarLzDecoder::DecodeRun(const RarCodeTables& tables, Run& run)
{
    // One symbol, then more for as long as none of the main loop's checks (input refill,
    // flush, window end, end of entry) can fire: literals and matches come in long runs.
    // Locals, not the run's fields: the window stores could alias them and force reloads.
    const uint32_t lastStart = run.lastStart;
    const uint32_t outputEnd = run.outputEnd;
    const size_t bitsEnd = run.bitsEnd;
    RarBitBuffer bits = run.bits;
    uint8_t* const window = run.window;
    uint32_t position = run.position;  // unmasked: a match may end past the window's end
    int64_t left = run.left;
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
            const uint32_t symbol = tables.Main().DecodeAndRefill(bits);
            if (symbol < 256) {
                window[position++] = static_cast<uint8_t>(symbol);
                --left;
            } else if (symbol == 269) {
                newTables = true;
                break;
            } else {
                const Match match = DecodeMatch(tables, symbol, bits);
                position = ToOutput ? CopyMatchToOutput(window, outputEnd, position, match)
                                     : CopyMatch(window, position, match);
                left -= match.length;
            }
        }
        more = left > 0 && position <= lastStart && bits.BitPosition() < bitsEnd;
    }
    run.bits = bits;
    run.position = position;
    run.left = left;
    run.newTables = newTables;
}

[[gnu::always_inline]] inline RarLzDecoder::Match RarLzDecoder::DecodeMatch(const RarCodeTables& tables, uint32_t symbol,
                                                                        RarBitBuffer& bits)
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
        const uint32_t n = tables.Repeat().DecodeAndRefill(bits);
        length = kLengthBase[n] + 2 + bits.Bits(kLengthBits[n]);
        length += (distance >= 257) + (distance >= 8192) + (distance >= 262144);
    } else if (symbol < 269) {
        const uint32_t n = symbol - 261;
        distance = kShortDistanceBase[n] + 1 + bits.Bits(kShortDistanceBits[n]);
        length = 2;
    } else {
        const uint32_t n = symbol - 270;
        length = kLengthBase[n] + 3 + bits.Bits(kLengthBits[n]);
        const uint32_t d = tables.Distance().DecodeAndRefill(bits);
        distance = kDistance.base[d] + 1 + bits.Bits(kDistance.bits[d]);
        length += (distance >= 8192) + (distance >= 262144);
    }
    m_oldDistance[m_oldDistancePos++ & 3] = distance;
    m_oldDistancePos &= 3;
    m_lastDistance = distance;
    m_lastLength = length;
    return {length, distance};
}

[[gnu::always_inline]] inline void RarLzDecoder::DecodeStep(const RarCodeTables& tables, Run& run, bool toOutput)
{
    return toOutput ? DecodeRun<true>(tables, run) : DecodeRun<false>(tables, run);
}

void RarLzDecoder::Decode(const RarCodeTables& tables, Run& run, bool toOutput)
{
#ifdef RAR_UNPACK_BMI2
    if (RarHasBmi2())
        return DecodeBmi2(tables, run, toOutput);
#endif
    DecodeStep(tables, run, toOutput);
}

#ifdef RAR_UNPACK_BMI2
__attribute__((target("bmi2"))) void RarLzDecoder::DecodeBmi2(const RarCodeTables& tables, Run& run, bool toOutput)
{
    DecodeStep(tables, run, toOutput);
}
#endif

uint32_t RarLzDecoder::CopyMatch(uint8_t* window, uint32_t target, Match match)
{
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

uint32_t RarLzDecoder::CopyMatchToOutputNear(uint8_t* output, uint32_t outputEnd, uint32_t target, Match match)
{
    const uint32_t length = match.length;
    // A distance of 0 (an old distance never set) reads the window's own place, last
    // written a whole window back.
    const uint32_t distance = match.distance == 0 ? kWindowSize : match.distance;
    if (target < distance || target + length > outputEnd) {
        // From before the start, zeros; nothing past the end, which Flush reports.
        const uint32_t end = std::min(target + length, outputEnd);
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
