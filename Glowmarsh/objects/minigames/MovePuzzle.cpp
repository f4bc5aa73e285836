/*
 * Drives the move puzzle as a chain of phases that PlayFrame advances. Collide or a start message
 * leads to Begin; TakeOver, FlyIn and Prepare then lead up to Play, which ends in Win or Lose. A
 * finished phase falls through to the next test, so one update can pass several. The methods share
 * m_phase, and m_holdsHero, which tells that the hero and camera are locked until GiveBackControl
 * frees them. The board decides the moves and the view draws them, while the code here joins both
 * to input, sound, movies and camera.
 */
#include "Glowmarsh/objects/minigames/MovePuzzle.h"

#include <cstdlib>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/minigames/PuzzleShadow.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "Glowmarsh/objects/piece/PieceClocks.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/Movie/tfShape2DText.h"
#include "torvStatic/Runtime/Stopwatch.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

namespace Mp = MiniGameContent::Move;
using MoveBoard = MovePuzzleBoard;

// B+10 (kStartOffset) begins the puzzle, B+11 finishes it.
constexpr int32_t kMoveFinishOffset = 11;
// Counted from the winning move: the solved board stays up this long before the container closes
// and the win screen comes.
constexpr double kOutroMs = 1000.0;
constexpr uint32_t kFlightDelayMs = 1500;
// The spread's upper end is exclusive: a remainder of 0 to 1999 puts a launch 1500 to 3499 ms
// after the times are drawn.
constexpr int kFlightSpreadMs = 2000;
constexpr std::string_view kViewsText = "MOVEPUZZLE_TEXT";

// The camera about the position at heading 0: over the frame for the fly-in, in front
// of it for play.
constexpr float kRiseEyeX = 7.5f, kRiseEyeZ = 10.0f, kRiseEyeY = 15.0f, kRiseTargetY = 4.1f;
constexpr float kMoveRiseMs = 3500.0f;
// Eye and target share one height, so the front view looks level at the frame from 5 units away.
constexpr float kFrontEyeZ = 5.0f, kFrontY = 4.1f;
constexpr float kFrontMs = 3000.0f;
// Relative to the puzzle's position at heading 0: 6.25 wide and 1.25 deep, centred 5 units in
// front.
const MovePuzzle::Box kMoveStartBox{{-3.125f, -0.5f, 4.375f}, {3.125f, 2.0f, 5.625f}};

MiniGameTraits MovePuzzleTraits()
{
    MiniGameTraits traits;
    traits.typeId = LevelTypeIds::kMovePuzzle;
    traits.onState = MovePuzzle::kOnState;
    traits.visibilityRadius = MovePuzzle::kVisibilityRadius;
    return traits;
}

}  // namespace

MovePuzzle::MovePuzzle() : MiniGame(MovePuzzleTraits())
{
    // These are defaults from before a record is read; a builder may replace the end caps
    // afterwards.
    SetEndCaps(true);
    SetHorizontalStep(12.5f);
    SetVerticalStep(2.5f);
    m_start = kMoveStartBox;
}

void MovePuzzle::SetPicture(std::string_view file, const EngineServices& services)
{
    if (file.empty())
        return;
    // The name is cut to 63 characters first, and the view gets the shortened name, so PictureFile
    // and the texture asked for agree.
    m_pictureFile = std::string(file.substr(0, kPictureCapacity));
    m_view.SetPicture(services, m_pictureFile);
}

void MovePuzzle::TurnParts(float degrees)
{
    // The turn is applied to the box as it stands, so turns add up until Load puts the unturned
    // box back.
    m_start.Turn(degrees);
}

