#include "torvStatic/Archive/RarAudioChannel.h"

#include <cstdlib>

namespace {

uint32_t Distance(int32_t value)
{
    return static_cast<uint32_t>(std::abs(value));
}

}  // namespace

uint8_t RarAudioChannel::Decode(uint8_t residual, int32_t& channelDelta)
{
    ++m_byteCount;
    m_d[3] = m_d[2];
    m_d[2] = m_d[1];
    m_d[1] = m_lastDelta - m_d[0];
    m_d[0] = m_lastDelta;

    const int32_t sum = 8 * m_lastByte + m_k[0] * m_d[0] + m_k[1] * m_d[1] + m_k[2] * m_d[2] + m_k[3] * m_d[3]
        + m_k[4] * channelDelta;
    const uint32_t predicted = static_cast<uint32_t>(sum >> 3) & 0xFF;
    const auto output = static_cast<uint8_t>((predicted - residual) & 0xFF);

    const int32_t i = static_cast<int8_t>(residual) * 8;
    m_dif[0] += Distance(i);
    m_dif[1] += Distance(i - m_d[0]);
    m_dif[2] += Distance(i + m_d[0]);
    m_dif[3] += Distance(i - m_d[1]);
    m_dif[4] += Distance(i + m_d[1]);
    m_dif[5] += Distance(i - m_d[2]);
    m_dif[6] += Distance(i + m_d[2]);
    m_dif[7] += Distance(i - m_d[3]);
    m_dif[8] += Distance(i + m_d[3]);
    m_dif[9] += Distance(i - channelDelta);
    m_dif[10] += Distance(i + channelDelta);

    const int32_t delta = static_cast<int8_t>(static_cast<uint8_t>(output - m_lastByte));
    channelDelta = delta;
    m_lastDelta = delta;
    m_lastByte = output;

    if ((m_byteCount & 31) == 0)
        Adapt();
    return output;
}

void RarAudioChannel::Adapt()
{
    size_t best = 0;
    for (size_t i = 1; i < m_dif.size(); ++i)
        if (m_dif[i] < m_dif[best])
            best = i;
    m_dif.fill(0);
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
