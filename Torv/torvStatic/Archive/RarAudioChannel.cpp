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

// The sums are most of an adaptation's cost: where the processor has AVX2, a clone with
// twice the lanes and a vector |x| runs instead (picked once, when the program loads).
// Other compilers and processors build the plain version only.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ADAPT_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ADAPT_CLONES
#endif
ADAPT_CLONES void RarAudioChannel::Adapt()
{
    static_assert(kAdaptEvery == kBytes);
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
    std::copy(kept + kAdaptEvery, kept + kAdaptEvery + kKeptD1, kept);
    size_t best = 0;
    for (size_t i = 1; i < 11; ++i)
        if (dif[i] < dif[best])
            best = i;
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
