#pragma once

class Minimenu;
class Stopwatch;
struct EngineServices;

// The pause of a session. The shell (focus lost or won) and the minimenu ask for it;
// the next frame serves the request. Each switch presses Pause, which every level
// object takes as a switch of its own pause, and closes the minimenu's gate for
// another 750 ms, so the Escape that opened the menu cannot close it at once. That
// one-frame press is the only Pause the objects see: the Pause key itself is the
// flow's (TakeKey), so an object never stops or goes on apart from the game, however
// long the key is held.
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
    // After the serve, each frame: takes the Pause key from the objects unless this
    // frame's switch pressed it. True when it was the player's key (or the shell's).
    bool TakeKey(const EngineServices& services);

private:
    void Switch(const EngineServices& services, Minimenu& menu, Stopwatch* timeline, bool paused, bool holdsCamera);
    void HoldCamera(const EngineServices& services, bool paused);

    bool m_paused = false;
    bool m_pauseRequested = false;
    bool m_resumeRequested = false;
    bool m_cameraWasFrozen = false;
    bool m_switchedThisFrame = false;
};
