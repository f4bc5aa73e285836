// The level's map as the hero shows it: its key, the view it opens and its controls.
#include "Glowmarsh/objects/player/HeroParts.h"

#include <algorithm>
#include <string_view>

#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MovieNames.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

constexpr int kMap = InputDevice::kActionMap;
constexpr double kMapRepeatMs = 500.0;

}  // namespace

// The map key opens and shuts the level's map; while it shows, the turn keys spin it
// and forward and backward zoom it.
void Hero::MapStep(const EngineServices& services, const HeroWishes& wishes, float fps)
{
    if (services.input.IsKeyDown(kMap) && m_parts->keyRepeat.ElapsedMs() > kMapRepeatMs) {
        // A mini-game holding the screen eats the key, before or after the hero's turn.
        if (ScreenHeld())
            services.input.SetKeyState(kMap, 0);
        else
            MapKey(services);
    }
    if (m_mapShown)
        MapControls(wishes, fps);
}

bool Hero::ScreenHeld() const
{
    const GameObjectManager* manager = Manager();
    return manager && manager->IsScreenHeld();
}

void Hero::MapKey(const EngineServices& services)
{
    GameObjectManager* manager = Manager();
    Camera* camera = services.cameras.GetActiveCamera();
    if (!m_mapShown) {
        services.movies.ShowMovie(MovieNames::kMap);
        m_mapShown = true;
        if (manager) {
            manager->SetMapEnabled(true);
            GameObjectManager::MapView& map = manager->Map();
            map.lineWidth = m_screenWidth * 0.0015625f + 1.0f;
            map.scale = 15.0f;
            map.angle = 0.0f;
            map.offset = Vector3(0.0f, -3.5f, 0.0f);
        }
        m_parts->camera.CloseIn(services.cameras, m_parts->motion.world);
        m_controlsEnabled = false;
        if (camera)
            camera->SetFrozen(true);
    } else {
        services.movies.HideMovie(MovieNames::kMap);
        m_mapShown = false;
        if (manager)
            manager->SetMapEnabled(false);
        m_controlsEnabled = true;
        if (camera)
            camera->SetFrozen(false);
    }
    services.input.SetKeyState(kMap, 0);
    m_parts->keyRepeat.Restart();
}

void Hero::MapControls(const HeroWishes& wishes, float fps)
{
    GameObjectManager* manager = Manager();
    if (!manager)
        return;
    GameObjectManager::MapView& map = manager->Map();
    if (wishes.turnLeft)
        map.angle -= 30.0f / fps;
    if (wishes.turnRight)
        map.angle += 30.0f / fps;
    if (wishes.forward)
        map.scale = std::min(map.scale + 5.0f / fps, 30.0f);
    if (wishes.backward)
        map.scale = std::max(map.scale - 5.0f / fps, 10.0f);
}
