/*
 * Plays the closing scene of a mission and steps it from the mission page to the medal and on to
 * Continue. Start loads the movies, opens the finale level and sets m_step to 1; if the level does
 * not open, the step is left alone and the clock is not started. Frame then runs in a fixed order:
 * pause, input filtering, scene, menu, Steps, objects and finally the finale's screens. Steps
 * advances by play time, and both a menu choice and WaitForContinue end the session through the
 * context's Finish.
 */
#include "Glowmarsh/flow/MedalScreen.h"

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
#include "Platform/GameFile.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Sound/SoundManager.h"

#include <string>
#include <string_view>

using GameAction::Clear;

namespace {

// "Data\UI\Common\ZEP_Mission_Gold" for "GOLD": the word capitalised, but NOMEDAL
// keeps its inner capital.
std::string MedalFile(const std::string& medalWord)
{
    if (medalWord == "NOMEDAL")
        return "Data\\UI\\Common\\ZEP_Mission_NoMedal";
    std::string file = "Data\\UI\\Common\\ZEP_Mission_" + medalWord.substr(0, 1);
    // The first letter is kept and only A to Z are lowered, without regard to locale: "GOLD" gives
    // "G" and then "old".
    for (size_t i = 1; i < medalWord.size(); ++i)
        file.push_back(static_cast<char>(medalWord[i] >= 'A' && medalWord[i] <= 'Z' ? medalWord[i] - 'A' + 'a'
                                                                                      : medalWord[i]));
    return file;
}

}  // namespace

// Only references are kept, so the four objects must outlive this one.
MedalScreen::MedalScreen(SessionContext& context, ScreenCursor& cursor, Minimenu& menu, LevelStage& stage)
    : m_context(context), m_cursor(cursor), m_menu(menu), m_stage(stage)
{
}

// Tests from the highest medal down, and reaching a threshold is enough: with 10, 20, 30 and 40, a
// score of 30 is gold and 9 is no medal. The thresholds are expected to rise from bronze to green;
// if green were the lowest, it would hide the others.
const char* MedalScreen::MedalMovie(int32_t points, int32_t bronze, int32_t silver, int32_t gold, int32_t green)
{
    if (points >= green)
        return "ZEP_MISSION_GREEN";
    if (points >= gold)
        return "ZEP_MISSION_GOLD";
    if (points >= silver)
        return "ZEP_MISSION_SILVER";
    if (points >= bronze)
        return "ZEP_MISSION_BRONZE";
    return "ZEP_MISSION_NOMEDAL";
}

// Worked out afresh at each call. Start loads the movie by this name and Steps shows it by the
// same name, so the score must not change in between.
const char* MedalScreen::EarnedMedal() const
{
    const SessionContext::Score& score = m_context.score;
    return MedalMovie(score.points, score.bronze, score.silver, score.gold, score.green);
}

void MedalScreen::Start(const EngineServices& services, GameWindow* window)
{
    Minimenu::LoadMovies(services);
    FlowMovies::Load(services, MovieNames::kLevelWinContinue, MovieNames::kLevelWinContinueFile);
    FlowMovies::Load(services, MovieNames::kCursor, MovieNames::kCursorFile);
    LoadMedalMovie(services);

    m_cursor.Take(services, false);
    // The full map is preferred; the demo's map is used when that file is absent.
    const char* level = GameFileExists("Data\\Levels\\MissComp.map") ? "MissComp.map" : "MissCompDemo.map";
    if (!m_stage.OpenFinaleLevel(services, window, level))
        return;
    ShowMissionPage(services);
    m_step = 1;
    m_context.bindings.ReadUseControlBinding(services.input);
    // Started after the level has opened, so loading time does not count towards the steps.
    m_timelineClock.Start();
}

// The finale level is a scene, not a level to play: the objectives page its loading
// put up (no level time, no Wumpets to free) and the level's award and Continue
// screens give way to the mission's own page, which stays over the scene and the medal.
void MedalScreen::ShowMissionPage(const EngineServices& services) const
{
    FlowMovies::Load(services, kMissionCompleteMovie, "Data\\UI\\Common\\ZEP_Mission_Complete.tfm");
    for (std::string_view movie : {MovieLoadScreen::kObjectivesMovie, MovieLoadScreen::kLoadingMovie,
                                   MovieNames::kAwardScores, MovieNames::kContinue})
        services.movies.HideMovie(movie);
    services.movies.ShowMovie(kMissionCompleteMovie);
}