void MovePuzzle::Load(const EngineServices& services)
{
    // Starting from the unturned box keeps a second Load from building on earlier turns. The
    // heading therefore has to be applied after loading.
    m_start = kMoveStartBox;
    services.movies.LoadMovie(Mp::kMovie.name, Mp::kMovie.path, services.textures, services.sounds, services.input);
    const std::pair<PieceSound*, const Mp::Sound*> sounds[] = {
        {&m_win, &Mp::kPuzzleWin},   {&m_startSound, &Mp::kStart},         {&m_click, &Mp::kClick},
        {&m_pull, &Mp::kPull},       {&m_push, &Mp::kPush},                {&m_noOptOut, &Mp::kNoOptOut},
        {&m_showSolution, &Mp::kShowSolution}, {&m_noShowSolution, &Mp::kNoShowSolution},
    };
    for (const auto& [sound, entry] : sounds)
        sound->Load(services, entry->name, entry->path, PieceSound::kPlayOnce);
    // The view must be loaded before its outline is read, and the end caps must be set before this
    // call.
    m_view.Load(services, EndCaps());
    m_outline = m_view.Outline();
    // Both text slots are searched for under the same name, so the search marks are cleared first
    // to let the search start afresh.
    services.movies.ResetFindMarks();
    for (tfShape*& text : m_viewTexts)
        text = services.movies.FindNextElement(Mp::kMovie.name, kViewsText);
    ReadControls(services.input);
}

void MovePuzzle::Unload(const EngineServices& services)
{
    m_view.Release(services);
    for (PieceSound* sound :
         {&m_win, &m_startSound, &m_click, &m_pull, &m_push, &m_noOptOut, &m_showSolution, &m_noShowSolution}) {
        // A sound is stopped before it is released, so that it does not play on after its owner
        // has let go of it.
        sound->Stop(services.sounds);
        sound->Release(services);
    }
    // These pointers are borrowed from the movie, so they are dropped before the movie is unloaded
    // and WriteViewsLeft finds only nulls.
    m_viewTexts = {};
    services.movies.UnloadMovie(Mp::kMovie.name, services.textures, services.sounds);
    m_screens.Forget();
}

bool MovePuzzle::Collide(Vector3& hero, SoundManager&)
{
    // KeepHeroOnWalkway may change the hero's position through the reference, so the position on
    // entry is kept for the shadow, which is given both.
    const Vector3 seen = hero;
    bool raised = false;
    if (m_outline.Holds(m_position, hero)) {
        raised = KeepHeroOnWalkway(hero);
        // Walking in starts the puzzle only from kIdle. Once it is done, entering the box again
        // does nothing, while a start message works in any phase.
        if (m_start.Holds(m_position, hero) && m_phase == kIdle)
            Begin();
    }
    m_shadow.Follow(m_outline, m_position, seen, hero);
    return raised;
}

void MovePuzzle::PauseClocks(bool paused)
{
    // The board keeps clocks of its own, so both sets must be paused together or the game's time
    // and the board's would drift apart.
    m_board.PauseClocks(paused);
    PieceClocks::Pause({&m_puzzleClock, &m_previewClock, &m_screenClock}, paused);
}

bool MovePuzzle::HandleClassMessage(const GameMessage& message)
{
    // No services are at hand here, so a message only leaves a mark: the start waits in
    // m_startRequest and the finish in kDone, and BeforeMove carries out the rest.
    if (message.id == Block().Id(kStartOffset))
        m_startRequest = true;
    else if (message.id == Block().Id(kMoveFinishOffset))
        m_phase = kDone;
    return true;
}

// A start asked for once the pieces are in place begins again from a solved board, so
// that the shuffle runs anew and can end.
void MovePuzzle::Begin()
{
    if (m_board.SwapCount() > 0)
        m_board.Reset();
    m_phase = kFlash;
}

void MovePuzzle::Finish(const EngineServices& services)
{
    m_phase = kDone;
    // Also when the end is asked for in the middle of play, the hero and the camera are
    // never left locked.
    if (m_holdsHero)
        GiveBackControl(services);
}

void MovePuzzle::BeforeMove(const EngineServices& services)
{
    // The start is handled first, so when start and finish both arrive before one update, Begin
    // overwrites kDone and the puzzle starts.
    if (m_startRequest) {
        Begin();
        m_startRequest = false;
    }
    // Reaching kDone with the hero still held means that the finish message cut the game short. A
    // win or an opt-out has already cleared m_holdsHero.
    if (m_phase == kDone && m_holdsHero)
        Finish(services);
}

void MovePuzzle::AfterMoveStep()
{
    m_shadow.FollowMove(m_position);
}

void MovePuzzle::PlaySound(const PieceSound& sound, float volume, const EngineServices& services) const
{
    sound.Play(services.sounds, volume);
}

