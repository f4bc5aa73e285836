/*
 * Runs a level from loading to its win or loss. Start loads the screens, the maps and the hero;
 * Frame then shows the objectives screen until the player leaves it, and from that same frame on
 * runs PlayFrame. m_started divides the two phases, and m_loadFailed turns the first frame into a
 * loss. Menu choices and the win and restart screens end the session through the shared context,
 * while cursor, menu and stage are borrowed.
 */
#include "Glowmarsh/flow/LevelSession.h"

#include <cstdio>
#include <string>

#include "Base/Content/MiniGameContent.h"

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
#include "Glowmarsh/objects/scripting/AmbientSound.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/GlStateKeeper.h"
#include "torvStatic/View/ScreenMode2D.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"

#include <GL/gl.h>

#include <string_view>
#include <utility>

using GameAction::Clear;
using GameAction::ClearAll;
using GameAction::IsDown;

namespace {

// How long the win screen stands before it shows its cursor and can be left.
constexpr double kWinCursorDelayMs = 10000.0;

// One movie to load: the name the stage knows it by, and its file.
struct MovieFile {
    std::string_view name;
    std::string_view file;
};

// The screens of a level; the level's objects show most of them by name.
constexpr MovieFile kLevelMovies[] = {
    {MovieNames::kBlackIn, "Data\\UI\\Common\\ZEP_BlackIn.tfm"},
    {MovieNames::kLevelWinBlackIn, "Data\\UI\\Common\\ZEP_LevelWin_BlackIn.tfm"},
    {MovieNames::kBlackIn33, "Data\\UI\\Common\\ZEP_BlackIn33.tfm"},
    {Minimenu::kBlackIn50Movie, Minimenu::kBlackIn50File},
    {MovieNames::kBlackOut, "Data\\UI\\Common\\ZEP_BlackOut.tfm"},
    {MovieNames::kBlackOut33, "Data\\UI\\Common\\ZEP_BlackOut33.tfm"},
    {Minimenu::kBlackOut50Movie, Minimenu::kBlackOut50File},
    {MovieNames::kBlackOutLevelWin, "Data\\UI\\Common\\ZEP_BlackOut_LevelWin.tfm"},
    {MovieNames::kBlackFlash, MovieNames::kBlackFlashFile},
    {MovieNames::kDeathFadeOut, "Data\\UI\\Death\\ZEP_Death_FadeOut.tfm"},
    {MovieNames::kContinue, "Data\\UI\\Common\\ZEP_Continue.tfm"},
    {MovieNames::kLevelWinContinue, MovieNames::kLevelWinContinueFile},
    {MovieNames::kLevelTime, "Data\\UI\\Common\\ZEP_Level_Time.tfm"},
    {MovieNames::kLevelLives, "Data\\UI\\Common\\ZEP_Level_Lives.tfm"},
    {MovieNames::kLevelWumpets, "Data\\UI\\Common\\ZEP_Level_Wumps.tfm"},
    {MovieNames::kLevelRestart, "Data\\UI\\Common\\ZEP_Level_Restart.tfm"},
    {MovieNames::kLevelWin, "Data\\UI\\Common\\ZEP_Level_Win.tfm"},
    {MovieNames::kPuzzleLose, "Data\\UI\\Common\\ZEP_Puzzle_Lose.tfm"},
    {MovieNames::kPuzzleTime, "Data\\UI\\Common\\ZEP_Puzzle_Time.tfm"},
    {MovieNames::kPuzzleWin, "Data\\UI\\Common\\ZEP_Puzzle_Win.tfm"},
    {MovieNames::kToNormalScreen, "Data\\UI\\Common\\ZEP_ToNormalScreen.tfm"},
    {MovieNames::kToWideScreen, "Data\\UI\\Common\\ZEP_ToWideScreen.tfm"},
    {Minimenu::kMovie, Minimenu::kMovieFile},
    {MovieNames::kCountDown, "Data\\UI\\Common\\ZEP_CountDown321.tfm"},
    {MovieNames::kMedalBronze, "Data\\UI\\Common\\ZEP_Medal_Bronze.tfm"},
    {MovieNames::kMedalSilver, "Data\\UI\\Common\\ZEP_Medal_Silver.tfm"},
    {MovieNames::kMedalGold, "Data\\UI\\Common\\ZEP_Medal_Gold.tfm"},
    {MovieNames::kMedalGreen, "Data\\UI\\Common\\ZEP_Medal_Green.tfm"},
    {MovieNames::kAwardScores, "Data\\UI\\LevelMan\\ZEP_AwardScores.tfm"},
};

}  // namespace

