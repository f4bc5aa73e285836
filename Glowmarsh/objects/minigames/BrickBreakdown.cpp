/*
 * Runs a falling-brick puzzle as a chain of phases, from the hero stepping into the start box to
 * the award of points or the opt-out. Collide or a message only raises a start request; BeforeMove
 * turns it into the take-over phase, and PlayFrame then passes control to TakeOver, Approach, Play
 * and Win or Lose by the value of m_phase. The board object holds the state of the bricks, and the
 * view is told of new cells and held bricks through its Show calls. Separate clocks time the
 * screens, the drops and the key presses. Load has to run before play, as it loads the view and
 * the sounds and fills the board.
 */
#include "Glowmarsh/objects/minigames/BrickBreakdown.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "Glowmarsh/objects/piece/PieceClocks.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/View/Frustum.h"

namespace {

namespace Bb = MiniGameContent::Brick;
using Board = BrickBreakdownBoard;

// B+10 (kStartOffset) asks for the start, B+11 is taken without effect.
constexpr float kBridgeSpeed = 15.0f;
constexpr float kBridgeOptOutSpeed = 50.0f;
constexpr uint32_t kBridgeShut = 40;
constexpr float kBrickVolume = 50.0f;
constexpr double kBrickBlackOutMs = 1000.0;
// Longer than the 2000 ms camera glide it covers, so the glide is over before the camera is
// snapped.
constexpr double kWonGlideMs = 2500.0;
constexpr double kOptOutMs = 1500.0;
constexpr double kDropSparkMs = 375.0;

constexpr float kBrickBoardAhead = -6.25f;  // the visibility sphere's centre
const BrickBreakdown::Box kBrickStartBox{{-3.125f, 0.0f, 4.625f}, {3.125f, 5.0f, 5.875f}};

// The camera's places at heading 0, about the position.
const Vector3 kOverEye{20.0f, 17.5f, 2.5f};
const Vector3 kOverTarget{0.0f, 2.0f, -7.5f};
const Vector3 kHighEye{0.0f, 20.0f, -12.5f};
const Vector3 kBoardEye{0.0f, 11.5f, -12.5f};
const Vector3 kBoardTarget{0.0f, 2.0f, -12.5f};
// Over the board the eye and target share x and z, so the camera looks straight down and an upward
// vector would be parallel to the view; up has to lie flat.
const Vector3 kBoardUp{0.0f, 0.0f, -1.0f};
constexpr float kOverGlideMs = 5000.0f;
constexpr float kBoardGlideMs = 1000.0f;
constexpr float kWonCameraGlideMs = 2000.0f;
constexpr float kLoseGlideMs = 1750.0f;

constexpr float kDropSparkleRise = 0.5f;

MiniGameTraits BrickBreakdownTraits()
{
    MiniGameTraits traits;
    traits.typeId = LevelTypeIds::kBrickBreakdown;
    traits.onState = BrickBreakdown::kOnState;
    traits.visibilityRadius = BrickBreakdown::kVisibilityRadius;
    return traits;
}

}  // namespace

BrickBreakdown::BrickBreakdown() : MiniGame(BrickBreakdownTraits())
{
    SetState(kConstructionState);
    SetEndCaps(true);
    SetHorizontalStep(12.5f);
    SetVerticalStep(2.5f);
    m_start = kBrickStartBox;
    m_inputClock.Start();
}

void BrickBreakdown::SetPuzzleLevel(int8_t level)
{
    // An unknown level keeps the present rules. The layers take effect only when StartBoard runs
    // next, while the time limit is read afresh during play.
    if (const std::optional<BrickBreakdownRules> rules = BrickBreakdownRules::ForLevel(level))
        m_rules = *rules;
}

void BrickBreakdown::TurnParts(float degrees)
{
    m_outline.Turn(degrees);
    m_start.Turn(degrees);
}