void MovePuzzle::Glide(const EngineServices& services, float eyeX, float eyeZ, float eyeY, float targetY,
                       float ms) const
{
    Camera* camera = services.cameras.GetActiveCamera();
    if (!camera)
        return;
    // Only the eye's ground offset is turned; the heights stay as given. Note the argument order,
    // with eyeZ before eyeY. The front view at heading 0 puts the eye at x, y + 4.1, z + 5 and the
    // target at x, y + 4.1, z.
    HeadingTurn::Turn(eyeX, eyeZ, -m_heading);
    const Vector3& p = m_position;
    camera->GlideEyeTo(p.x + eyeX, p.y + eyeY, p.z + eyeZ);
    camera->GlideTargetTo(p.x, p.y + targetY, p.z);
    camera->SetGlideDuration(ms);
}

void MovePuzzle::PlayFrame(const EngineServices& services)
{
    // The groups are tested in phase order, so a phase set by one group can be picked up by a
    // later one in the same call. Time running out in Play thus opens the lose screen at once,
    // while a restart chosen in Lose sets kToFront and waits for the next update.
    if (m_phase >= kFlash && m_phase <= kRising)
        TakeOver(services);
    if (m_phase >= kStartTimes && m_phase <= kSettling)
        FlyIn(services);
    if (m_phase >= kToFront && m_phase <= kShuffle)
        Prepare(services);
    if (m_phase == kPlay || m_phase == kCarry)
        Play(services);
    else
        LetSolutionViewEnd(services);
    if (m_phase >= kWon && m_phase <= kGiveBack)
        Win(services);
    if (m_phase >= kTimeOut && m_phase <= kOptOut)
        Lose(services);
}

void MovePuzzle::TakeOver(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    if (m_phase == kFlash) {
        ReplayMovie(movies, MovieNames::kBlackFlash, "BLACK_FLASH");
        m_screenClock.Start();
        m_phase = kFreeze;
    }
    if (m_phase == kFreeze) {
        // The two limits on one clock let the freeze happen under the flash, before control is
        // taken. The block may run on several updates until the second limit passes, and repeating
        // it sets the same values again.
        if (m_screenClock.ElapsedMs() > kFlashFreezeMs) {
            if (Camera* camera = services.cameras.GetActiveCamera()) {
                camera->SetFrozen(true);
                camera->SetTargetXYZ(m_position.x, m_position.y, m_position.z);
            }
            if (LevelHero* hero = GetHero())
                hero->ResetToIdleAnimation();
            ShowInGameGui(movies, false);
            // Set along with the freeze and ahead of SetHeroControl, so a finish message arriving
            // between the two still releases the camera.
            m_holdsHero = true;
        }
        if (m_screenClock.ElapsedMs() <= kFlashDoneMs)
            return;
        SetHeroControl(false);
        m_screens.FindWinTexts(movies);
        ReplayMovie(movies, MovieNames::kToWideScreen, "TOWIDESCREEN_ANIM");
        m_screenClock.Start();
        m_phase = kWideScreen;
    }
    if (m_phase == kWideScreen) {
        if (m_screenClock.ElapsedMs() <= kWideScreenMs)
            return;
        m_phase = kRise;
    }
    if (m_phase == kRise) {
        Glide(services, kRiseEyeX, kRiseEyeZ, kRiseEyeY, kRiseTargetY, kMoveRiseMs);
        m_phase = kRising;
    }
    if (m_phase == kRising) {
        const Camera* camera = services.cameras.GetActiveCamera();
        // With no active camera the phase simply waits, so the pieces never start to fly without a
        // view.
        if (!camera || camera->IsGliding())
            return;
        m_phase = kStartTimes;
    }
}