LevelSession::LevelSession(SessionContext& context, ScreenCursor& cursor, Minimenu& menu, LevelStage& stage)
    : m_context(context), m_cursor(cursor), m_menu(menu), m_stage(stage)
{
}

// The two failures end differently. A missing file sets done at once, so no frame is run; a
// damaged one only sets m_loadFailed, and Frame reports the loss. Both return before the map
// texts, the hero and the cursor are set up.
void LevelSession::Start(const EngineServices& services, const std::string& levelFile, GameWindow* window)
{
    // Cleared so that an earlier failure does not count against this start.
    m_loadFailed = false;
    m_stage.Open(services);
    // The manager is used without a null check, so the stage must have been opened first.
    AmbientSound::AddTo(*m_stage.Manager(), services);
    for (const MovieFile& movie : kLevelMovies)
        FlowMovies::Load(services, movie.name, movie.file);
    LoadMiniGameMovies(services);
    m_map.LoadTextMovie(services);
    // Needs the award movie, which the loop above has loaded.
    FillAwardTexts(services);
    m_stage.View().SetUpFog(true);

    m_stage.SetUpLoadScreen(services, window);
    // This map is loaded for every level, ahead of the level's own file.
    m_stage.GetLevel().LoadMapFile("Data\\Levels\\ZEPC_Dth_001.map", services, false,
                                   Vector3(1000.0f, 0.0f, 1000.0f));
    switch (m_stage.LoadLevelFile(services, levelFile)) {
    case LevelStage::FileLoad::Whole:
        break;
    case LevelStage::FileLoad::Missing:
        m_context.done = true;  // nothing to play: no result, the launcher brings its window back
        return;
    case LevelStage::FileLoad::Damaged:
        m_loadFailed = true;
        return;
    }
    m_map.FillTexts(m_stage.GetLevel());
    // The hero is made by the level file, so the search has to wait until that has loaded.
    m_stage.FindHero(false);
    m_cursor.Take(services, false);
    m_stage.View().LoadFloor(services);
    m_map.LoadFades(services);
    // Hidden last, so that a title still on show covers the loading up to its end.
    if (services.movies.IsShown(FlowMovies::kTitle))
        services.movies.HideMovie(FlowMovies::kTitle);
}

// The sequence game's screens, which its machines show and hide, and the walkway's
// arrows.
void LevelSession::LoadMiniGameMovies(const EngineServices& services)
{
    namespace Seq = MiniGameContent::Sequence;
    for (const MiniGameContent::NamedFile& movie : Seq::kMovies)
        FlowMovies::Load(services, movie.name, movie.path);
    // Numbers start at 1 and have two digits: 7 gives the name ZEP_PUZSEQ_ICON_07, and the file is
    // the folder, that name and ".tfm".
    for (unsigned n = 1; n <= Seq::kIconMovies; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "ZEP_PUZSEQ_ICON_%02u", n);
        FlowMovies::Load(services, name, std::string(Seq::kIconMovieFolder) + name + ".tfm");
    }
    for (const MiniGameContent::Walkway::ArrowMovie& movie : MiniGameContent::Walkway::kArrowMovies)
        FlowMovies::Load(services, movie.name, movie.path);
}

// The four award thresholds of the objectives screen; each name stands twice.
void LevelSession::FillAwardTexts(const EngineServices& services) const
{
    const SessionContext::Score& score = m_context.score;
    const std::pair<std::string_view, int32_t> texts[] = {{"AWARDSCORES_BRONZE_TEXT", score.bronze},
                                                           {"AWARDSCORES_SILVER_TEXT", score.silver},
                                                           {"AWARDSCORES_GOLD_TEXT", score.gold},
                                                           {"AWARDSCORES_QUILLON_TEXT", score.green}};
    // Reset once, before both passes. Each find goes on from the marks, so the second pass reaches
    // the second element of a name; a reset between the passes would lead back to the first.
    services.movies.ResetFindMarks();
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [name, value] : texts)
            FlowMovies::SetTexts(services, MovieNames::kAwardScores, name, std::to_string(value), 1);
}