void BrickBreakdown::SetHeading(float degrees)
{
    // The two remainders bring negatives and full turns into 0 up to but not including 360: -90
    // becomes 270, 450 becomes 90 and 360 becomes 0.
    MiniGame::SetHeading(std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f));
}

void BrickBreakdown::Load(const EngineServices& services)
{
    m_start = kBrickStartBox;
    m_view.Load(services, EndCaps(), kBridgeSpeed);
    m_outline = m_view.Outline();
    StartBoard();

    m_trolleyMove.Load(services, Bb::kTrolleyMove.name, Bb::kTrolleyMove.path, PieceSound::kPlayOnce);
    m_trolleyRotate.Load(services, Bb::kTrolleyRotate.name, Bb::kTrolleyRotate.path, PieceSound::kPlayOnce);
    for (size_t k = 0; k < m_drops.size(); ++k)
        m_drops[k].Load(services, Bb::kDrops[k].name, Bb::kDrops[k].path, PieceSound::kPlayOnce);
    m_cue.LoadStream(services, Bb::kTimeRunningOut.name, Bb::kTimeRunningOut.path, PieceSound::kPlayOnce);
    m_fanfare.LoadStream(services, Bb::kPuzzleWin.name, Bb::kPuzzleWin.path, PieceSound::kPlayOnce);
    m_teleport.Load(services, Bb::kTeleport.name, Bb::kTeleport.path, PieceSound::kPlayOnce);
    m_hit.Load(services, Bb::kHit.name, Bb::kHit.path, PieceSound::kPlayOnce);
    m_bridgeClose.Load(services, Bb::kBridgeClose.name, Bb::kBridgeClose.path, PieceSound::kPlayOnce);
    m_noOptOut.Load(services, Bb::kNoOptOut.name, Bb::kNoOptOut.path, PieceSound::kPlayOnce);
    ReadControls(services.input);
}

void BrickBreakdown::Unload(const EngineServices& services)
{
    m_view.Release(services);
    for (PieceSound* sound : {&m_trolleyMove, &m_trolleyRotate, &m_drops[0], &m_drops[1], &m_drops[2], &m_cue,
                              &m_fanfare, &m_teleport, &m_hit, &m_bridgeClose, &m_noOptOut}) {
        sound->Stop(services.sounds);
        sound->Release(services);
    }
    m_screens.Forget();
}

void BrickBreakdown::StartBoard()
{
    m_board.Start(m_rules.startingLayers);
    m_view.ShowCells(m_board);
    m_view.ShowHeld(m_board);
}

bool BrickBreakdown::Collide(Vector3& hero, SoundManager&)
{
    // The hero's place before the walkway may move him; the shadow is given both this and the
    // corrected one.
    const Vector3 seen = hero;
    bool raised = false;
    if (m_outline.Holds(m_position, hero)) {
        raised = KeepHeroOnWalkway(hero);
        // Tested after the correction, and only in kIdle, so that standing in the box during or
        // after the puzzle asks for nothing.
        if (m_start.Holds(m_position, hero) && m_phase == kIdle)
            m_startRequest = true;
    }
    m_shadow.Follow(m_outline, m_position, seen, hero);
    return raised;
}

void BrickBreakdown::PauseClocks(bool paused)
{
    PieceClocks::Pause({&m_puzzleClock, &m_dropClock, &m_inputClock, &m_screenClock, &m_winClock}, paused);
}

bool BrickBreakdown::HandleClassMessage(const GameMessage& message)
{
    if (message.id == Block().Id(kStartOffset))
        m_startRequest = true;
    return true;
}

void BrickBreakdown::BeforeMove(const EngineServices&)
{
    if (!m_startRequest)
        return;
    // Clearing the flag along with the phase change makes one request start the puzzle once.
    m_phase = kTakeOver;
    m_startRequest = false;
}

void BrickBreakdown::AfterMoveStep()
{
    m_shadow.FollowMove(m_position);
}

