#include "torvStatic/Archive/RarAudioChannel.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr size_t kBytes = 32;  // the bytes between two adaptations

// Sum over the kept bytes of |residual - sign * term|. 16-bit lanes suffice and let the
// loop take twice the bytes per instruction: each error is at most 1279, 32 of them 40928.
uint32_t ErrorSum(const int16_t* residual, const int16_t* term, int sign)
{
    static_assert(kBytes * 1279 <= 0xFFFF);
    uint16_t sum = 0;
    for (size_t j = 0; j < kBytes; ++j) {
        const auto error = static_cast<int16_t>(residual[j] - sign * term[j]);
        sum = static_cast<uint16_t>(sum + (error < 0 ? -error : error));
    }
    return sum;
}

}  // namespace

// The sums are most of an adaptation's cost. Where the processor has AVX2 they are made
// in 16-bit lanes and reduced together (one tree of horizontal adds for all eleven
// instead of a reduction each) and the least is found by one instruction that also gives
// the first index of equals, as the plain loop does; elsewhere the plain version runs.
#if defined(__x86_64__) && defined(__GNUC__)
#define ADAPT_VECTORS
#include <immintrin.h>
#endif

#ifdef ADAPT_VECTORS
namespace {

#define ADAPT_TARGET __attribute__((target("avx2,sse4.1")))

ADAPT_TARGET inline __m256i Load16(const int16_t* at)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// |r - t| and |r + t| over the 32 bytes, each folded to 16 lanes (as ErrorSum: no sum
// passes 16 bits unsigned, so the horizontal adds that follow never wrap).
struct ErrorPair {
    __m256i minus;
    __m256i plus;
};
ADAPT_TARGET inline ErrorPair Errors(__m256i r0, __m256i r1, __m256i t0, __m256i t1)
{
    return {_mm256_add_epi16(_mm256_abs_epi16(_mm256_sub_epi16(r0, t0)), _mm256_abs_epi16(_mm256_sub_epi16(r1, t1))),
            _mm256_add_epi16(_mm256_abs_epi16(_mm256_add_epi16(r0, t0)), _mm256_abs_epi16(_mm256_add_epi16(r1, t1)))};
}

// kept[j + k + 1] - kept[j + k] for the 16 bytes j from half: for k = 2, 1, 0 the D2 of
// byte j, its D3 and its D4 (D1 of byte j is kept[j + 3]).
ADAPT_TARGET inline __m256i Difference(const int16_t* kept, size_t k, size_t half)
{
    return _mm256_sub_epi16(Load16(kept + k + 1 + half), Load16(kept + k + half));
}

// The two 128-bit halves of a vector added.
ADAPT_TARGET inline __m128i Fold(__m256i sums)
{
    return _mm_add_epi16(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
}

// The index (0-10) of the least of the eleven error sums, the first of equals.
ADAPT_TARGET size_t BestTermVector(const int16_t* r, const int16_t* kept, const int16_t* channelDelta)
{
    const __m256i r0 = Load16(r);
    const __m256i r1 = Load16(r + 16);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i absR = _mm256_add_epi16(_mm256_abs_epi16(r0), _mm256_abs_epi16(r1));
    const ErrorPair d1 = Errors(r0, r1, Load16(kept + 3), Load16(kept + 3 + 16));
    const ErrorPair d2 = Errors(r0, r1, Difference(kept, 2, 0), Difference(kept, 2, 16));
    const ErrorPair d3 = Errors(r0, r1, Difference(kept, 1, 0), Difference(kept, 1, 16));
    const ErrorPair d4 = Errors(r0, r1, Difference(kept, 0, 0), Difference(kept, 0, 16));
    const ErrorPair k5 = Errors(r0, r1, Load16(channelDelta), Load16(channelDelta + 16));
    // Three rounds of horizontal adds leave, in each 128-bit half, the sums over that
    // half's lanes in the order the operands came: the two halves added give the sums.
    const __m256i low = _mm256_hadd_epi16(
        _mm256_hadd_epi16(_mm256_hadd_epi16(absR, d1.minus), _mm256_hadd_epi16(d1.plus, d2.minus)),
        _mm256_hadd_epi16(_mm256_hadd_epi16(d2.plus, d3.minus), _mm256_hadd_epi16(d3.plus, d4.minus)));
    const __m256i highPairs = _mm256_hadd_epi16(_mm256_hadd_epi16(d4.plus, k5.minus), _mm256_hadd_epi16(k5.plus, zero));
    const __m256i high = _mm256_hadd_epi16(highPairs, highPairs);
    // Sums 8-10, the rest of the lanes never the least. A found minimum: its value in lane
    // 0, its index in lane 1.
    const __m128i unused = _mm_set_epi16(-1, -1, -1, -1, -1, 0, 0, 0);
    const __m128i first = _mm_minpos_epu16(Fold(low));
    const __m128i second = _mm_minpos_epu16(_mm_or_si128(Fold(high), unused));
    const int leastFirst = _mm_extract_epi16(first, 0);
    const int leastSecond = _mm_extract_epi16(second, 0);
    return leastSecond < leastFirst ? 8 + static_cast<size_t>(_mm_extract_epi16(second, 1))
                                    : static_cast<size_t>(_mm_extract_epi16(first, 1));
}

bool HasVectors()
{
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("sse4.1");
    return has;
}

}  // namespace
#endif

size_t RarAudioChannel::BestTerm()
{
#ifdef ADAPT_VECTORS
    if (HasVectors())
        return BestTermVector(m_terms.Residual(), m_terms.D1(), m_terms.ChannelDelta());
#endif
    Terms& t = m_terms;
    // D2 of byte j is D1 of j less D1 of j - 1; D3 and D4 are the D2s one and two bytes
    // back: so d2[j + 2] is D2 of byte j, d2[j + 1] its D3 and d2[j] its D4.
    int16_t* const kept = t.D1();
    std::array<int16_t, 2 + kAdaptEvery> d2{};
    for (size_t j = 0; j < d2.size(); ++j)
        d2[j] = static_cast<int16_t>(kept[j + 1] - kept[j]);
    const int16_t* const r = t.Residual();
    const int16_t* const d1 = kept + kKeptD1;
    const std::array<int16_t, kAdaptEvery> zero{};
    const uint32_t dif[11] = {
        ErrorSum(r, zero.data(), 1),
        ErrorSum(r, d1, 1), ErrorSum(r, d1, -1),
        ErrorSum(r, d2.data() + 2, 1), ErrorSum(r, d2.data() + 2, -1),
        ErrorSum(r, d2.data() + 1, 1), ErrorSum(r, d2.data() + 1, -1),
        ErrorSum(r, d2.data(), 1), ErrorSum(r, d2.data(), -1),
        ErrorSum(r, t.ChannelDelta(), 1), ErrorSum(r, t.ChannelDelta(), -1),
    };
    size_t best = 0;
    for (size_t i = 1; i < 11; ++i)
        if (dif[i] < dif[best])
            best = i;
    return best;
}

void RarAudioChannel::Adapt()
{
    static_assert(kAdaptEvery == kBytes);
    const size_t best = BestTerm();
    int16_t* const kept = m_terms.D1();
    std::copy(kept + kAdaptEvery, kept + kAdaptEvery + kKeptD1, kept);
    if (best == 0)
        return;
    int32_t& coefficient = m_k[(best - 1) / 2];
    if (best % 2 == 1) {
        if (coefficient >= -16)
            --coefficient;
    } else if (coefficient < 16) {
        ++coefficient;
    }
}