// The container opens and the pieces fly out of it, each at its own moment, then settle
// into the frame.
void MovePuzzle::FlyIn(const EngineServices& services)
{
    const uint32_t now = static_cast<uint32_t>(services.gameClock.ElapsedMs());
    if (m_phase == kStartTimes) {
        // With now at 10000 the launch times fall between 11500 and 13499. They are drawn before
        // the container opens, so pieces whose time has passed by then leave together on the first
        // update after it is open.
        for (uint32_t& startMs : m_flightStartMs)
            startMs = now + kFlightDelayMs + static_cast<uint32_t>(std::abs(std::rand() % kFlightSpreadMs));
        m_phase = kOpen;
    }
    if (m_phase == kOpen) {
        m_view.OpenContainer();
        PlaySound(m_startSound, Mp::kStart.volume, services);
        m_phase = kOpening;
    }
    if (m_phase == kOpening) {
        if (!m_view.ContainerOpen())
            return;
        m_phase = kFlyIn;
    }
    if (m_phase == kFlyIn) {
        bool allDone = true;
        // Launching and landing are called ahead of the test on allDone, so one piece still in
        // flight does not hold up the others. The phase ends only when all have landed.
        for (int p = 0; p < MoveBoard::kPieces; ++p) {
            if (!m_view.PieceOut(p) && m_flightStartMs[static_cast<size_t>(p)] < now)
                m_view.LaunchPiece(p, ViewPlacement(), services);
            m_view.LandPiece(p, services);
            allDone = allDone && m_view.PieceLanded(p);
        }
        if (!allDone)
            return;
        m_phase = kSettle;
    }
    if (m_phase == kSettle) {
        m_view.Settle();
        m_phase = kSettling;
    }
    if (m_phase == kSettling) {
        if (!m_view.Settled())
            return;
        services.movies.HideMovie(MovieNames::kToWideScreen);
        ReplayMovie(services.movies, MovieNames::kToNormalScreen, "TONORMALSCREEN_ANIM");
        m_phase = kToFront;
    }
}

// The front view, the solved picture for a moment, and the shuffle.
void MovePuzzle::Prepare(const EngineServices& services)
{
    // A restart from the lose screen enters here, with the pieces already in the frame and the
    // hero still held, so the take-over and the flight are skipped.
    if (m_phase == kToFront) {
        Glide(services, 0.0f, kFrontEyeZ, kFrontY, kFrontY, kFrontMs);
        m_phase = kToFrontGlide;
    }
    if (m_phase == kToFrontGlide) {
        const Camera* camera = services.cameras.GetActiveCamera();
        if (!camera || camera->IsGliding())
            return;
        m_phase = kPreview;
    }
    if (m_phase == kPreview) {
        m_previewClock.Start();
        m_phase = kPreviewing;
    }
    if (m_phase == kPreviewing) {
        // The preview lasts as long as the board's rules say, so it can differ with the puzzle
        // level.
        if (m_previewClock.ElapsedMs() <= m_board.Rules().previewMs)
            return;
        m_phase = kShuffle;
    }
    if (m_phase == kShuffle) {
        // One shuffle step is made per update, so the player sees the pieces move. The board
        // decides when it has had enough.
        m_board.ShuffleStep();
        services.movies.HideMovie(MovieNames::kToNormalScreen);
        if (!m_board.ShuffleDone())
            return;
        services.movies.ShowMovie(Mp::kMovie.name);
        WriteViewsLeft();
        // The clock starts only now, so neither the preview nor the shuffle costs the player time.
        m_puzzleClock.Start();
        m_timeBar.Show(services.movies);
        m_phase = kPlay;
    }
}

void MovePuzzle::WriteViewsLeft() const
{
    const std::string views = std::to_string(m_board.ViewsLeft());
    // A slot may be null, and an element need not be a text, so both are checked before writing.
    for (tfShape* text : m_viewTexts)
        if (text)
            if (tfShape2DText* shown = text->AsText())
                shown->SetElementText(views);
}

void MovePuzzle::Play(const EngineServices& services)
{
    const double elapsed = m_puzzleClock.ElapsedMs();
    const int32_t limit = m_board.Rules().timeLimitMs;
    m_timeBar.Place(limit, elapsed);
    // Time is checked before input, so a move on the update that runs over no longer counts. The
    // limit itself is still in time: with 60000 ms, play goes on at 60000 and ends at 60001.
    if (elapsed > limit) {
        m_phase = kTimeOut;
        return;
    }
    const InputDevice& input = services.input;
    MovePuzzleControls controls;
    controls.right = IsDirectionDown(Direction::Right, input);
    controls.left = IsDirectionDown(Direction::Left, input);
    controls.forward = IsDirectionDown(Direction::Forward, input);
    controls.backward = IsDirectionDown(Direction::Backward, input);
    if (m_board.Carrying()) {
        // Along the spare row the keyboard's keys count in both control modes.
        controls.right = controls.right || input.IsKeyDown(InputDevice::kActionTurnRight);
        controls.left = controls.left || input.IsKeyDown(InputDevice::kActionTurnLeft);
    }
    controls.jump = input.IsKeyDown(InputDevice::kActionJump);
    controls.cam = input.IsKeyDown(InputDevice::kActionCam);
    PlayEffects(m_board.Play(controls), services);
    // The phase is read back from the board after each move, so kCarry always mirrors whether a
    // piece is held.
    m_phase = m_board.Carrying() ? kCarry : kPlay;
    // Tested last, so that kWon overrides the phase set just above. The screen clock restarts here
    // to time the outro.
    if (m_board.IsSolved()) {
        services.movies.HideMovie(Mp::kMovie.name);
        m_screenClock.Restart();
        PlaySound(m_win, Mp::kPuzzleWin.volume, services);
        m_phase = kWon;
    }
}