void BrickBreakdown::Glide(const EngineServices& services, const Vector3& eye, const Vector3& target,
                           float ms) const
{
    Camera* camera = services.cameras.GetActiveCamera();
    if (!camera)
        return;
    // The offsets are for heading 0: x and z are turned with the piece, heights are not. The up
    // vector is untouched, so callers that need another one set it themselves.
    float ex = eye.x, ez = eye.z, tx = target.x, tz = target.z;
    HeadingTurn::Turn(ex, ez, -m_heading);
    HeadingTurn::Turn(tx, tz, -m_heading);
    const Vector3& p = m_position;
    camera->GlideEyeTo(p.x + ex, p.y + eye.y, p.z + ez);
    camera->GlideTargetTo(p.x + tx, p.y + target.y, p.z + tz);
    camera->SetGlideDuration(ms);
}

// A snap places the camera only at the right-angle headings.
bool BrickBreakdown::Snap(const EngineServices& services, const Vector3& eye, const Vector3& target,
                          const Vector3& up) const
{
    Camera* camera = services.cameras.GetActiveCamera();
    // Nothing moves without a camera or at another heading; the callers here go on regardless, so
    // the phases advance even then.
    if (!camera || HeadingTurn::Quarter(m_heading) < 0)
        return false;
    const float turn = 90.0f * static_cast<float>(HeadingTurn::Quarter(m_heading));
    float ex = eye.x, ez = eye.z, tx = target.x, tz = target.z, ux = up.x, uz = up.z;
    HeadingTurn::Turn(ex, ez, -turn);
    HeadingTurn::Turn(tx, tz, -turn);
    HeadingTurn::Turn(ux, uz, -turn);
    const Vector3& p = m_position;
    camera->SetEyeXYZ(p.x + ex, p.y + eye.y, p.z + ez);
    camera->SetTargetXYZ(p.x + tx, p.y + target.y, p.z + tz);
    camera->SetUpXYZ(ux, up.y, uz);
    return true;
}

void BrickBreakdown::PlayFrame(const EngineServices& services)
{
    // The tests follow each other without else, so a phase set by one block can run on in the same
    // frame: a time-out found in Play goes straight to Lose. The ranges rely on the phases being
    // numbered in the order they run.
    if (m_phase == kTakeOver)
        TakeOver(services);
    if (m_phase >= kWideScreen && m_phase <= kToBoardGlide)
        Approach(services);
    if (m_phase == kPlay)
        Play(services);
    if (m_phase >= kWon && m_phase <= kGiveBack)
        Win(services);
    if (m_phase >= kTimeOut && m_phase <= kOptOut)
        Lose(services);
}

void BrickBreakdown::TakeOver(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    FreezeCamera(services.cameras, true);
    SetHeroControl(false);
    ShowInGameGui(movies, false);
    m_screens.FindWinTexts(movies);
    ReplayMovie(movies, MovieNames::kToWideScreen, "TOWIDESCREEN_ANIM");
    m_screenClock.Start();
    m_phase = kWideScreen;
}

