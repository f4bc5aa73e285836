#include "torvStatic/Archive/RarAudioChannel.h"

#include <cstddef>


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
