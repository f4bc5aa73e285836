/*
 * Runs a story one frame at a time and ends it through the shared session context. Start loads the
 * page movies and what the first page's kind needs, and must come before the first Frame. Frame
 * turns pad input into key states, moves the cursor, draws, takes the hit text and then lets the
 * handler for the current page act. The intro and demo pages time their fade with one clock, while
 * clicks and page turns wait on another.
 */
#include "Glowmarsh/flow/StorySession.h"

#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/flow/FlowMovies.h"
#include "Glowmarsh/flow/GameActions.h"
#include "Glowmarsh/flow/Minimenu.h"
#include "Glowmarsh/flow/ScreenCursor.h"
#include "Glowmarsh/flow/SessionContext.h"
#include "Base/AsciiCase.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/ScreenMode2D.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

using GameAction::Clear;
using GameAction::IsDown;

namespace {

constexpr std::string_view kIntroFadeOut = "INTRO_FADEOUT";
// In the order of StoryBook::Controls: previous, next, skip, play. ShowPageControls pairs the two
// arrays by index, so they must change together.
constexpr std::array<std::string_view, 4> kPageControls = {"CONTROLS_PREV", "CONTROLS_NEXT", "CONTROLS_SKIP",
                                                          "CONTROLS_PLAY"};
constexpr double kPageGateMs = 500.0;
constexpr double kFadeOutMs = 2500.0;
constexpr double kTimedIntroMs = 32250.0;

}  // namespace

StorySession::StorySession(SessionContext& context, ScreenCursor& cursor, Minimenu& menu)
    : m_context(context), m_cursor(cursor), m_menu(menu)
{
}

void StorySession::Start(const EngineServices& services, const std::string& playlistFile)
{
    Minimenu::LoadMovies(services);
    m_book.Open(StoryPlaylist::Read(playlistFile));
    // Every page's movie is loaded up front under its NAME, so TurnPage can show and hide pages by
    // name alone.
    for (const StoryPlaylist::Page& page : m_book.Playlist().Pages())
        FlowMovies::Load(services, page.name, page.path);
    services.movies.ShowMovie(m_book.CurrentPageName());
    LoadPageKindMovies(services);
    SetScreenMode2D(m_context.screenWidth, m_context.screenHeight);
    if (!m_book.HasNoCursorPage())
        services.movies.ShowMovie(MovieNames::kCursor);
    // The page clock starts here, so a mouse button or key still held from before cannot click or
    // turn a page during the first 500 ms.
    m_pageClock.Start();
}

// What the first page's kind needs: the fade-out, the intro's sounds, the cursor and
// the page controls.
void StorySession::LoadPageKindMovies(const EngineServices& services)
{
    const std::string& first = m_book.CurrentPageName();
    if (EqualsIgnoreCase(first, "INTRO")) {
        FlowMovies::Load(services, kIntroFadeOut, "Data\\UI\\Intro\\Intro_FadeOut.tfm");
        m_introSoundtrack.Create(services);
    } else if (m_book.IsDemoPage()) {
        FlowMovies::Load(services, kIntroFadeOut, "Data\\UI\\Intro\\Intro_FadeOut.tfm");
    } else if (EqualsIgnoreCase(first, "TUTORIAL")) {
        FlowMovies::Load(services, MovieNames::kCursor, MovieNames::kCursorFile);
        m_cursor.Take(services, true);
    } else if (!m_book.IsSpecialPage()) {
        FlowMovies::Load(services, MovieNames::kCursor, MovieNames::kCursorFile);
        FlowMovies::Load(services, kPageControls[0], "Data\\Levels\\Stagecraze\\Story\\Controls\\Controls_Prev.tfm");
        FlowMovies::Load(services, kPageControls[1], "Data\\Levels\\Stagecraze\\Story\\Controls\\Controls_Next.tfm");
        FlowMovies::Load(services, kPageControls[2], "Data\\Levels\\Stagecraze\\Story\\Controls\\Controls_Skip.tfm");
        FlowMovies::Load(services, kPageControls[3], "Data\\Levels\\Stagecraze\\Story\\Controls\\Controls_Play.tfm");
        m_cursor.Take(services, true);
    }
}