// From the wide screen to the first frame of play: the fly-over, the drawbridge closing
// behind the hero, and the camera over the board.
void BrickBreakdown::Approach(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    // Steps that wait return; steps that are done set the next phase and fall into it, so several
    // can pass in one frame.
    if (m_phase == kWideScreen) {
        if (m_screenClock.ElapsedMs() <= kWideScreenMs)
            return;
        m_phase = kFlyOver;
    }
    if (m_phase == kFlyOver) {
        Glide(services, kOverEye, kOverTarget, kOverGlideMs);
        m_phase = kFlyingOver;
    }
    if (m_phase == kFlyingOver) {
        const Camera* camera = services.cameras.GetActiveCamera();
        if (!camera || camera->IsGliding())
            return;
        m_dropClock.Start();
        m_phase = kCloseBridge;
    }
    if (m_phase == kCloseBridge) {
        m_view.PlayBridge(1, kBridgeShut, KeyFrameModel::kAnimOnce, kBridgeSpeed);
        m_bridgeClose.Play(services.sounds, kBrickVolume);
        m_phase = kBridgeClosing;
    }
    if (m_phase == kBridgeClosing) {
        if (!m_view.BridgeReached(kBridgeShut))
            return;
        // Timed from the moment the bridge is shut: the camera jump waits until this clock passes
        // 1000 ms, under the black.
        m_screenClock.Start();
        PuzzleEndScreens::FadeOut(movies);
        movies.HideMovie(MovieNames::kToWideScreen);
        ReplayMovie(movies, MovieNames::kToNormalScreen, "TONORMALSCREEN_ANIM");
        m_phase = kBlackOut;
    }
    if (m_phase == kBlackOut) {
        if (m_screenClock.ElapsedMs() <= kBrickBlackOutMs)
            return;
        // The jump to the high view sets the up vector for looking down; the glide that follows
        // then lowers the eye from 20 to 11.5.
        Snap(services, kHighEye, kBoardTarget, kBoardUp);
        m_phase = kToBoard;
    }
    // Restart enters here as well, after the lose screen has faded out, so the freeze, the hero's
    // control and the fade-in are all set in this step and not left to TakeOver.
    if (m_phase == kToBoard) {
        Glide(services, kBoardEye, kBoardTarget, kBoardGlideMs);
        FreezeCamera(services.cameras, true);
        SetHeroControl(false);
        PuzzleEndScreens::FadeIn(movies);
        movies.HideMovie(MovieNames::kBlackOut);
        m_phase = kToBoardGlide;
    }
    if (m_phase == kToBoardGlide) {
        Camera* camera = services.cameras.GetActiveCamera();
        if (!camera || camera->IsGliding())
            return;
        // Glide moves only the eye and the target, so the flat up vector is set again once the
        // camera rests.
        if (HeadingTurn::Quarter(m_heading) >= 0) {
            float ux = kBoardUp.x, uz = kBoardUp.z;
            HeadingTurn::Turn(ux, uz, -90.0f * static_cast<float>(HeadingTurn::Quarter(m_heading)));
            camera->SetUpXYZ(ux, kBoardUp.y, uz);
        }
        movies.HideMovie(MovieNames::kBlackIn);
        m_timeBar.Show(movies);
        // Started only now, so the fly-over and the bridge take nothing off the time limit.
        m_puzzleClock.Start();
        m_dropClock.Start();
        m_phase = kPlay;
    }
}

void BrickBreakdown::Play(const EngineServices& services)
{
    const double elapsed = m_puzzleClock.ElapsedMs();
    m_timeBar.Place(m_rules.timeLimitMs, elapsed);
    // The time-out is settled first: past the limit nothing more drops, moves or wins in this
    // frame.
    if (elapsed > m_rules.timeLimitMs) {
        m_phase = kTimeOut;
        return;
    }
    if (!m_cuePlayed && m_rules.timeLimitMs - elapsed < kCueMarginMs) {
        m_cue.Play(services.sounds, kBrickVolume);
        m_cuePlayed = true;
    }
    // The sound and the restart come even when the board gives no cell, so the next try waits a
    // full interval.
    if (m_dropClock.ElapsedMs() > m_rules.dropIntervalMs) {
        if (const std::optional<int> cell = m_board.Drop()) {
            m_view.ShowCell(m_board, *cell);
            // The burst stands where the brick appeared, by the board's own axes.
            const Board::Cell& brick = m_board.At(*cell);
            m_view.Sparkle(m_position + Vector3(brick.x, brick.y + kDropSparkleRise, brick.z));
        }
        m_teleport.Play(services.sounds, kBrickVolume);
        m_dropClock.Restart();
    }
    if (m_view.Sparkling() && m_dropClock.ElapsedMs() > kDropSparkMs)
        m_view.StopSparkle();
    SteerTrolleys(services);
    TurnAndRelease(services);
    Fall(services);
    // Looked at after the fall, so a brick settling in this frame can win in it.
    if (m_board.IsWon()) {
        m_cue.Stop(services.sounds);
        m_fanfare.Play(services.sounds, kBrickVolume);
        m_phase = kWon;
    }
}

