#pragma once
#include "Glowmarsh/flow/CreditsTimeline.h"
#include "Glowmarsh/flow/LevelSession.h"
#include "Glowmarsh/flow/LevelStage.h"
#include "Glowmarsh/flow/MapScreen.h"
#include "Glowmarsh/flow/MedalScreen.h"
#include "Glowmarsh/flow/Minimenu.h"
#include "Glowmarsh/flow/ScreenCursor.h"
#include "Glowmarsh/flow/SessionContext.h"
#include "Glowmarsh/flow/SessionKind.h"
#include "Glowmarsh/flow/StoryPlaylist.h"
#include "Glowmarsh/flow/StorySession.h"
#include "torvStatic/Runtime/Stopwatch.h"

#include <cstdint>
#include <string>

class GameObjectManager;
class GameWindow;
class LevelBuilderRegistry;
class SessionHero;
struct EngineServices;

// Runs the one play session of a run, from the launcher's request to its result: a
// story (pages of UI movies), a level, the credits or the mission-complete medal
// screen. The shell hands it the request, starts the session once, runs a frame
// while the result is 0 and ends the session once it is done.
//
// This is the outline: it chooses the session's kind, runs the frame of that kind
// between the volume keys and the end of frame, and ends the session. The kinds are
// StorySession, LevelSession, CreditsTimeline and MedalScreen; they share the
// SessionContext, the ScreenCursor, the Minimenu and the LevelStage that GameFlow
// owns for the whole run. Borrows the shell's window and the engine services.
class GameFlow {
public:
    static constexpr int kCreditsLastStep = CreditsTimeline::kLastStep;

    GameFlow();
    ~GameFlow();
    GameFlow(const GameFlow&) = delete;
    GameFlow& operator=(const GameFlow&) = delete;

    void SetSessionFileName(const std::string& name) { m_sessionFile = name.substr(0, 63); }
    // Kept for the session's screens and, once the level has made the hero, told to it.
    void SetCarriedPoints(int32_t points);
    void SetBronzeThreshold(int32_t score);
    void SetSilverThreshold(int32_t score);
    void SetGoldThreshold(int32_t score);
    void SetGreenThreshold(int32_t score);
    void SetWindow(GameWindow* window) { m_window = window; }
    void SetScreenSize(int width, int height);
    void SetLevelStarted(bool started) { m_level.SetStarted(started); }
    // The level's object builders; the game's own unless a test hands in its own.
    void SetLevelBuilders(const LevelBuilderRegistry& builders) { m_stage.SetBuilders(builders); }

    // Only 0..3 are taken: the tutorial result (4) is the flow's own.
    void SetResult(int8_t result);
    int8_t GetResult() const { return m_context.result; }
    bool IsDone() const { return m_context.done; }

    // Both return whether the game was paused; the next frame serves the request.
    bool RequestPause() { return m_context.pause.RequestPause(); }
    bool RequestResume() { return m_context.pause.RequestResume(); }

    void StartSession(const EngineServices& services);
    void RunFrame(const EngineServices& services);
    // Releases what the session made and keeps the player's volume in Settings.ini.
    void EndSession(const EngineServices& services);

    const std::string& SessionFileName() const { return m_sessionFile; }
    int32_t CarriedPoints() const { return m_context.score.points; }
    SessionKind Kind() const { return m_kind; }
    float Volume() const { return m_volume; }
    const StoryPlaylist& Playlist() const { return m_story.Playlist(); }
    size_t CurrentPage() const { return m_story.CurrentPage(); }
    bool IsPaused() const { return m_context.pause.IsPaused(); }
    bool IsMinimenuOpen() const { return m_menu.IsOpen(); }
    bool LevelStarted() const { return m_level.IsStarted(); }
    int CreditsStep() const { return m_credits.Step(); }
    int MissionStep() const { return m_medal.Step(); }
    const GameObjectManager* Manager() const { return m_stage.Manager(); }
    // The hero the level made, while the session's manager holds it; null without one.
    SessionHero* Hero() const { return m_stage.Hero(); }
    bool IsHoldingStart() const { return m_stage.IsHoldingStart(); }
    const MapScreen& Map() const { return m_level.Map(); }
    // The medal movie of the mission's points against its thresholds.
    static const char* MissionMedalMovie(int32_t points, int32_t bronze, int32_t silver, int32_t gold,
                                         int32_t green)
    {
        return MedalScreen::MedalMovie(points, bronze, silver, gold, green);
    }

private:
    void KeepAndTellHero(int32_t& field, int32_t value, void (SessionHero::*tell)(int32_t));
    void ReadSoundSettings(const EngineServices& services);
    void VolumeKeys(const EngineServices& services);
    void EndOfFrame(const EngineServices& services);

    GameWindow* m_window = nullptr;  // borrowed from the shell
    std::string m_sessionFile;
    SessionKind m_kind = SessionKind::None;
    float m_volume = 100.0f;
    Stopwatch m_volumeKeyClock;
    // Declared before the pieces, which borrow them.
    SessionContext m_context;
    ScreenCursor m_cursor;
    Minimenu m_menu{m_context, m_cursor};
    LevelStage m_stage{m_context};
    StorySession m_story{m_context, m_cursor, m_menu};
    LevelSession m_level{m_context, m_cursor, m_menu, m_stage};
    CreditsTimeline m_credits{m_context, m_cursor, m_menu, m_stage};
    MedalScreen m_medal{m_context, m_cursor, m_menu, m_stage};
};