// Returns whether the caller should run its end of frame: false after a failed load and while the
// objectives screen stays up, true once the frame was played.
bool LevelSession::Frame(const EngineServices& services)
{
    // A level that could not load whole ends as a lost level at its first frame (the
    // shell clears the result once the session has started), so the launcher gets its
    // marker and the player never meets an empty or unwinnable level.
    if (m_loadFailed) {
        m_context.Finish(SessionOutcome::Loss, false);
        return false;
    }
    if (SessionHero* hero = m_stage.Hero()) {
        hero->ReapplyJoystickBindings(services.input);
        // Dropped before the play frame runs, so the map key has no effect there during a
        // cinematic.
        if (hero->IsInCinematic())
            Clear(services, GameAction::kMap);
    }
    m_context.pause.ServeLevel(services, m_menu, m_started);
    // ObjectivesScreen is not called again once the level has started. In the frame the player
    // leaves it, it returns true and play begins without a frame between.
    if (!m_started && !ObjectivesScreen(services))
        return false;
    PlayFrame(services);
    return true;
}

// True once the player has left the screen, in this frame or before.
bool LevelSession::ObjectivesScreen(const EngineServices& services)
{
    m_cursor.Follow(services, m_context.screenWidth, m_context.screenHeight);
    m_context.DrawStage(services);
    m_cursor.HitTest(services);
    // HitIs answers from the HitTest just above, so that call has to come first. Jump leaves the
    // screen wherever the pointer is.
    if ((services.input.IsMouseButtonDown(1) && m_cursor.HitIs("ZEP_CONTINUE | CONTINUE_BUTTON")) ||
        m_context.JumpDown(services))
        LeaveObjectivesScreen(services);
    if (m_menu.IsOpen() && IsDown(services, GameAction::kMap))
        Clear(services, GameAction::kMap);
    // While the map is shown the menu is not updated, and with the menu open the map key is
    // cleared above.
    if (!services.movies.IsShown(MovieNames::kMap))
        m_menu.Update(services, true);
    // A choice in the menu finishes the session even though the level has not started.
    if (const auto choice = m_menu.Choice(services))
        m_context.Finish(*choice, false);
    return m_started;
}

void LevelSession::LeaveObjectivesScreen(const EngineServices& services)
{
    // From here on Frame goes straight to play, and ObjectivesScreen returns true to its caller.
    m_started = true;
    m_cursor.SetAlpha(0.0f);
    for (std::string_view movie : {MovieLoadScreen::kObjectivesMovie, MovieNames::kContinue,
                                   MovieLoadScreen::kLoadingMovie, MovieNames::kAwardScores, MovieNames::kCursor})
        services.movies.HideMovie(movie);
    m_cursor.Take(services, false);
    using namespace GameAction;
    // The play frame follows at once, so without this the jump that left the screen would also
    // reach the hero.
    ClearAll(services, {kForward, kBackward, kTurnLeft, kTurnRight, kJump, kCam, kLeftCtrl, k317, k318, kVolumeUp,
                        kVolumeDown, kScreenshot, kPause, kPowerUp1, kPowerUp2, kMap, kUnbound277});
    // PauseKey ignores the pause key until this gate opens.
    m_menu.RestartGate();
    services.gameClock.Resume();
    services.frameRate.Resume();
    // Starts the frame history afresh, so that it holds only frames of play.
    services.frameRate.ResetHistory();
}

// The order matters. Menu, pause and end screens come first, as they decide the state and the
// cursor's visibility; then the camera moves, the floor and objects are drawn, and the 2D screens
// and the map go on top.
void LevelSession::PlayFrame(const EngineServices& services)
{
    services.sounds.Update();
    m_cursor.HitTest(services);
    if (!services.movies.IsShown(MovieNames::kMap))
        m_menu.Update(services, true);
    if (const auto choice = m_menu.Choice(services))
        m_context.Finish(*choice, false);
    PauseKey(services);
    WinAndRestartScreens(services);

    const int width = m_context.screenWidth;
    const int height = m_context.screenHeight;
    LevelView& view = m_stage.View();
    view.UpdateCamera(services);
    view.FloorPass(services, width, height);
    view.LevelProjection(width, height, true);
    m_cursor.Follow(services, width, height);
    m_stage.StartHold(services, true);
    // Taken after the camera and projection are set for this frame, and before the object passes.
    view.UpdateFrustum(services.cameras);
    // May be null; the object passes, the map and the messages are then left out, while the
    // screens are still drawn.
    GameObjectManager* manager = m_stage.Manager();
    if (manager)
        view.ObjectPasses(services, *manager);
    CollideAndDrawScreens(services);
    if (manager) {
        m_map.Draw(services, *manager, m_stage.Hero(), width, height, m_context.pause.IsPaused());
        // Comes after drawing, so what a message changes shows in the next frame's picture.
        manager->ProcessMessages(services.gameClock);
    }
    if (IsDown(services, GameAction::kScreenshot))
        services.textures.SaveScreenshot();  // one picture for every frame the key is held
}