void BrickBreakdown::SteerTrolleys(const EngineServices& services)
{
    using Axis = BrickTrolleys::Axis;
    struct Control {
        Direction direction;
        Axis axis;
        bool forward;
        Board::Step step;
    };
    // A step forward waits for the trolley to arrive; a step back is taken at once.
    constexpr Control kControls[] = {
        {Direction::Forward, Axis::Depth, true, Board::Step::Forward},
        {Direction::Backward, Axis::Depth, false, Board::Step::Backward},
        {Direction::Left, Axis::Across, true, Board::Step::Left},
        {Direction::Right, Axis::Across, false, Board::Step::Right},
    };
    // In a forward step the trolley moves first and the board's index follows on arrival; the edge
    // test below therefore reads the index after that update.
    for (const Control& control : kControls) {
        if (control.forward && m_view.Trolleys().Arrived(control.axis))
            m_board.StepTrolley(control.step);
        const int at = control.axis == Axis::Depth ? m_board.Depth() : m_board.Across();
        const int last = control.axis == Axis::Depth ? Board::kDepth - 1 : Board::kAcross - 1;
        // A held direction is taken once the gate time has passed since the last input, short of
        // the board's edge, and with the axis at rest. As a start restarts the clock, the rows
        // after it fail the gate, so two held directions do not start together.
        if (m_inputClock.ElapsedMs() <= kStepGateMs || !IsDirectionDown(control.direction, services.input) ||
            (control.forward ? at >= last : at <= 0) || m_view.Trolleys().Moving(control.axis))
            continue;
        m_view.Trolleys().StartStep(control.axis, control.forward);
        m_trolleyMove.Play(services.sounds, kBrickVolume);
        m_inputClock.Restart();
        if (!control.forward)
            m_board.StepTrolley(control.step);
        else if (m_view.Trolleys().Arrived(control.axis))  // without the trolley's model
            m_board.StepTrolley(control.step);
    }
}

void BrickBreakdown::TurnAndRelease(const EngineServices& services)
{
    InputDevice& input = services.input;
    if (input.IsKeyDown(InputDevice::kActionCam) && m_inputClock.ElapsedMs() > kTurnGateMs &&
        !m_view.Trolleys().Turning()) {
        m_trolleyRotate.Play(services.sounds, kBrickVolume);
        m_view.Trolleys().StartTurn();
        m_inputClock.Restart();
    }
    // The board turns only when the trolley's turn has arrived, so the bricks and the picture
    // change together. The clock restarts so that the gate runs from the end of the turn.
    if (m_view.Trolleys().TurnArrived()) {
        m_board.TurnHeld();
        m_view.ShowHeld(m_board);
        m_inputClock.Restart();
    }
    // Release stands last because it changes the board: it is called only once the gate has
    // passed, no brick is falling and the trolley is not turning.
    if (input.IsKeyDown(InputDevice::kActionJump) && m_inputClock.ElapsedMs() > kTurnGateMs &&
        !m_board.Falling().active && !m_view.Trolleys().Turning() && m_board.Release()) {
        m_drops[static_cast<size_t>(std::rand() % 3)].Play(services.sounds, kBrickVolume);
        m_view.Trolleys().StartRelease();
        m_view.ShowFalling(m_board.Falling().kind);
        m_inputClock.Restart();
    }
}

