/*
 * Opens and closes the minimenu on Escape and turns clicks or pad buttons into a session outcome.
 * Update opens or closes it, and Choice is then asked for the result, after a cursor hit test.
 * Open and Close only request the pause change; PauseSwitch carries it out when next served and
 * restarts the gate.
 */
#include "Glowmarsh/flow/Minimenu.h"

#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/flow/FlowMovies.h"
#include "Glowmarsh/flow/GameActions.h"
#include "Glowmarsh/flow/ScreenCursor.h"
#include "Glowmarsh/flow/SessionContext.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfAnimation.h"
#include "torvStatic/Movie/tfShape.h"

#include <string_view>

namespace {
constexpr double kGateMs = 750.0;
}  // namespace

// The gate starts closed, so Escape is ignored for the first 750 ms after construction too.
Minimenu::Minimenu(SessionContext& context, ScreenCursor& cursor) : m_context(context), m_cursor(cursor)
{
    m_gateClock.Start();
}

void Minimenu::LoadMovies(const EngineServices& services)
{
    FlowMovies::Load(services, kBlackIn50Movie, kBlackIn50File);
    FlowMovies::Load(services, kMovie, kMovieFile);
    FlowMovies::Load(services, kBlackOut50Movie, kBlackOut50File);
}

bool Minimenu::IsGateOpen() const
{
    // Strictly more than the limit: at exactly 750 ms the gate is still closed.
    return m_gateClock.ElapsedMs() > kGateMs;
}

void Minimenu::Update(const EngineServices& services, bool blackoutRunsWhilePaused)
{
    constexpr uint8_t kMenuButton = 6;  // the pad's seventh button, whatever the bindings
    const bool escape =
        GameAction::IsDown(services, GameAction::kEscape) || m_context.JoystickButton(services, kMenuButton);
    // Read once for both branches, and the else keeps one call from opening the menu and closing
    // it again.
    const bool gateOpen = IsGateOpen();
    if (!m_open && !m_context.pause.IsPaused() && gateOpen && escape)
        Open(services, blackoutRunsWhilePaused);
    else if (m_open && gateOpen && escape)
        Close(services);
}

void Minimenu::Open(const EngineServices& services, bool blackoutRunsWhilePaused)
{
    MovieStage& stage = services.movies;
    m_context.pause.RequestPause();
    m_cursor.SetAlpha(1.0f);
    // Hidden first so that the show below puts it above the menu; the flag tells Close to leave
    // the cursor movie visible.
    if (stage.IsShown(MovieNames::kCursor)) {
        m_cursorWasShown = true;
        stage.HideMovie(MovieNames::kCursor);
    }
    stage.ResetFindMarks();
    if (tfShape* blackout = stage.FindNextElement(kBlackOut50Movie, "BLACKOUT_ANIM")) {
        blackout->Restart();
        // The requested pause stops the movie stage, so without this flag the fade would halt with
        // it.
        if (tfAnimation* animation = blackout->AsAnimation(); animation && blackoutRunsWhilePaused)
            animation->SetRunWhilePaused();
    }
    stage.ShowMovie(kBlackOut50Movie);
    stage.ShowMovie(kMovie);
    stage.ShowMovie(MovieNames::kCursor);  // last, so it is drawn on top
    m_open = true;
}

void Minimenu::Close(const EngineServices& services)
{
    MovieStage& stage = services.movies;
    m_context.pause.RequestResume();
    if (!m_cursorWasShown)
        stage.HideMovie(MovieNames::kCursor);
    stage.HideMovie(kBlackOut50Movie);
    stage.HideMovie(kMovie);
    m_cursorWasShown = false;
    stage.ResetFindMarks();
    if (tfShape* blackin = stage.FindNextElement(kBlackIn50Movie, "BLACKIN_ANIM")) {
        blackin->Restart();
        // The resume is only requested so far and the stage stays paused until it is served, so
        // the fade back must be able to run meanwhile.
        if (tfAnimation* animation = blackin->AsAnimation())
            animation->SetRunWhilePaused();
    }
    stage.ShowMovie(kBlackIn50Movie);
    m_cursor.SetAlpha(0.0f);
    m_open = false;
}

std::optional<SessionOutcome> Minimenu::Choice(const EngineServices& services) const
{
    if (!m_open)
        return std::nullopt;
    // The gate holds back clicks only; the pad buttons below count as soon as the menu is open.
    const bool click = IsGateOpen() && services.input.IsMouseButtonDown(1);
    const ControlBindings& bindings = m_context.bindings;
    std::optional<SessionOutcome> chosen;
    if ((click && m_cursor.HitIs("ZEP_MINIMENU | MINIMENU_RESTART_BUTTON")) ||
        m_context.JoystickButton(services, bindings.pu2Button))
        chosen = SessionOutcome::Loss;
    if ((click && m_cursor.HitIs("ZEP_MINIMENU | MINIMENU_EXIT_BUTTON")) ||
        m_context.JoystickButton(services, bindings.jumpButton))
        chosen = SessionOutcome::Quit;
    return chosen;
}
