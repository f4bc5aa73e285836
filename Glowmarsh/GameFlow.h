#pragma once
#include "Glowmarsh/Level.h"
#include "Glowmarsh/LevelView.h"
#include "Glowmarsh/MapScreen.h"
#include "Glowmarsh/SessionKind.h"
#include "Glowmarsh/StoryPlaylist.h"
#include "torvStatic/ControlBindings.h"
#include "Glowmarsh/IntroSoundtrack.h"
#include "Glowmarsh/StoryBook.h"
#include "torvStatic/Stopwatch.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class GameObject;
class GameObjectManager;
class GameWindow;
class LevelBuilderRegistry;
class SessionHero;
class tfShape;
struct EngineServices;

// Runs the one play session of a run, from the launcher's request to its result: a
// story (pages of UI movies), a level, the credits or the mission-complete medal
// screen. The shell hands it the request, starts the session once, runs a frame
// while the result is 0 and ends the session once it is done.
//
// Owns the level object for the whole run and, for each session, the object manager.
// Borrows the shell's window and the engine services.
class GameFlow {
public:
    static constexpr int kCreditsLastStep = 11;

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
    void SetLevelStarted(bool started) { m_levelStarted = started; }
    // The level's object builders; the game's own unless a test hands in its own.
    void SetLevelBuilders(const LevelBuilderRegistry& builders) { m_level.SetBuilders(builders); }

    // Only 0..3 are taken: the tutorial result (4) is the flow's own.
    void SetResult(int8_t result);
    int8_t GetResult() const { return m_result; }
    bool IsDone() const { return m_done; }

    // Both return whether the game was paused; the next frame serves the request.
    bool RequestPause();
    bool RequestResume();

    void StartSession(const EngineServices& services);
    void RunFrame(const EngineServices& services);
    // Releases what the session made and keeps the player's volume in Settings.ini.
    void EndSession(const EngineServices& services);

    const std::string& SessionFileName() const { return m_sessionFile; }
    int32_t CarriedPoints() const { return m_carriedPoints; }
    SessionKind Kind() const { return m_kind; }
    float Volume() const { return m_volume; }
    const StoryPlaylist& Playlist() const { return m_story.Playlist(); }
    size_t CurrentPage() const { return m_story.CurrentPage(); }
    bool IsPaused() const { return m_paused; }
    bool IsMinimenuOpen() const { return m_minimenuOpen; }
    bool LevelStarted() const { return m_levelStarted; }
    int CreditsStep() const { return m_creditsStep; }
    int MissionStep() const { return m_missionStep; }
    const GameObjectManager* Manager() const { return m_manager.get(); }
    // The hero the level made, while the session's manager holds it; null without one.
    SessionHero* Hero() const { return m_hero; }
    bool IsHoldingStart() const { return m_startHold; }
    const MapScreen& Map() const { return m_map; }
    // The medal movie of the mission's points against its thresholds.
    static const char* MissionMedalMovie(int32_t points, int32_t bronze, int32_t silver, int32_t gold,
                                         int32_t green);

private:
    struct ScreenSize {
        int width = 800;
        int height = 600;
    };

    void ReadSoundSettings(const EngineServices& services);
    void LoadMovie(const EngineServices& services, std::string_view name, std::string_view file) const;
    void LoadMenuMovies(const EngineServices& services) const;
    void TakeCursorElements(const EngineServices& services, bool hide);
    void SetCursorAlpha(float alpha) const;
    void SetTexts(const EngineServices& services, std::string_view movie, std::string_view element,
                  std::string_view text, int copies) const;
    void FillAwardTexts(const EngineServices& services) const;
    void StartStory(const EngineServices& services);
    void StartLevel(const EngineServices& services);
    void StartCredits(const EngineServices& services);
    void StartMissionComplete(const EngineServices& services);
    void StartLevelLike(const EngineServices& services);
    bool LoadLevelFile(const EngineServices& services, std::string_view name);
    void FindHero(bool creditsMode);
    void StartHold(const EngineServices& services, bool closesMap);
    void CloseHeroMap(const EngineServices& services) const;