void BrickBreakdown::Fall(const EngineServices& services)
{
    // Runs once a frame during play. Floor and Stacked leave a brick to show at result.cell;
    // Matched and Lost show no cell here, but still sound the hit and may change the held bricks.
    const Board::FallResult result = m_board.FallStep();
    switch (result.what) {
    case Board::Fall::Idle:
    case Board::Fall::Falling: return;
    case Board::Fall::Floor:
    case Board::Fall::Stacked: m_view.ShowCell(m_board, result.cell); break;
    case Board::Fall::Matched:
    case Board::Fall::Lost: break;
    }
    m_hit.Play(services.sounds, kBrickVolume);
    if (result.heldChanged)
        m_view.ShowHeld(m_board);
}

void BrickBreakdown::ShowWinScore()
{
    // The time goes in as whole milliseconds. The result is kept because Win awards the total
    // later, when the player has left the win screen.
    m_score = PuzzleWinScore::Compute(m_rules.timeLimitMs, m_rules.bonusThresholdMs,
                                      static_cast<int32_t>(m_puzzleClock.ElapsedMs()), m_rules.timeRate,
                                      m_rules.bonusRate);
    m_screens.WriteScore(m_score);
}

void BrickBreakdown::Win(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    if (m_phase == kWon) {
        Glide(services, kHighEye, kBoardTarget, kWonCameraGlideMs);
        FreezeCamera(services.cameras, true);
        SetHeroControl(false);
        PuzzleTimeBar::Hide(movies);
        movies.HideMovie(MovieNames::kToNormalScreen);
        PuzzleEndScreens::FadeOut(movies);
        m_screenClock.Restart();
        m_phase = kWonGlide;
    }
    if (m_phase == kWonGlide) {
        if (m_screenClock.ElapsedMs() <= kWonGlideMs)
            return;
        // The jump comes after the fade-out and brings back the upright up vector before the
        // camera is handed back.
        Snap(services, kOverEye, kOverTarget, Vector3(0.0f, 1.0f, 0.0f));
        m_phase = kWinScreen;
    }
    if (m_phase == kWinScreen) {
        m_view.PlayBridge(kBridgeShut, 1, KeyFrameModel::kAnimOnceDown, kBridgeSpeed);
        m_winClock.Start();
        ShowWinScore();
        movies.ShowMovie(MovieNames::kPuzzleWin);
        movies.ShowMovie(MovieNames::kContinue);
        movies.ShowMovie(MovieNames::kCursor);
        m_phase = kContinueWait;
    }
    if (m_phase == kContinueWait) {
        // The gate is tested first, so presses are not even looked at until it has passed.
        if (m_winClock.ElapsedMs() <= kWinScreenGateMs || !PuzzleEndScreens::ContinuePressed(services.input, movies))
            return;
        for (const std::string_view movie :
             {MovieNames::kPuzzleWin, MovieNames::kContinue, MovieNames::kBlackOut})
            movies.HideMovie(movie);
        ShowInGameGui(movies, true);
        PuzzleEndScreens::FadeIn(movies);
        // Cleared before control goes back, so that the same press is not read again in the level.
        PuzzleEndScreens::ClearPress(services.input);
        m_phase = kGiveBack;
    }
    if (m_phase == kGiveBack) {
        // Points go out before the completion is posted. The phase kDone keeps the start box from
        // asking again, since Collide asks only in kIdle.
        FreezeCamera(services.cameras, false);
        SetHeroControl(true);
        AwardPoints(m_score.Total(), services);
        PostCompletion(services, kCompletionDelayMs);
        m_phase = kDone;
    }
}