void MovePuzzle::PlayEffects(const MovePuzzleEffects& effects, const EngineServices& services)
{
    // The board reports clicks as a count, and one sound is started for each.
    for (int k = 0; k < effects.clicks; ++k)
        PlaySound(m_click, Mp::kClick.volume, services);
    if (effects.pulled)
        PlaySound(m_pull, Mp::kPull.volume, services);
    if (effects.pushed)
        PlaySound(m_push, Mp::kPush.volume, services);
    if (effects.noViewLeft)
        PlaySound(m_noShowSolution, Mp::kNoShowSolution.volume, services);
    // The start and the end of a solution view share the sound and the fade, and the number of
    // views left is written again at both.
    if (effects.viewStarted || effects.viewEnded) {
        PlaySound(m_showSolution, Mp::kShowSolution.volume, services);
        PuzzleEndScreens::FadeIn(services.movies);
        WriteViewsLeft();
    }
}

// A solution view keeps its own clock outside play too: the time running out in the
// middle of one leaves it to end on the lose screen, as it would have in play.
void MovePuzzle::LetSolutionViewEnd(const EngineServices& services)
{
    MovePuzzleEffects effects;
    effects.viewEnded = m_board.EndSolutionView(services.input.IsKeyDown(InputDevice::kActionCam));
    PlayEffects(effects, services);
}

void MovePuzzle::ShowWinScore()
{
    const MovePuzzleRules& rules = m_board.Rules();
    // The result is kept in m_score because the points are awarded later, when the player leaves
    // the win screen.
    m_score = PuzzleWinScore::Compute(rules.timeLimitMs, rules.bonusThresholdMs,
                                      static_cast<int32_t>(m_puzzleClock.ElapsedMs()), rules.timeRate,
                                      rules.bonusRate);
    m_screens.WriteScore(m_score);
}

void MovePuzzle::Win(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    if (m_phase == kWon) {
        if (m_screenClock.ElapsedMs() <= kOutroMs)
            return;
        m_view.CloseContainer();
        PuzzleTimeBar::Hide(movies);
        m_phase = kWinScreen;
    }
    if (m_phase == kWinScreen) {
        // This phase lasts a single pass, so the score is computed once and the animations are not
        // restarted on every update.
        ShowWinScore();
        ReplayMovie(movies, MovieNames::kPuzzleWin, "TEETH_BITE");
        ReplayMovie(movies, MovieNames::kPuzzleWin, "PUZZLE_WIN_FADEIN_ANIM");
        movies.ShowMovie(MovieNames::kContinue);
        movies.ShowMovie(MovieNames::kCursor);
        m_phase = kContinueWait;
    }
    if (m_phase == kContinueWait) {
        // Jump also plays the puzzle, so it counts only when the last action is over 1000 ms old;
        // otherwise the winning press would close the screen. A click needs no such wait, as it
        // must hit the continue text.
        const bool jump = services.input.IsKeyDown(InputDevice::kActionJump) &&
                          m_board.InputElapsedMs() > kAnswerGateMs;
        const bool click = services.input.IsMouseButtonDown(1) &&
                           movies.LastHitText() == PuzzleEndScreens::kContinueHit;
        if (!jump && !click)
            return;
        for (const std::string_view movie : {MovieNames::kPuzzleWin, MovieNames::kContinue,
                                             MovieNames::kBlackIn, MovieNames::kCursor})
            movies.HideMovie(movie);
        ShowInGameGui(movies, true);
        PuzzleEndScreens::FadeIn(movies);
        // The answering press is cleared so that it does not act again once the hero can move.
        PuzzleEndScreens::ClearPress(services.input);
        m_phase = kGiveBack;
    }
    if (m_phase == kGiveBack) {
        // Control goes back before the points and the completion message, and kDone follows in the
        // same pass, so both are given once per win.
        GiveBackControl(services);
        AwardPoints(m_score.Total(), services);
        PostCompletion(services, kCompletionDelayMs);
        m_phase = kDone;
    }
}

