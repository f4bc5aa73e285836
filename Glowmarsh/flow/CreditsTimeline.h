#pragma once
#include "torvStatic/Runtime/Stopwatch.h"

class GameWindow;
class LevelStage;
class Minimenu;
class ScreenCursor;
struct EngineServices;
struct SessionContext;

// The credits session: the credits level played as a scene, with a timeline of steps
// on the hero's play time (the music, the credits' movies, the hero's walk and glide,
// the black flashes) that ends the session with a victory after its last step. Keys
// do not end it; the minimenu does.
//
// Owns the step and the stand-in play clock for a level without a hero. Borrows the
// session's context, the cursor, the minimenu and the level stage from GameFlow.
class CreditsTimeline {
public:
    static constexpr int kLastStep = 11;

    CreditsTimeline(SessionContext& context, ScreenCursor& cursor, Minimenu& menu, LevelStage& stage);
    CreditsTimeline(const CreditsTimeline&) = delete;
    CreditsTimeline& operator=(const CreditsTimeline&) = delete;

    void Start(const EngineServices& services, GameWindow* window);
    void Frame(const EngineServices& services);
    // 0 before the start; 1..kLastStep, the next step to act.
    int Step() const { return m_step; }

private:
    void Steps(const EngineServices& services);
    void Flash(const EngineServices& services) const;

    SessionContext& m_context;
    ScreenCursor& m_cursor;
    Minimenu& m_menu;
    LevelStage& m_stage;
    int m_step = 0;
    // Stands in for the hero's play time, which drives the timeline, when the level
    // has no hero: started when the level has loaded, stopped while the game is paused.
    Stopwatch m_timelineClock;
};