// The earned medal's movie, with the final score in every copy of its text.
void MedalScreen::LoadMedalMovie(const EngineServices& services) const
{
    const std::string medal = EarnedMedal();
    // Cuts the common prefix that the names in MedalMovie must keep: "ZEP_MISSION_GOLD" leaves
    // "GOLD", which leads to the file ZEP_Mission_Gold.tfm and the element MISSION_GOLD_BASE.
    const std::string medalWord = medal.substr(std::string_view("ZEP_MISSION_").size());
    FlowMovies::Load(services, medal, MedalFile(medalWord) + ".tfm");
    services.movies.ResetFindMarks();
    FlowMovies::SetTexts(services, medal, "MISSION_" + medalWord + "_BASE",
                         "Your Final Score is " + std::to_string(m_context.score.points), 8);
}

void MedalScreen::Frame(const EngineServices& services)
{
    if (SessionHero* hero = m_stage.Hero())
        hero->ReapplyJoystickBindings(services.input);
    m_context.pause.Serve(services, m_menu, &m_timelineClock);
    // Must follow Serve, because TakeKey spares the Pause press that a switch made in this frame
    // and removes any other.
    m_context.pause.TakeKey(services);  // the finale pauses by its menu alone
    using namespace GameAction;
    // Jump is held only as far as Steps, which may take it as Continue; it is cleared again before
    // ObjectPasses, so the level's objects do not react to it.
    if (m_context.JumpDown(services))
        services.input.SetKeyState(kJump, 1);
    ClearAll(services, {kForward, kBackward, kTurnLeft, kTurnRight, kCam, kPowerUp2, kMap});
    if (!m_menu.IsOpen())
        ClearAll(services, {kPowerUp1, kUnbound277});
    m_stage.Scene(services, false);
    m_stage.StartHold(services, false);
    // Comes before the menu's Choice, which judges a click by the cursor's last hit test.
    m_cursor.HitTest(services);
    m_menu.Update(services, false);
    m_cursor.Follow(services, m_context.screenWidth, m_context.screenHeight);
    if (const auto choice = m_menu.Choice(services))
        m_context.Finish(*choice, false);
    Steps(services);
    Clear(services, kJump);
    if (GameObjectManager* manager = m_stage.Manager()) {
        manager->SetMapEnabled(false);
        m_stage.View().ObjectPasses(services, *manager);
        manager->CollisionPass(services.sounds);
    } else {
        m_stage.View().DrawFloor();
    }
    m_stage.FinaleScreens(services);
}

void MedalScreen::Steps(const EngineServices& services)
{
    MovieStage& stage = services.movies;
    Clear(services, GameAction::kMap);
    // At most one step is taken per frame. If play time is already 15000 ms at step 1, this frame
    // shows the medal and the next one the cursor.
    if (m_step == 1 && m_stage.PlayTimeMs(m_timelineClock) > 3500.0) {
        for (int i = 0; i < 2; ++i) {
            stage.HideMovie(MovieLoadScreen::kObjectivesMovie);
            stage.HideMovie(MovieLoadScreen::kLoadingMovie);
        }
        stage.ShowMovie(MovieNames::kLevelWinContinue);
        stage.ShowMovie(EarnedMedal());
        m_step = 2;
    } else if (m_step == 2 && m_stage.PlayTimeMs(m_timelineClock) > 14000.0) {
        stage.ShowMovie(MovieNames::kCursor);
        m_step = 10;
    } else if (m_step == 10 && !m_menu.IsOpen() && stage.IsShown(MovieNames::kCursor)) {
        WaitForContinue(services);
    }
}

void MedalScreen::WaitForContinue(const EngineServices& services)
{
    // Closing the minimenu sets the cursor's alpha to 0, so it is raised again here while the
    // player has to aim at the button.
    m_cursor.SetAlpha(1.0f);
    // Frame's own hit test ran before the cursor followed the pointer; this one uses the new
    // position.
    m_cursor.HitTest(services);
    if ((services.input.IsMouseButtonDown(1) && m_cursor.HitIs("ZEP_LEVELWIN_CONTINUE | CONTINUE_BUTTON")) ||
        m_context.JumpDown(services)) {
        m_context.Finish(SessionOutcome::Victory, true);
        Clear(services, GameAction::kJump);
    }
}
