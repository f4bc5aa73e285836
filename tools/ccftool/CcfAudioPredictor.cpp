/*
 * Turns each sample byte into its residual against an adaptive linear prediction. Every call
 * updates the delta history and error totals, and each 32nd lets Adapt move at most one
 * coefficient by a step, so samples must come in stream order.
 */
#include "tools/ccftool/CcfAudioPredictor.h"

#include <cstddef>

namespace {

uint32_t Magnitude(int32_t v)
{
    return static_cast<uint32_t>(v < 0 ? -v : v);
}

}  // namespace

uint8_t CcfAudioPredictor::Encode(uint8_t sample, int32_t& channelDelta)
{
    ++m_count;
    const int32_t previousDelta = m_deltas[0];
    m_deltas = {m_lastDelta, m_lastDelta - previousDelta, m_deltas[1], m_deltas[2]};

    int32_t estimate = 8 * static_cast<int32_t>(m_lastSample) + m_coefficients[4] * channelDelta;
    for (int i = 0; i < 4; ++i)
        estimate += m_coefficients[static_cast<size_t>(i)] * m_deltas[static_cast<size_t>(i)];
    const auto predicted = static_cast<uint8_t>(estimate >> 3);
    // Wraps modulo 256: predicted 5 and sample 250 give 11, and 5 - 11 wraps back to 250.
    const auto residual = static_cast<uint8_t>(predicted - sample);

    const int32_t scaled = static_cast<int8_t>(residual) * 8;
    m_errors[0] += Magnitude(scaled);
    for (size_t i = 0; i < 4; ++i) {
        m_errors[1 + 2 * i] += Magnitude(scaled - m_deltas[i]);
        m_errors[2 + 2 * i] += Magnitude(scaled + m_deltas[i]);
    }
    m_errors[9] += Magnitude(scaled - channelDelta);
    m_errors[10] += Magnitude(scaled + channelDelta);

    channelDelta = m_lastDelta = static_cast<int8_t>(static_cast<uint8_t>(sample - m_lastSample));
    m_lastSample = sample;
    if (m_count % 32 == 0)
        Adapt();
    return residual;
}

void CcfAudioPredictor::Adapt()
{
    size_t smallest = 0;
    for (size_t i = 1; i < m_errors.size(); ++i)
        if (m_errors[i] < m_errors[smallest])
            smallest = i;
    m_errors = {};
    if (smallest == 0)
        return;
    int32_t& coefficient = m_coefficients[(smallest - 1) / 2];
    // Odd slots total the error with a delta subtracted, so a win there lowers its coefficient:
    // slot 5 lowers coefficient 2. The bounds keep coefficients within -17 to 16.
    const bool lower = (smallest % 2) == 1;
    if (lower && coefficient >= -16)
        coefficient -= 1;
    else if (!lower && coefficient < 16)
        coefficient += 1;
}
