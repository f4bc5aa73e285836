#pragma once
#include "torvStatic/Runtime/Stopwatch.h"

#include <cstdint>
#include <string_view>

class GameWindow;
class LevelStage;
class Minimenu;
class ScreenCursor;
struct EngineServices;
struct SessionContext;

// The mission-complete session: the medal-screen level played as a scene under the
// mission's own page (not the level's objectives page), then, on the hero's play time,
// the medal the mission's points earned with the final score (after 3.5 s) and the
// cursor (after 14 s); Continue or Jump then ends the session with a victory.
//
// Owns the step and the stand-in play clock for a level without a hero. Borrows the
// session's context, the cursor, the minimenu and the level stage from GameFlow.
class MedalScreen {
public:
    MedalScreen(SessionContext& context, ScreenCursor& cursor, Minimenu& menu, LevelStage& stage);
    MedalScreen(const MedalScreen&) = delete;
    MedalScreen& operator=(const MedalScreen&) = delete;

    // The mission-complete screen's own page.
    static constexpr std::string_view kMissionCompleteMovie = "ZEP_MISSION_COMPLETE";

    // The medal movie of the mission's points against its thresholds.
    static const char* MedalMovie(int32_t points, int32_t bronze, int32_t silver, int32_t gold, int32_t green);

    void Start(const EngineServices& services, GameWindow* window);
    void Frame(const EngineServices& services);
    // 0 before the start; then 1 (level shown), 2 (medal shown), 10 (waiting for Continue).
    int Step() const { return m_step; }

private:
    const char* EarnedMedal() const;
    void ShowMissionPage(const EngineServices& services) const;
    void LoadMedalMovie(const EngineServices& services) const;
    void Steps(const EngineServices& services);
    void WaitForContinue(const EngineServices& services);

    SessionContext& m_context;
    ScreenCursor& m_cursor;
    Minimenu& m_menu;
    LevelStage& m_stage;
    int m_step = 0;
    // Stands in for the hero's play time, which drives the steps, when the level has
    // no hero: started when the level has loaded, stopped while the game is paused.
    Stopwatch m_timelineClock;
};
