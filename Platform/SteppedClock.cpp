/*
 * Reads the system clock once, for the starting time only.
 */
#include "Platform/SteppedClock.h"

SteppedClock::SteppedClock(uint32_t stepMs) : m_stepMs(stepMs), m_nowMs(SystemClock().NowMs()) {}