void StorySession::Frame(const EngineServices& services)
{
    Clear(services, GameAction::kMap);
    m_context.pause.Serve(services, m_menu, nullptr);
    // Pad buttons must become key states before the page handlers run: TutorialPage reads them as
    // actions.
    JoystickMapping(services);
    if (!m_book.HasNoCursorPage())
        m_cursor.Follow(services, m_context.screenWidth, m_context.screenHeight);
    m_context.DrawStage(services);

    const std::string& page = m_book.CurrentPageName();
    if (EqualsIgnoreCase(page, "INTRO"))
        IntroPage(services);
    if (EqualsIgnoreCase(page, "SC_INTRO"))
        TimedIntroPage();
    // The hit test uses the position Follow gave the first element in this frame, and its text
    // must be fresh before the tutorial and ordinary pages read it.
    m_cursor.HitTest(services);
    if (EqualsIgnoreCase(page, "TUTORIAL"))
        TutorialPage(services);
    if (m_book.IsDemoPage())
        FadingPage(services);
    // The ordinary page comes last because it can turn the page; a handler after it would see a
    // different current page from the one tested above.
    if (!m_book.IsSpecialPage())
        NormalPage(services);
}

void StorySession::JoystickMapping(const EngineServices& services)
{
    const ControlBindings& bindings = m_context.bindings;
    if (bindings.controlType != ControlBindings::kJoystick)
        return;
    m_forwardBackValue = ControlBindings::AxisValue(services.input, bindings.forwardBackwardAxis);
    m_leftRightValue = ControlBindings::AxisValue(services.input, bindings.leftRightAxis);
    const std::pair<uint8_t, int> buttons[] = {{bindings.jumpButton, GameAction::kJump},
                                               {bindings.camButton, GameAction::kCam},
                                               {bindings.pu1Button, GameAction::kPowerUp1},
                                               {bindings.pu2Button, GameAction::kPowerUp2}};
    for (const auto& [button, action] : buttons)
        if (services.input.IsJoystickButtonDown(button))
            services.input.SetKeyState(action, 1);
}

void StorySession::IntroPage(const EngineServices& services)
{
    // Runs first, so the sound starts to fade in the same frame that saw Jump.
    FadingPage(services);
    // While the picture fades the sound goes with it.
    std::optional<float> fadeShare;
    // The share falls from 1 to 0 over the fade: after 1250 ms it is (2500 - 1250) * 0.0004 = 0.5.
    // The max keeps it from going below zero in a late frame.
    if (m_fading)
        fadeShare = static_cast<float>(std::max(0.0, (kFadeOutMs - m_fadeClock.ElapsedMs()) * 0.0004));
    m_introSoundtrack.Update(services, fadeShare);
}

void StorySession::TimedIntroPage()
{
    // The fade clock serves here as the page's running time, started on its first frame rather
    // than in Start. m_fading marks it as started, so later frames do not restart it.
    if (!m_fading) {
        m_fading = true;
        m_fadeClock.Start();
    }
    if (m_fadeClock.ElapsedMs() > kTimedIntroMs)
        m_context.Finish(SessionOutcome::Victory, true);
}

// The intro and the demo pages fade out on Jump and end when the fade is over.
void StorySession::FadingPage(const EngineServices& services)
{
    if (!m_fading && m_context.JumpDown(services)) {
        m_fading = true;
        m_fadeClock.Start();
        services.movies.ShowMovie(kIntroFadeOut);
    }
    if (m_fading && m_fadeClock.ElapsedMs() > kFadeOutMs)
        m_context.Finish(SessionOutcome::Victory, true);
}

void StorySession::TutorialPage(const EngineServices& services)
{
    const std::string& hit = m_cursor.HitText();
    if (services.input.IsMouseButtonDown(1) && m_pageClock.ElapsedMs() > kPageGateMs) {
        if (hit == "TUTORIAL | TUT_CHOICE_TUT_BUTTON") {
            m_pageClock.Restart();
            m_context.Finish(SessionOutcome::Tutorial, true);
        }
        if (hit == "TUTORIAL | TUT_CHOICE_NOTUT_BUTTON") {
            m_pageClock.Restart();
            m_context.Finish(SessionOutcome::Victory, true);
        }
    }
    // Unlike the click above, these actions do not wait for the page clock. With both down, the
    // second call sets the result, so Jump wins.
    if (IsDown(services, GameAction::kCam))
        m_context.Finish(SessionOutcome::Tutorial, true);
    if (IsDown(services, GameAction::kJump))
        m_context.Finish(SessionOutcome::Victory, true);
}

