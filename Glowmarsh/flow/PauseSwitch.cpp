#include "Glowmarsh/flow/PauseSwitch.h"

#include "Glowmarsh/flow/GameActions.h"
#include "Glowmarsh/flow/Minimenu.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Runtime/Stopwatch.h"

bool PauseSwitch::RequestPause()
{
    const bool was = m_paused;
    if (!m_paused) {
        m_pauseRequested = true;
        m_resumeRequested = false;
    }
    return was;
}

bool PauseSwitch::RequestResume()
{
    const bool was = m_paused;
    if (m_paused) {
        m_pauseRequested = false;
        m_resumeRequested = true;
    }
    return was;
}

// Like the level frame, the pause is told to the level objects too, so the credits'
// objects stop with the timeline, and the camera of the credits' and the medal
// screen's level stands still: its mouse look would otherwise pull the pointer back
// to the middle at every move, and the minimenu's buttons could never be hit.
void PauseSwitch::Serve(const EngineServices& services, Minimenu& menu, Stopwatch* timeline)
{
    m_switchedThisFrame = false;
    if (m_pauseRequested) {
        m_pauseRequested = false;
        Switch(services, menu, timeline, true, true);
    }
    if (m_resumeRequested) {
        m_resumeRequested = false;
        Switch(services, menu, timeline, false, true);
    }
}

bool PauseSwitch::TakeKey(const EngineServices& services)
{
    if (m_switchedThisFrame || !services.input.IsKeyDown(GameAction::kPause))
        return false;
    services.input.SetKeyState(GameAction::kPause, 0);
    return true;
}

// Once the level has started, the camera stops too; on its objectives screen the
// camera is left as the level has it.
void PauseSwitch::ServeLevel(const EngineServices& services, Minimenu& menu, bool levelStarted)
{
    m_switchedThisFrame = false;
    if (m_pauseRequested) {
        m_pauseRequested = false;
        Switch(services, menu, nullptr, true, levelStarted);
    }
    if (m_resumeRequested) {
        m_resumeRequested = false;
        Switch(services, menu, nullptr, false, levelStarted);
    }
}

void PauseSwitch::Switch(const EngineServices& services, Minimenu& menu, Stopwatch* timeline, bool paused,
                         bool holdsCamera)
{
    services.input.SetKeyState(GameAction::kPause, 1);
    m_switchedThisFrame = true;
    if (holdsCamera)
        HoldCamera(services, paused);
    m_paused = paused;
    if (paused) {
        services.movies.Pause();
        if (timeline)
            timeline->Pause();
    } else {
        services.movies.Resume();
        if (timeline)
            timeline->Resume();
    }
    menu.RestartGate();
}

// While paused the camera stands still and leaves the mouse alone, so the pointer is
// free for the menu; a camera frozen before the pause stays frozen after it.
void PauseSwitch::HoldCamera(const EngineServices& services, bool paused)
{
    Camera* camera = services.cameras.GetActiveCamera();
    if (!camera)
        return;  // a story has no camera
    if (paused) {
        m_cameraWasFrozen = camera->IsFrozen();
        if (!m_cameraWasFrozen) {
            camera->SetFrozen(true);
            camera->SetMouseLookLocked(true);
        }
    } else if (!m_cameraWasFrozen) {
        camera->SetFrozen(false);
        camera->SetMouseLookLocked(false);
    }
}