// The game clock stands still exactly while the game is paused, and the pointer shows
// only then.
void LevelSession::PauseKey(const EngineServices& services)
{
    PauseSwitch& pause = m_context.pause;
    // TakeKey stands first so that a press is taken even while the gate is closed, and does not
    // wait there for it to open.
    if (pause.TakeKey(services) && m_menu.IsGateOpen()) {
        if (pause.IsPaused())
            pause.RequestResume();
        else
            pause.RequestPause();
    }
    // Set from the state in every frame, not at the key press, so a pause the shell asked for has
    // the same effect. WinAndRestartScreens runs later and may make the cursor visible again.
    if (pause.IsPaused()) {
        services.gameClock.Pause();
        m_cursor.SetAlpha(1.0f);
    } else {
        services.gameClock.Resume();
        m_cursor.SetAlpha(0.0f);
    }
}

void LevelSession::WinAndRestartScreens(const EngineServices& services)
{
    MovieStage& stage = services.movies;
    // The win screen's cursor comes 10 s after the screen: the latch's clock starts
    // when the screen first shows (started again every frame, it would never get there
    // and the screen could never be left).
    if (stage.IsShown(MovieNames::kLevelWinContinue) && !m_winLatch && !stage.IsShown(MovieNames::kCursor)) {
        // The latch means the wait is running. It keeps the clock from being started again, and
        // once the wait is over the shown cursor keeps the latch from being set anew.
        m_winLatch = true;
        m_winLatchClock.Start();
    }
    if (m_winLatch) {
        // The hero's map is closed in every frame of the wait, so it cannot cover the win screen.
        m_stage.CloseHeroMap(services);
        if (m_winLatchClock.ElapsedMs() > kWinCursorDelayMs) {
            stage.ShowMovie(MovieNames::kCursor);
            m_winLatch = false;
        }
    }
    // Read once, so both screens below judge the same state of the button.
    const bool click = services.input.IsMouseButtonDown(1);
    // The cursor must be on show, so neither a click nor jump can leave this screen during the
    // wait. An open menu also blocks it.
    if (stage.IsShown(MovieNames::kLevelWinContinue) && stage.IsShown(MovieNames::kLevelWin) && !m_menu.IsOpen() &&
        stage.IsShown(MovieNames::kCursor)) {
        m_stage.CloseHeroMap(services);
        m_cursor.SetAlpha(1.0f);
        if ((click && m_cursor.HitIs("ZEP_LEVELWIN_CONTINUE | CONTINUE_BUTTON")) || m_context.JumpDown(services)) {
            m_context.Finish(SessionOutcome::Victory, false);  // the hero has written the score
            // Cleared so that the rest of the frame does not take the same press as a jump.
            Clear(services, GameAction::kJump);
        }
    }
    // This screen has no wait: a click on its button or jump ends the session as a loss at once.
    if (stage.IsShown(MovieNames::kLevelRestart) && !m_menu.IsOpen()) {
        m_cursor.SetAlpha(1.0f);
        if ((click && m_cursor.HitIs("ZEP_LEVEL_RESTART | LEVEL_RESTART_BUTTON")) || m_context.JumpDown(services)) {
            m_context.Finish(SessionOutcome::Loss, false);
            Clear(services, GameAction::kJump);
        }
    }
}

// Collision after the object passes, then the 2D screens over the picture.
void LevelSession::CollideAndDrawScreens(const EngineServices& services)
{
    if (GameObjectManager* manager = m_stage.Manager())
        manager->CollisionPass(services.sounds);
    // Fog belongs to the level's picture and would tint the flat screens drawn next.
    m_stage.View().DisableFog();
    // What these lines change is kept by hand: the stage pushes the attribute stack
    // itself, and a push inside a push costs Mesa a second node of it (see GlStateKeeper).
    const GlStateKeeper kept{{GL_TEXTURE_2D, GL_DEPTH_TEST},
                             {GlStateKeeper::Value::kViewport, GlStateKeeper::Value::kMatrixMode}};
    // Must follow the keeper above, which has to record the viewport and matrix mode before they
    // change and puts them back when the method ends.
    SetScreenMode2D(m_context.screenWidth, m_context.screenHeight);
    glEnable(GL_TEXTURE_2D);
    m_context.DrawStage(services);
}
