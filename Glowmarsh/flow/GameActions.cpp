/*
 * Reads and resets action states in the input device. ClearAll hands its codes one by one to
 * Clear, so a later IsDown sees them as up.
 */
#include "Glowmarsh/flow/GameActions.h"

#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"

namespace GameAction {

bool IsDown(const EngineServices& services, int action)
{
    return services.input.IsKeyDown(action);
}

void Clear(const EngineServices& services, int action)
{
    services.input.SetKeyState(action, 0);
}

void ClearAll(const EngineServices& services, std::initializer_list<int> actions)
{
    for (int action : actions)
        Clear(services, action);
}

}  // namespace GameAction
