#include "Glowmarsh/flow/LevelStage.h"

#include "Glowmarsh/flow/FlowMovies.h"
#include "Glowmarsh/flow/GameActions.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/level/MovieLoadScreen.h"
#include "Glowmarsh/flow/SessionContext.h"
#include "Glowmarsh/core/SessionHero.h"
#include "Platform/GameFile.h"
#include "Platform/MessageBox.h"
#include "Platform/MissingFiles.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/ScreenMode2D.h"
#include "torvStatic/Runtime/Stopwatch.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int32_t kStartHoldMs = 3250;
constexpr std::string_view kContentCaption = "Glowmarsh";
}  // namespace

LevelStage::LevelStage(SessionContext& context) : m_context(context) {}

LevelStage::~LevelStage() = default;

void LevelStage::Open(const EngineServices& services)
{
    m_view.AddSessionCamera(services);
    m_manager = std::make_unique<GameObjectManager>();
    services.gameClock.Pause();  // loading resumes it
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

// The credits' and the medal screen's level: opened like a level's but under the
// floor's fog alone, with its hero as an actor. False when the file cannot be read.
bool LevelStage::OpenFinaleLevel(const EngineServices& services, GameWindow* window, std::string_view levelFile)
{
    Open(services);
    m_view.SetUpFog(false);
    SetUpLoadScreen(services, window);
    if (LoadLevelFile(services, levelFile) != FileLoad::Whole) {
        m_context.done = true;  // no result: the launcher brings its window back
        return false;
    }
    FindHero(true);
    m_view.LoadFloor(services);
    if (services.movies.IsShown(FlowMovies::kTitle))
        services.movies.HideMovie(FlowMovies::kTitle);
    return true;
}

void LevelStage::SetUpLoadScreen(const EngineServices& services, GameWindow* window)
{
    auto screen = std::make_unique<MovieLoadScreen>();
    screen->SetWindow(window);
    m_level.SetLoadScreen(std::move(screen));
    m_level.SetUpLoadScreen(services, m_manager.get());
}

// The level must load whole: a file that cannot be read, or is cut short or out of
// step, would leave the player an empty or unwinnable level, so such a load is said to
// the player and refused. The content files the level asks for and cannot find are
// named to the player in one box; the level plays on without them.
LevelStage::FileLoad LevelStage::LoadLevelFile(const EngineServices& services, std::string_view name)
{
    const std::string path = std::string(Level::kLevelFolder) + std::string(name);
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(path, bytes)) {
        MessageBox::Show(kContentCaption, "The level " + path + " cannot be found.", MessageBox::Icon::Error);
        return FileLoad::Missing;
    }
    MissingFiles::Watch missing;
    m_level.LoadByName(name, services);
    const std::vector<std::string> missingNames = missing.Names();
    if (!missingNames.empty()) {
        std::string text = "The level " + path + " needs files that cannot be found:";
        for (const std::string& file : missingNames)
            text += "\n" + file;
        MessageBox::Show(kContentCaption, text, MessageBox::Icon::Exclamation);
    }
    if (m_level.LoadFault().empty())
        return FileLoad::Whole;
    MessageBox::Show(kContentCaption, "The level " + path + " cannot be played: " + m_level.LoadFault() + ".",
                     MessageBox::Icon::Error);
    return FileLoad::Damaged;
}

// The hero is the object the level loader named "SuperWumpet"; a level without one
// plays on without the hero's parts of the frame.
void LevelStage::FindHero(bool creditsMode)
{
    m_heroObject = m_manager ? m_manager->FindObject(Level::kHeroName) : nullptr;
    m_hero = m_heroObject ? m_heroObject->AsSessionHero() : nullptr;
    if (!m_hero)
        m_heroObject = nullptr;
    else if (creditsMode)
        m_hero->SetCreditsMode();
}

void LevelStage::CloseHeroMap(const EngineServices& services) const
{
    if (m_hero)
        m_hero->SetMapShown(false);
    GameAction::Clear(services, GameAction::kMap);
}

// The first 3250 ms of the hero's clock: the hero stands still under a frozen camera
// while the level fades in; then both are let go, once. A cinematic playing then (a
// fly-over at level start) holds them itself: they are let go when it has ended, not
// in the middle of it. Nor are they let go while the game is paused: a hold whose time
// ran out in the frame the minimenu opened waits for play to go on, as the camera let
// go under the menu would pull the pointer back to the middle of the window at every
// move, between the menu's buttons.
void LevelStage::StartHold(const EngineServices& services, bool closesMap)
{
    if (!m_startHold || !m_hero)
        return;
    const bool hold = m_hero->GetElapsedMs() < kStartHoldMs;
    if (!hold && (m_hero->IsInCinematic() || m_context.pause.IsPaused()))
        return;
    if (hold && closesMap)
        CloseHeroMap(services);
    m_heroObject->SetInputEnabled(!hold);
    if (Camera* camera = services.cameras.GetActiveCamera()) {
        camera->SetFrozen(hold);
        camera->SetMouseLookLocked(hold);
    }
    if (!hold)
        m_startHold = false;
}

void LevelStage::Scene(const EngineServices& services, bool objects)
{
    m_view.UpdateCamera(services);
    m_view.FloorPass(services, m_context.screenWidth, m_context.screenHeight);
    m_view.LevelProjection(m_context.screenWidth, m_context.screenHeight, false);
    m_view.UpdateFrustum(services.cameras);
    if (objects && m_manager) {
        m_manager->SetMapEnabled(false);
        m_view.ObjectPasses(services, *m_manager);
    } else if (objects) {
        m_view.DrawFloor();  // the floor alone; without objects the caller's passes draw it
    }
}

void LevelStage::FinaleScreens(const EngineServices& services)
{
    m_view.DisableFog();
    SetScreenMode2D(m_context.screenWidth, m_context.screenHeight, -10.0, 10.0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_context.DrawStage(services);
    if (m_manager)
        m_manager->ProcessMessages(services.gameClock);
}

double LevelStage::PlayTimeMs(const Stopwatch& standIn) const
{
    return m_hero ? m_hero->GetElapsedMs() : standIn.ElapsedMs();
}

void LevelStage::ReleaseObjects(const EngineServices& services)
{
    m_hero = nullptr;
    m_heroObject = nullptr;
    if (m_manager) {
        m_manager->RemoveAll(services);
        m_manager.reset();
    }
}

void LevelStage::ReleaseView(const EngineServices& services)
{
    m_view.RemoveSessionCamera(services.cameras);
    m_view.ReleaseFloor(services);
}
