#pragma once
#include "Glowmarsh/flow/MapScreen.h"
#include "torvStatic/Runtime/Stopwatch.h"

#include <string>

class GameWindow;
class LevelStage;
class Minimenu;
class ScreenCursor;
struct EngineServices;
struct SessionContext;

// A level session: the objectives screen the level leaves on screen after loading,
// then the play frames with the pause key, the win and restart screens, the in-level
// map and the screenshot key.
//
// Owns the map screen (for the whole run) and the level's started state. Borrows the
// session's context, the cursor, the minimenu and the level stage from GameFlow.
class LevelSession {
public:
    LevelSession(SessionContext& context, ScreenCursor& cursor, Minimenu& menu, LevelStage& stage);
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    void Start(const EngineServices& services, const std::string& levelFile, GameWindow* window);
    // False while the objectives screen is still up: that frame skips the end of frame.
    bool Frame(const EngineServices& services);
    void ReleaseMap(const EngineServices& services) { m_map.Release(services); }

    void SetStarted(bool started) { m_started = started; }
    bool IsStarted() const { return m_started; }
    const MapScreen& Map() const { return m_map; }

private:
    void FillAwardTexts(const EngineServices& services) const;
    static void LoadMiniGameMovies(const EngineServices& services);
    bool ObjectivesScreen(const EngineServices& services);
    void LeaveObjectivesScreen(const EngineServices& services);
    void PlayFrame(const EngineServices& services);
    void PauseKey(const EngineServices& services);
    void WinAndRestartScreens(const EngineServices& services);
    void CollideAndDrawScreens(const EngineServices& services);

    SessionContext& m_context;
    ScreenCursor& m_cursor;
    Minimenu& m_menu;
    LevelStage& m_stage;
    MapScreen m_map;
    bool m_started = false;
    bool m_winLatch = false;
    bool m_loadFailed = false;  // the level file did not load whole
    Stopwatch m_winLatchClock;
};
