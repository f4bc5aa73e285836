#pragma once

class Minimenu;
class Stopwatch;
struct EngineServices;

// The pause of a session. The shell (focus lost or won) and the minimenu ask for it;
// the next frame serves the request. Each switch presses Pause, which every level
// object takes as a switch of its own pause, and closes the minimenu's gate for
// another 750 ms, so the Escape that opened the menu cannot close it at once.
class PauseSwitch {
public:
    // Both return whether the game was paused.
    bool RequestPause();
    bool RequestResume();
    bool IsPaused() const { return m_paused; }

    // Story, credits and medal screen: the movies and the camera stop, and so does
    // `timeline`, the stand-in for the hero's play time, when there is one (null for
    // a story).
    void Serve(const EngineServices& services, Minimenu& menu, Stopwatch* timeline);
    // Level: once the level has started, the camera stops too.
    void ServeLevel(const EngineServices& services, Minimenu& menu, bool levelStarted);

private:
    void Switch(const EngineServices& services, Minimenu& menu, Stopwatch* timeline, bool paused, bool holdsCamera);
    void HoldCamera(const EngineServices& services, bool paused);

    bool m_paused = false;
    bool m_pauseRequested = false;
    bool m_resumeRequested = false;
    bool m_cameraWasFrozen = false;
};
