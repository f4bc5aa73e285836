/*
 * Plays the credits as a level scene and acts on a table of times. Start opens the level and arms
 * step 1 only if that worked; Frame then serves the pause, runs scene, cursor and menu, and ends
 * in Steps, which compares the play time with the entry of the current step. A step acts once and
 * moves on to the next, at most one a frame. The session finishes at the last step, or earlier by
 * a choice in the menu.
 */
#include "Glowmarsh/flow/CreditsTimeline.h"

#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/flow/FlowMovies.h"
#include "Glowmarsh/flow/GameActions.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/flow/LevelStage.h"
#include "Glowmarsh/flow/Minimenu.h"
#include "Glowmarsh/flow/ScreenCursor.h"
#include "Glowmarsh/flow/SessionContext.h"
#include "Glowmarsh/core/SessionHero.h"
#include "Glowmarsh/level/MovieLoadScreen.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Movie/tfShape.h"

#include <iterator>
#include <string_view>

namespace {

// The time (ms of play) after which each step acts once.
constexpr double kStepMs[] = {0, 3500, 3750, 10000, 24050, 29100, 34100, 39100, 57100, 75100, 85100, 105500};
// Steps reads the table at m_step, so it needs an entry for each step from 0 to kLastStep. Entry 0
// only fills the place of the state before the start.
static_assert(std::size(kStepMs) == CreditsTimeline::kLastStep + 1);

// The steps that do more than flash the screen black.
constexpr int kMusicStep = 1;       // the load screens go, the credits' music starts
constexpr int kBorderStep = 2;      // the credits' two movies show
constexpr int kWalkAwayStep = 3;    // the hero walks off into the distance
constexpr int kComeBackStep = 7;    // a flash; the hero, at rest, glides back and turns about

}  // namespace

CreditsTimeline::CreditsTimeline(SessionContext& context, ScreenCursor& cursor, Minimenu& menu, LevelStage& stage)
    : m_context(context), m_cursor(cursor), m_menu(menu), m_stage(stage)
{
}

void CreditsTimeline::Start(const EngineServices& services, GameWindow* window)
{
    Minimenu::LoadMovies(services);
    FlowMovies::Load(services, MovieNames::kCursor, MovieNames::kCursorFile);
    m_cursor.Take(services, false);
    if (!m_stage.OpenFinaleLevel(services, window, "Credits.map"))
        return;
    // Reached only with a loaded level: otherwise m_step stays 0 and Steps returns at once. The
    // clock starts here so that loading does not count as play time.
    m_step = 1;
    m_timelineClock.Start();
}

void CreditsTimeline::Frame(const EngineServices& services)
{
    if (SessionHero* hero = m_stage.Hero())
        hero->ReapplyJoystickBindings(services.input);
    m_context.pause.Serve(services, m_menu, &m_timelineClock);
    m_context.pause.TakeKey(services);  // the finale pauses by its menu alone
    using namespace GameAction;
    // Cleared before the scene runs, so that nothing later in the frame sees these actions as
    // down. The two below stay readable while the menu is open.
    ClearAll(services, {kJump, kCam, kPowerUp2, kMap});
    if (!m_menu.IsOpen())
        ClearAll(services, {kPowerUp1, kUnbound277});
    m_stage.Scene(services, true);
    m_stage.StartHold(services, false);
    m_cursor.HitTest(services);
    m_menu.Update(services, false);
    m_cursor.Follow(services, m_context.screenWidth, m_context.screenHeight);
    if (const auto choice = m_menu.Choice(services))
        m_context.Finish(*choice, false);
    Steps(services);
    if (GameObjectManager* manager = m_stage.Manager())
        manager->CollisionPass(services.sounds);
    m_stage.FinaleScreens(services);
}

void CreditsTimeline::Steps(const EngineServices& services)
{
    // The time must be past the entry: step 2 does not act at 3750 ms but does at 3751. After a
    // long frame the steps catch up one by one: at 10001 ms with step 1 due, steps 1, 2 and 3 act
    // in three successive frames.
    if (m_step < 1 || m_step > kLastStep || m_stage.PlayTimeMs(m_timelineClock) <= kStepMs[m_step])
        return;
    // Returns before the increment below, so m_step never goes beyond kLastStep.
    if (m_step == kLastStep) {
        m_context.Finish(SessionOutcome::Victory, true);
        return;
    }
    MovieStage& stage = services.movies;
    SoundManager& sounds = services.sounds;
    SessionHero* hero = m_stage.Hero();
    switch (m_step) {
    case kMusicStep:
        for (int i = 0; i < 2; ++i) {
            stage.HideMovie(MovieLoadScreen::kObjectivesMovie);
            stage.HideMovie(MovieLoadScreen::kLoadingMovie);
        }
        sounds.CreateNamedSound("LevelBKMusic", 3);
        sounds.LoadCurrent("Data\\Sound\\Music\\Credits.ogg");
        sounds.SetCurrentPlayMode(1);
        sounds.SetCurrentVolume(20.0f);
        sounds.PlayCurrent();
        break;
    case kBorderStep:
        FlowMovies::Load(services, "ZEP_CREDITS_BORDER", "Data\\UI\\Credits\\ZEP_Credits_Border.tfm");
        FlowMovies::Load(services, "ZEP_CREDITS_QS", "Data\\UI\\Credits\\ZEP_Credits_QS.tfm");
        // The flash movie has to be loaded by now, as step 4 is the first to flash.
        FlowMovies::Load(services, MovieNames::kBlackFlash, MovieNames::kBlackFlashFile);
        stage.ShowMovie("ZEP_CREDITS_BORDER");
        stage.ShowMovie("ZEP_CREDITS_QS");
        break;
    case kWalkAwayStep:
        if (hero)
            hero->WalkTo(0.0f, 0.0f, -50.0f, 0.0f);
        break;
    case kComeBackStep:
        Flash(services);
        if (hero) {
            hero->ResetToIdleAnimation();
            hero->GlideTo(0.0f, 7.5f, 0.0f, 1.0f);
            hero->SetHeading(180.0f);
        }
        break;
    // Steps 4, 5, 6, 8, 9 and 10 come here.
    default:  // every other step only flashes
        Flash(services);
        break;
    }
    // Moves on even when there was no hero to act on, so the timeline cannot get stuck.
    ++m_step;
}

void CreditsTimeline::Flash(const EngineServices& services) const
{
    // The find goes on from the stage's marks, so without the reset a later flash might not find
    // the element again.
    services.movies.ResetFindMarks();
    if (tfShape* flash = services.movies.FindNextElement(MovieNames::kBlackFlash, "BLACK_FLASH"))
        flash->Restart();
    services.movies.ShowMovie(MovieNames::kBlackFlash);
}
