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
// objects stop with the timeline.
void PauseSwitch::Serve(const EngineServices& services, Minimenu& menu, Stopwatch* timeline)
{
    if (m_pauseRequested) {
        m_pauseRequested = false;
        Switch(services, menu, timeline, true);
    }
    if (m_resumeRequested) {
        m_resumeRequested = false;
        Switch(services, menu, timeline, false);
    }
}

void PauseSwitch::Switch(const EngineServices& services, Minimenu& menu, Stopwatch* timeline, bool paused)
{
    services.input.SetKeyState(GameAction::kPause, 1);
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
void PauseSwitch::ServeLevel(const EngineServices& services, Minimenu& menu, bool levelStarted)
{
    Camera* camera = services.cameras.GetActiveCamera();
    if (m_pauseRequested) {
        services.input.SetKeyState(GameAction::kPause, 1);
        if (levelStarted && camera) {
            m_cameraWasFrozen = camera->IsFrozen();
            if (!m_cameraWasFrozen) {
                camera->SetFrozen(true);
                camera->SetMouseLookLocked(true);
            }
        }
        m_paused = true;
        services.movies.Pause();
        m_pauseRequested = false;
        menu.RestartGate();
    }
    if (m_resumeRequested) {
        services.input.SetKeyState(GameAction::kPause, 1);
        if (levelStarted && camera && !m_cameraWasFrozen) {
            camera->SetFrozen(false);
            camera->SetMouseLookLocked(false);
        }
        m_paused = false;
        services.movies.Resume();
        m_resumeRequested = false;
        menu.RestartGate();
    }
}