void MovePuzzle::GiveBackControl(const EngineServices& services)
{
    FreezeCamera(services.cameras, false);
    SetHeroControl(true);
    // Clearing this keeps BeforeMove from calling Finish after a regular ending.
    m_holdsHero = false;
}

void MovePuzzle::Lose(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    if (m_phase == kTimeOut) {
        PuzzleTimeBar::Hide(movies);
        ReplayMovie(movies, MovieNames::kPuzzleLose, "TEETH_BITE");
        ReplayMovie(movies, MovieNames::kPuzzleLose, "PUZZLE_LOSE_FADEIN_ANIM");
        movies.ShowMovie(MovieNames::kCursor);
        m_phase = kLoseChoice;
    }
    if (m_phase != kLoseChoice)
        return;
    InputDevice& input = services.input;
    // The same gate as on the win screen: a Jump made just as time ran out does not restart the
    // puzzle.
    const bool restart = (input.IsKeyDown(InputDevice::kActionJump) && m_board.InputElapsedMs() > kAnswerGateMs) ||
                         (input.IsMouseButtonDown(1) && movies.LastHitText() == PuzzleEndScreens::kRestartHit);
    if (restart) {
        movies.HideMovie(MovieNames::kPuzzleLose);
        movies.HideMovie(MovieNames::kCursor);
        PuzzleEndScreens::FadeIn(movies);
        m_board.Reset();
        // Jump is cleared so that the press that chose the restart is not read as a move too.
        input.SetKeyState(InputDevice::kActionJump, 0);
        m_phase = kToFront;
        return;
    }
    if (!PuzzleEndScreens::OptOutPressed(input, movies))
        return;
    // A refused opt-out leaves the phase at kLoseChoice, so the player can still restart. The
    // refusal sound is not started again while it is playing.
    if (!TakeOptOut()) {
        if (!m_noOptOut.IsPlaying(services.sounds))
            PlaySound(m_noOptOut, Mp::kNoOptOut.volume, services);
        return;
    }
    m_phase = kOptOut;
    // OptOut runs to kDone within this call, so kOptOut does not last until the next update.
    OptOut(services);
}

void MovePuzzle::OptOut(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    movies.HideMovie(MovieNames::kPuzzleLose);
    movies.HideMovie(Mp::kMovie.name);
    m_view.CloseContainer();
    // The pieces stay in the container from now on: neither animated nor drawn.
    m_view.PutPiecesAway();
    movies.HideMovie(MovieNames::kCursor);
    ShowInGameGui(movies, true);
    PuzzleEndScreens::FadeIn(movies);
    // The inputs that can answer the lose screen are cleared before the hero gets control back.
    services.input.SetMouseButton(1, 0);
    services.input.SetKeyState(InputDevice::kActionCam, 0);
    GiveBackControl(services);
    // Completion is posted as after a win, so whatever waits for the puzzle goes on, but no points
    // are awarded.
    PostCompletion(services, kCompletionDelayMs);
    m_phase = kDone;
}

PiecePlacement MovePuzzle::ViewPlacement() const
{
    return {m_position, m_heading, GetColour()};
}

void MovePuzzle::RenderPlain(const EngineServices& services)
{
    // The pieces show up to the end of the game: neither after it nor on the lose
    // screen, which is past its end in the order of the phases.
    m_view.DrawPlain(services, ViewPlacement(), m_board, m_phase < kGiveBack, !IsPaused());
}

void MovePuzzle::RenderBlended(const EngineServices& services)
{
    // The cursor belongs to play alone; the last argument tells the view whether a piece is being
    // carried.
    if (m_phase == kPlay || m_phase == kCarry)
        m_view.DrawCursor(ViewPlacement(), m_board, m_phase == kCarry);
    m_view.DrawBlended(services, ViewPlacement(), m_shadow, !IsPaused());
}

void MovePuzzle::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    DrawPathOnMap(1);
}