void StorySession::NormalPage(const EngineServices& services)
{
    services.movies.HideMovie(MovieNames::kCursor);
    // Navigate can hide the controls and turn the page, so it runs before ShowPageControls, which
    // then sets those of the new page in the same frame.
    Navigate(services);
    m_menu.Update(services, true);
    if (const auto choice = m_menu.Choice(services))
        m_context.Finish(*choice, false);
    ShowPageControls(services);
    services.movies.ShowMovie(MovieNames::kCursor);  // last, so it is drawn on top
}

void StorySession::Navigate(const EngineServices& services)
{
    const ControlBindings& bindings = m_context.bindings;
    const bool mouse = services.input.IsMouseButtonDown(1);
    bool left, right, jump, skip;
    bool padMoved = false;
    if (bindings.controlType == ControlBindings::kJoystick) {
        const float pov = services.input.GetJoystickPov();
        // The hat counts as input in any direction, but turns a page only at exactly 270 or 90; a
        // diagonal such as 45 merely passes the input check below.
        padMoved = pov != InputDevice::kPovCentred;
        // The pad branch reads buttons, not actions. JoystickMapping has also raised kCam for the
        // cam button, which means skip on the keyboard but next page here; reading both would do
        // both for one press.
        left = m_leftRightValue < -0.5f || pov == 270.0f || m_context.JoystickButton(services, bindings.pu1Button);
        right = m_leftRightValue > 0.5f || pov == 90.0f || m_context.JoystickButton(services, bindings.camButton);
        jump = m_context.JoystickButton(services, bindings.jumpButton);
        skip = m_context.JoystickButton(services, bindings.pu2Button);
    } else {
        left = IsDown(services, GameAction::kTurnLeft);
        right = IsDown(services, GameAction::kTurnRight);
        jump = IsDown(services, GameAction::kJump);
        skip = IsDown(services, GameAction::kCam);
    }
    const bool anyInput = mouse || left || right || jump || skip || padMoved;
    if (m_pageClock.ElapsedMs() <= kPageGateMs || !anyInput)
        return;
    for (std::string_view controls : kPageControls)
        services.movies.HideMovie(controls);
    const std::string& hit = m_cursor.HitText();
    if (hit == "CONTROLS_NEXT | CONTROLS_NEXT_BUTTON" || right)
        TurnPage(services, 1);
    if (hit == "CONTROLS_PREV | CONTROLS_PREV_BUTTON" || left)
        TurnPage(services, -1);
    // Read after the turns, so it speaks of the page now showing. With three pages, Right and Jump
    // together on the second turn to the third and then count as Play.
    const bool lastPage = m_book.IsLastPage();
    if (hit == "CONTROLS_SKIP | CONTROLS_SKIP_BUTTON" || (!lastPage && skip)) {
        m_context.Finish(SessionOutcome::Victory, true);
        m_pageClock.Restart();
    }
    if (hit == "CONTROLS_PLAY | CONTROLS_PLAY_BUTTON" || (lastPage && jump)) {
        m_context.Finish(SessionOutcome::Victory, true);
        m_pageClock.Restart();
    }
}

void StorySession::TurnPage(const EngineServices& services, int step)
{
    services.movies.HideMovie(MovieNames::kCursor);
    // The old page must be hidden before Turn changes the current name. At either end Turn does
    // nothing, so the same page is hidden and shown again and the clock still restarts.
    services.movies.HideMovie(m_book.CurrentPageName());
    m_book.Turn(step);
    services.movies.ShowMovie(m_book.CurrentPageName());
    m_pageClock.Restart();
}

void StorySession::ShowPageControls(const EngineServices& services) const
{
    const std::array<PageControl, 4> controls = m_book.Controls();
    for (size_t i = 0; i < kPageControls.size(); ++i) {
        switch (controls[i]) {
        case PageControl::Hide: services.movies.HideMovie(kPageControls[i]); break;
        case PageControl::Show: services.movies.ShowMovie(kPageControls[i]); break;
        case PageControl::Keep: break;
        }
    }
}
