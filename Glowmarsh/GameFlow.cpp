#include "Glowmarsh/GameFlow.h"

#include "Handover/SessionOutcome.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/InputDevice.h"
#include "torvStatic/Texman.h"

void GameFlow::SetScreenSize(int width, int height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}

void GameFlow::StartSession(const EngineServices&)
{
    m_done = false;
}

void GameFlow::RunFrame(const EngineServices& services)
{
    // The screenshot key: one picture for every frame it is held.
    if (services.input.IsKeyDown(InputDevice::kActionScreenshot))
        services.textures.SaveScreenshot();

    m_result = static_cast<int8_t>(SessionOutcome::Victory);
    m_done = true;
}

void GameFlow::EndSession(const EngineServices&) {}
