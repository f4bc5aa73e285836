#include "torvStatic/Archive/RarAudioChannel.h"

#include <algorithm>
#include <cstddef>

namespace {

// Sum over the kept bytes of |residual - sign * term|. 16-bit lanes suffice and let the
// loop take twice the bytes per instruction: each error is at most 1279, 32 of them 40928.
template <size_t N>
uint32_t ErrorSum(const std::array<int16_t, N>& residual, const std::array<int16_t, N>& term, int sign)
{
    static_assert(N * 1279 <= 0xFFFF);
    uint16_t sum = 0;
    for (size_t j = 0; j < N; ++j) {
        const auto error = static_cast<int16_t>(residual[j] - sign * term[j]);
        sum = static_cast<uint16_t>(sum + (error < 0 ? -error : error));
    }
    return sum;
}

}  // namespace

void RarAudioChannel::Adapt()
{
    Terms& t = m_terms;
    // D2 of byte j is D1 of j less D1 of j - 1; D3 and D4 are the D2s one and two bytes back.
    std::array<int16_t, 2 + kAdaptEvery> d2{};
    for (size_t j = 0; j < d2.size(); ++j)
        d2[j] = static_cast<int16_t>(t.d1[j + 1] - t.d1[j]);
    std::array<int16_t, kAdaptEvery> d1{}, d2Now{}, d3{}, d4{};
    for (size_t j = 0; j < kAdaptEvery; ++j) {
        d1[j] = t.d1[kKeptD1 + j];
        d2Now[j] = d2[j + 2];
        d3[j] = d2[j + 1];
        d4[j] = d2[j];
    }
    std::copy(t.d1.end() - kKeptD1, t.d1.end(), t.d1.begin());

    const std::array<int16_t, kAdaptEvery> zero{};
    const uint32_t dif[11] = {
        ErrorSum(t.residual, zero, 1),
        ErrorSum(t.residual, d1, 1), ErrorSum(t.residual, d1, -1),
        ErrorSum(t.residual, d2Now, 1), ErrorSum(t.residual, d2Now, -1),
        ErrorSum(t.residual, d3, 1), ErrorSum(t.residual, d3, -1),
        ErrorSum(t.residual, d4, 1), ErrorSum(t.residual, d4, -1),
        ErrorSum(t.residual, t.channelDelta, 1), ErrorSum(t.residual, t.channelDelta, -1),
    };
    size_t best = 0;
    for (size_t i = 1; i < 11; ++i)
        if (dif[i] < dif[best])
            best = i;
    if (best == 0)
        return;
    int32_t& k = m_k[(best - 1) / 2];
    if (best % 2 == 1) {
        if (k >= -16)
            --k;
    } else if (k < 16) {
        ++k;
    }
}