void BrickBreakdown::Lose(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    if (m_phase == kTimeOut) {
        m_cue.Stop(services.sounds);
        PuzzleEndScreens::FadeOut(movies);
        PuzzleTimeBar::Hide(movies);
        // At other headings no glide is started, and the next phase passes as soon as the camera
        // is at rest.
        if (HeadingTurn::Quarter(m_heading) >= 0)
            Glide(services, kHighEye, kBoardTarget, kLoseGlideMs);
        m_phase = kLoseGlide;
    }
    if (m_phase == kLoseGlide) {
        const Camera* camera = services.cameras.GetActiveCamera();
        if (!camera || camera->IsGliding())
            return;
        movies.ShowMovie(MovieNames::kPuzzleLose);
        movies.ShowMovie(MovieNames::kCursor);
        m_phase = kLoseChoice;
    }
    if (m_phase == kLoseChoice) {
        if (PuzzleEndScreens::RestartPressed(services.input, movies)) {
            Restart(services);
            return;
        }
        if (!PuzzleEndScreens::OptOutPressed(services.input, movies))
            return;
        // A refused opt-out stays on the lose screen. The playing check keeps a held button from
        // starting the sound anew every frame.
        if (!TakeOptOut()) {
            if (!m_noOptOut.IsPlaying(services.sounds))
                m_noOptOut.Play(services.sounds, kBrickVolume);
            return;
        }
        movies.HideMovie(MovieNames::kPuzzleLose);
        m_view.PlayBridge(kBridgeShut, 1, KeyFrameModel::kAnimOnceDown, kBridgeOptOutSpeed);
        // The press that chose the opt-out is wiped so that it does not act again once the hero is
        // back.
        services.input.SetMouseButton(1, 0);
        services.input.SetKeyState(InputDevice::kActionCam, 0);
        m_screenClock.Restart();
        m_phase = kOptOut;
    }
    if (m_phase == kOptOut && m_screenClock.ElapsedMs() > kOptOutMs)
        FinishOptOut(services);
}

// A fresh board of the same difficulty (the held rotation stays), and the camera flies
// back to it.
void BrickBreakdown::Restart(const EngineServices& services)
{
    m_board.Clear();
    StartBoard();
    // A step or turn still under way at the time-out would otherwise arrive on the new board.
    m_view.Trolleys().RestAll();
    services.movies.HideMovie(MovieNames::kPuzzleLose);
    services.movies.HideMovie(MovieNames::kCursor);
    services.input.SetKeyState(InputDevice::kActionJump, 0);
    // The bridge is still shut and the hero still held, so the approach is taken up at its last
    // glide.
    m_phase = kToBoard;
}

void BrickBreakdown::FinishOptOut(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    movies.HideMovie(MovieNames::kBlackOut);
    m_board.Clear();
    m_view.ShowCells(m_board);
    // The board view left the up vector flat, and the level's camera needs it upright again. The
    // win does this through Snap.
    if (Camera* camera = services.cameras.GetActiveCamera())
        camera->SetUpXYZ(0.0f, 1.0f, 0.0f);
    FreezeCamera(services.cameras, false);
    SetHeroControl(true);
    PostCompletion(services, kCompletionDelayMs);
    m_phase = kDone;
    ShowInGameGui(movies, true);
    PuzzleEndScreens::FadeIn(movies);
    // The cursor stays shown over the level, as the puzzle always left it.
    movies.ShowMovie(MovieNames::kCursor);
}

bool BrickBreakdown::InView(const Frustum& frustum) const
{
    const int quarter = HeadingTurn::Quarter(m_heading);
    // The sphere's centre is turned only for right-angle headings; at others the piece counts as
    // in view.
    if (quarter < 0)
        return true;
    float x = 0.0f, z = kBrickBoardAhead;
    HeadingTurn::Turn(x, z, -90.0f * static_cast<float>(quarter));
    return frustum.IsSphereVisible(m_position.x + x, m_position.y, m_position.z + z, VisibilityRadius());
}

BrickBreakdownView::Placement BrickBreakdown::ViewPlacement() const
{
    return {m_position, m_heading, GetColour()};
}

void BrickBreakdown::RenderPlain(const EngineServices& services)
{
    m_view.DrawPlain(services, ViewPlacement(), m_board, m_shadow.Shown(), !IsPaused());
}

void BrickBreakdown::RenderBlended(const EngineServices& services)
{
    m_view.DrawBlended(services, ViewPlacement(), m_shadow, !IsPaused());
}

void BrickBreakdown::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    DrawPathOnMap(2);
}
