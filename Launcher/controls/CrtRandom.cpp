/*
 * Steps a linear congruential generator, with unsigned overflow as its modulo.
 */
#include "Launcher/controls/CrtRandom.h"

int CrtRandom::Next()
{
    m_state = m_state * 214013u + 2531011u;
    // From state 1 the first step gives 2745024, and 2745024 >> 16 is 41.
    return static_cast<int>((m_state >> 16) & kMax);
}

CrtRandom& CrtRandom::Shared()
{
    static CrtRandom generator;
    return generator;
}
