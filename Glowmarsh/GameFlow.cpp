#include "Glowmarsh/GameFlow.h"

#include "Handover/SessionOutcome.h"

void GameFlow::SetScreenSize(int width, int height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}

void GameFlow::StartSession(const EngineServices&)
{
    m_done = false;
}

void GameFlow::RunFrame(const EngineServices&)
{
    m_result = static_cast<int8_t>(SessionOutcome::Victory);
    m_done = true;
}

void GameFlow::EndSession(const EngineServices&) {}
