#pragma once
#include "Glowmarsh/level/Level.h"
#include "Glowmarsh/flow/LevelView.h"

#include <memory>
#include <string_view>

class GameObject;
class GameObjectManager;
class GameWindow;
class LevelBuilderRegistry;
class SessionHero;
class Stopwatch;
struct EngineServices;
struct SessionContext;

// The 3D world of the level-like sessions (a level, the credits, the medal screen):
// the level object, kept for the whole run, its view, the session's object manager
// and the hero the level made in it, with the hero's start hold.
//
// Owns the level, the view and the manager; the hero is owned by the manager. Borrows
// the session's context for the screen size and to end a session that cannot load.
class LevelStage {
public:
    explicit LevelStage(SessionContext& context);
    ~LevelStage();
    LevelStage(const LevelStage&) = delete;
    LevelStage& operator=(const LevelStage&) = delete;

    void SetBuilders(const LevelBuilderRegistry& builders) { m_level.SetBuilders(builders); }
    Level& GetLevel() { return m_level; }
    LevelView& View() { return m_view; }

    // The session camera, a new manager, the game clock paused until loading resumes
    // it, back-face culling.
    void Open(const EngineServices& services);
    // Open, the floor's fog, the load screen, the level file, its hero in credits mode
    // and the lava floor, for the credits and the medal screen. False when the file
    // cannot be read (the session is then done).
    bool OpenFinaleLevel(const EngineServices& services, GameWindow* window, std::string_view levelFile);
    // The screen the level shows while it loads, drawn in the shell's window.
    void SetUpLoadScreen(const EngineServices& services, GameWindow* window);
    enum class FileLoad { Whole, Missing, Damaged };
    // The level by name. Missing (no file to read) or Damaged (empty, cut short, out of
    // step), after a box that says which file and why: the caller ends the session.
    FileLoad LoadLevelFile(const EngineServices& services, std::string_view name);
    void FindHero(bool creditsMode);

    // The first 3250 ms of the hero's clock; `closesMap` keeps the hero's map shut.
    void StartHold(const EngineServices& services, bool closesMap);
    void CloseHeroMap(const EngineServices& services) const;
    // Camera, lava floor, the level's projection under the floor's fog, and the objects.
    // Without objects the floor waits for the caller's object passes (or DrawFloor).
    void Scene(const EngineServices& services, bool objects);
    // The end of a credits or medal-screen frame: the screens over the picture, then
    // the objects' messages.
    void FinaleScreens(const EngineServices& services);
    // The hero's play time, or `standIn` in a level without a hero.
    double PlayTimeMs(const Stopwatch& standIn) const;

    // At the end of the session, in two steps because the stage's movies go between.
    void ReleaseObjects(const EngineServices& services);
    void ReleaseView(const EngineServices& services);

    GameObjectManager* Manager() const { return m_manager.get(); }
    SessionHero* Hero() const { return m_hero; }
    bool IsHoldingStart() const { return m_startHold; }

private:
    SessionContext& m_context;
    Level m_level;
    LevelView m_view;
    std::unique_ptr<GameObjectManager> m_manager;
    GameObject* m_heroObject = nullptr;  // owned by the manager
    SessionHero* m_hero = nullptr;       // the same object's session side
    bool m_startHold = true;
};