    void VolumeKeys(const EngineServices& services);
    void EndOfFrame(const EngineServices& services);
    void Finish(int8_t result, bool writeEmptyRecord);
    void ServePauseRequests(const EngineServices& services);
    void SwitchPause(const EngineServices& services, bool paused);
    void HitTest(const EngineServices& services);
    bool HitIs(std::string_view text) const;
    void Minimenu(const EngineServices& services, bool blackoutRunsWhilePaused);
    void OpenMinimenu(const EngineServices& services, bool blackoutRunsWhilePaused);
    void CloseMinimenu(const EngineServices& services);
    void MinimenuChoices(const EngineServices& services);
    void DrawStage(const EngineServices& services) const;
    bool JumpDown(const EngineServices& services) const;
    bool JoystickButton(const EngineServices& services, uint8_t button) const;
    void CursorFollow(const EngineServices& services) const;
    void JoystickMapping(const EngineServices& services);

    void StoryFrame(const EngineServices& services);
    void StoryFadingPage(const EngineServices& services);
    void TutorialPage(const EngineServices& services);
    void NormalPage(const EngineServices& services);
    void Navigate(const EngineServices& services);
    void TurnPage(const EngineServices& services, int step);
    void ShowPageControls(const EngineServices& services) const;

    void LevelFrame(const EngineServices& services);
    void ServeLevelPauseRequests(const EngineServices& services);
    bool ObjectivesScreen(const EngineServices& services);
    void PlayFrame(const EngineServices& services);
    void WinAndRestartScreens(const EngineServices& services);
    void CollideAndDrawScreens(const EngineServices& services);
    void LevelLikeScene(const EngineServices& services, bool objects);

    void CreditsFrame(const EngineServices& services);
    void CreditsTimeline(const EngineServices& services);
    void Flash(const EngineServices& services) const;
    void MissionFrame(const EngineServices& services);
    void MissionSteps(const EngineServices& services);
    double TimelineMs() const;

    GameWindow* m_window = nullptr;  // borrowed from the shell
    ScreenSize m_screen;
    Level m_level;
    LevelView m_view;
    MapScreen m_map;
    GameObject* m_heroObject = nullptr;  // owned by the manager
    SessionHero* m_hero = nullptr;       // the same object's session side
    bool m_startHold = true;
    ControlBindings m_bindings;
    float m_forwardBackValue = 0.0f;
    float m_leftRightValue = 0.0f;
    std::array<tfShape*, 2> m_cursor{};  // the two "CURSOR" elements; owned by the stage
    int m_creditsStep = 0;
    int m_missionStep = 0;
    bool m_paused = false;
    SessionKind m_kind = SessionKind::None;
    float m_volume = 100.0f;
    Stopwatch m_volumeKeyClock;
    bool m_minimenuOpen = false;
    bool m_cameraWasFrozen = false;
    bool m_pauseRequested = false;
    bool m_resumeRequested = false;
    bool m_winLatch = false;
    Stopwatch m_winLatchClock;
    StoryBook m_story;
    Stopwatch m_pageClock;
    bool m_fading = false;
    Stopwatch m_fadeClock;
    IntroSoundtrack m_introSoundtrack;
    std::unique_ptr<GameObjectManager> m_manager;
    std::string m_sessionFile;
    Stopwatch m_minimenuClock;
    int32_t m_bronze = 0;
    int32_t m_silver = 0;
    int32_t m_gold = 0;
    int32_t m_green = 0;
    int32_t m_carriedPoints = 0;
    bool m_levelStarted = false;
    bool m_done = false;
    int8_t m_result = 0;
    bool m_cursorWasShown = false;
    std::string m_hitText;
    // Stands in for the hero's play time, which drives the credits and medal screen,
    // when their level has no hero: started when the level has loaded, stopped while
    // the game is paused.
    Stopwatch m_timelineClock;
};
