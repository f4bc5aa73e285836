/*
 * Runs a button-memory puzzle between swinging hammers as a state machine on m_phase. Collide and
 * the start message only leave requests, BeforeMove acts on them, and PlayFrame takes the phase
 * through fade, show, play, judging and outro, with a detour back to the entry after a hit. Its
 * steps run in a fixed order, and a phase set by one can be picked up by a later one in the same
 * frame. One timer paces the fades and the pause after a wrong press, another the return after a
 * hit, and a third locks the controls between moves.
 */
#include "Glowmarsh/objects/minigames/HammerPuzzle.h"

#include <algorithm>
#include <cmath>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/minigames/PuzzleEndScreens.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "Glowmarsh/objects/piece/MapOutline.h"
#include "Glowmarsh/objects/tiles/PathEndCaps.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

namespace Ham = MiniGameContent::Hammer;
using Geometry = HammerPuzzleGeometry;

// B+10 (kStartOffset) asks for the start; B+11 to B+25 are taken.
constexpr double kHammerBlackOutMs = 2000.0;
// Counted from the start of the fade out, like the 2000 ms before it, so the fade in has 1500 ms.
constexpr double kHammerBlackInMs = 3500.0;
constexpr double kOutroSwapMs = 2000.0;
constexpr double kOutroEndMs = 5000.0;
constexpr double kWrongPauseMs = 3000.0;
constexpr double kReturnShowMs = 4750.0;
// Counted from the hero's return, as kReturnShowMs is, so the camera is held for 1500 ms into the
// new show.
constexpr double kCameraHoldMs = 6250.0;
constexpr float kCameraGlideMs = 2000.0f;
constexpr float kCameraAcross = 7.5f;
constexpr float kCameraAlong = 6.5f;
constexpr float kHammerCameraHeight = 8.5f;
constexpr float kToneVolume = 50.0f;
constexpr float kFanfareVolume = 50.0f;
constexpr float kGemVolume = 35.0f;
constexpr float kHammerSwishVolume = 25.0f;
constexpr float kSwishReach = 20.0f;     // heard from closer than this across the ground
// 20 units times 0.05 makes 1, so the full volume of 25 is reached at the centre, and 10 units
// away gives 12.5.
constexpr float kSwishFalloff = 0.05f;   // of the full volume per unit nearer than the reach

// The entry zone at heading 0: the first 1.25 of the piece at +z.
constexpr TileBox kEntryBox{-3.125f, 0.0f, 5.0f, 3.125f, 5.0f, 6.25f};

// The map outline, in outline units: the two side lines (the caps add their marks).
constexpr OutlineSegment kSides[] = {{-12.5f, -12.5f, -12.5f, 12.5f}, {12.5f, -12.5f, 12.5f, 12.5f}};

MiniGameTraits HammerPuzzleTraits()
{
    MiniGameTraits traits;
    traits.typeId = LevelTypeIds::kHammerPuzzle;
    traits.onState = HammerPuzzle::kOnState;
    traits.layout = PieceLayout::C;
    traits.stateCodes = StateCodes::Decade;
    traits.nudgesNeedOnFlag = true;
    traits.visibilityRadius = HammerPuzzle::kVisibilityRadius;
    return traits;
}

void PauseOrResume(Stopwatch& watch, bool paused)
{
    if (paused)
        watch.Pause();
    else
        watch.Resume();
}

}  // namespace

HammerPuzzle::HammerPuzzle() : MiniGame(HammerPuzzleTraits())
{
    SetEndCaps(true);
    m_entry = kEntryBox;
}

void HammerPuzzle::TurnParts(float degrees)
{
    // Turns the box from where it stands, so it must be the heading 0 box before a full heading is
    // applied; the gems take the heading itself.
    m_entry.Turn(-degrees);
    m_gems.TurnTo(m_heading);
}

void HammerPuzzle::SetHeading(float degrees)
{
    m_entry = kEntryBox;
    MiniGame::SetHeading(degrees);
}

void HammerPuzzle::Load(const EngineServices& services)
{
    m_entry = kEntryBox;
    m_entry.Turn(-m_heading);
    // The view comes first, because the shadow's mask and m_base below are both taken from its
    // base model.
    m_view.Load(services, EndCaps());
    m_shadow.Load(services, "Shadow");
    m_shadow.SetMaskOpaque(m_view.Base().DrawsOpaque());
    for (size_t i = 0; i < m_tones.size(); ++i)
        m_tones[i].Load(services, Ham::kTones[i].name, Ham::kTones[i].path, PieceSound::kPlayOnce);
    m_swish.Load(services, Ham::kSwish.name, Ham::kSwish.path, PieceSound::kPlayOnce);
    m_error.LoadStream(services, Ham::kError.name, Ham::kError.path, PieceSound::kPlayOnce);
    m_correct.LoadStream(services, Ham::kCorrect.name, Ham::kCorrect.path, PieceSound::kPlayOnce);
    m_gemChime.Load(services, Ham::kGemChime.name, Ham::kGemChime.path, PieceSound::kPlayOnce);
    m_base.FromModel(m_view.Base());
    m_sequence.Start();
    ReadControls(services.input);
}

void HammerPuzzle::Unload(const EngineServices& services)
{
    m_view.Release(services);
    m_shadow.Release(services);
    for (PieceSound* sound : {&m_tones[0], &m_tones[1], &m_tones[2], &m_tones[3], &m_swish, &m_error, &m_correct,
                              &m_gemChime}) {
        sound->Stop(services.sounds);
        sound->Release(services);
    }
}

// Returns whether the walkway raised the hero. Starting the puzzle and giving points need
// EngineServices, which is not at hand here, so m_startRequest and m_gemAward are left for
// BeforeMove.
bool HammerPuzzle::Collide(Vector3& hero, SoundManager&)
{
    m_lastHero = hero;
    bool raised = false;
    if (m_base.Holds(m_position, hero)) {
        raised = KeepHeroOnWalkway(hero);
        if (m_entry.Holds(m_position, hero) && m_phase == kIdle)
            m_startRequest = true;
        if (m_gems.Collect(hero, m_position) > 0)
            m_gemAward = true;
    }
    const LevelHero* levelHero = GetHero();
    m_shadow.Decide(m_position, m_base, m_lastHero, m_lastHero, !levelHero || levelHero->IsDrawnOpaque());
    return raised;
}

void HammerPuzzle::PauseClocks(bool paused)
{
    // These clocks pace the move lock, the return and the fades; left running, they would let
    // those waits run out during a pause.
    for (Stopwatch* watch : {&m_moveLock, &m_returnTimer, &m_phaseTimer})
        PauseOrResume(*watch, paused);
    if (paused) {
        m_show.Pause();
        m_gems.Pause();
    } else {
        m_show.Resume();
        m_gems.Resume();
    }
}

bool HammerPuzzle::HandleClassMessage(const GameMessage& message)
{
    if (message.id == Block().Id(kStartOffset))
        m_startRequest = true;
    return true;
}

void HammerPuzzle::BeforeMove(const EngineServices& services)
{
    // Only an idle puzzle starts: a start asked for in play or after the finish would
    // run the intro over a game under way or a solved one with no stage left.
    if (m_startRequest && m_phase == kIdle)
        BeginPuzzle(services);
    // Dropped even when it was not used, so a request made in play does not start the puzzle
    // later.
    m_startRequest = false;
    LevelHero* hero = GetHero();
    if (m_gemAward) {
        if (hero)
            hero->AddPoints(HammerPuzzleGems::kPoints, services);
        m_gemChime.Play(services.sounds, kGemVolume);
        m_gemAward = false;
    }
    if (m_hitPending) {
        if (hero)
            hero->SetState(LevelHero::kLifeLost, services);
        m_hitPending = false;
    }
}

void HammerPuzzle::AfterMoveStep()
{
    m_shadow.FollowFloor(m_position.y, m_lastHero);
}

Vector3 HammerPuzzle::World(const Vector3& local) const
{
    // Laid out only at the right angles; anywhere else the parts stay at the centre.
    return Geometry::ToWorld(local, m_position, m_heading).value_or(m_position);
}

Vector3 HammerPuzzle::CameraPoint() const
{
    // The offsets' signs by quarter; the offsets are not one offset turned.
    constexpr float kSigns[4][2] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}, {-1.0f, 1.0f}};
    // A negative quarter falls back to row 0, so the index does not leave the table. Quarter 1
    // puts the eye at x + 7.5 and z - 6.5 from the centre.
    const int quarter = std::max(HeadingTurn::Quarter(m_heading), 0);
    return {m_position.x + kSigns[quarter][0] * kCameraAcross, m_position.y + kHammerCameraHeight,
            m_position.z + kSigns[quarter][1] * kCameraAlong};
}

void HammerPuzzle::PlaceHero(const Vector3& local) const
{
    LevelHero* hero = GetHero();
    if (!hero)
        return;
    const Vector3 at = World(local);
    hero->SetPosition(at.x, at.y, at.z);
    hero->SetHeading(m_heading);
}

void HammerPuzzle::BeginPuzzle(const EngineServices& services)
{
    if (Camera* camera = services.cameras.GetActiveCamera()) {
        camera->SetFrozen(true);
        const Vector3 eye = CameraPoint();
        camera->GlideEyeTo(eye.x, eye.y, eye.z);
        camera->GlideTargetTo(m_position.x, m_position.y, m_position.z);
        // As long as the wait for the black screen, so the glide is over by the time the hero is
        // moved.
        camera->SetGlideDuration(kCameraGlideMs);
    }
    SetHeroControl(false);
    if (LevelHero* hero = GetHero()) {
        const Vector3 start = World(Geometry::StartLocal());
        hero->SetRestartPoint(start.x, start.y, start.z, m_heading);
    }
    m_phase = kFadeOut;
}

void HammerPuzzle::PlayFrame(const EngineServices& services)
{
    if (m_phase == kOutro || m_phase == kOutroWait || m_phase == kOutroFadeIn) {
        Outro(services);
        return;
    }
    Intro(services);
    Show(services);
    Swing(services);
    Return(services);
    // Tested after Show and Swing, so play can begin in the frame the show ends, but a hit in this
    // frame shuts out its input.
    if (m_phase == kPlay)
        Play(services);
    JudgePresses();
    Judge(services);
    // Called here too, so that the fade starts in the same frame in which Judge sets kOutro.
    Outro(services);
}

void HammerPuzzle::Intro(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    if (m_phase == kFadeOut) {
        ShowInGameGui(movies, false);
        PuzzleEndScreens::FadeOut(movies);
        // Not restarted at the fade in, so both waits below are measured from here.
        m_phaseTimer.Start();
        m_phase = kFadeOutWait;
    }
    if (m_phase == kFadeOutWait && m_phaseTimer.ElapsedMs() > kHammerBlackOutMs) {
        movies.HideMovie(MovieNames::kBlackOut);
        PuzzleEndScreens::FadeIn(movies);
        PlaceHero(Geometry::StartLocal());
        m_cell = {};
        m_phase = kFadeIn;
    }
    if (m_phase == kFadeIn && m_phaseTimer.ElapsedMs() > kHammerBlackInMs) {
        movies.HideMovie(MovieNames::kBlackIn);
        m_phase = kShowing;
        m_swinging = true;
        m_show.Begin();
    }
}

// The phase follows the show's count: with a length of 4 it runs from 11 to 15. The length has to
// stay below 10, or the last show phase would meet kPlay, 21.
void HammerPuzzle::Show(const EngineServices& services)
{
    const int32_t last = kShowing + m_sequence.Length();
    if (m_phase < kShowing || m_phase > last)
        return;
    m_hammers.FadeDownRunning();
    m_shown = m_show.Update(m_sequence);
    if (m_shown.sound)
        m_tones[Index(*m_shown.sound)].Play(services.sounds, kToneVolume);
    m_phase = kShowing + m_show.Shown();
    m_lit.fill(false);
    if (m_shown.lit)
        m_lit[Index(*m_shown.lit)] = true;
    if (m_shown.over) {
        m_phase = kPlay;
        m_hammers.FadeUpRunning();
    }
}

// Updates the hammers even while they are not to swing. Hits are tested whenever m_swinging is
// set, so the hero can be hit during the show as well as in play.
void HammerPuzzle::Swing(const EngineServices& services)
{
    m_hammers.Update(services.frameRate.GetFPS(), m_swinging);
    if (!m_swinging)
        return;
    // A hero already sent back is not hit again on the way: one hit, one life.
    if (!m_returning && m_hammers.Hits(m_lastHero, m_position, m_heading)) {
        // Takes the place of the phase under way, so a show in progress stops here and Return
        // brings on the next one.
        m_phase = kHit;
        m_cell = {};
        m_returning = true;
        m_hitPending = true;
    }
    const float dx = m_lastHero.x - m_position.x, dz = m_lastHero.z - m_position.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    if (distance >= kSwishReach)
        return;
    const float volume = (kSwishReach - distance) * kSwishFalloff * kHammerSwishVolume;
    for (int i = 0; i < Geometry::kHammers; ++i) {
        if (!m_hammers.Swishes(i))
            continue;
        // The hammers share one sound: while it plays, another swish only sets its volume and does
        // not restart it.
        if (m_swish.IsPlaying(services.sounds))
            services.sounds.SetSoundVolume(m_swish.Id(), volume);
        else
            m_swish.Play(services.sounds, volume);
    }
}

// Sets the eye and the target directly, without a glide. Return calls it frame after frame during
// the hold, so a camera or control changed in between is taken back.
void HammerPuzzle::HoldCamera(const EngineServices& services) const
{
    SetHeroControl(false);
    Camera* camera = services.cameras.GetActiveCamera();
    if (!camera)
        return;
    camera->SetFrozen(true);
    const Vector3 eye = CameraPoint();
    camera->SetEyeXYZ(eye.x, eye.y, eye.z);
    camera->SetTargetXYZ(m_position.x, m_position.y, m_position.z);
}

void HammerPuzzle::Return(const EngineServices& services)
{
    if (m_returning) {
        if (Geometry::IsBackAtEntry(m_lastHero, m_position, m_heading)) {
            m_returning = false;
            // Started only when the hero is back, so the time the way back takes does not shorten
            // the wait before the show.
            m_returnTimer.Start();
            m_phase = kBack;
        }
        m_cameraHold = true;
    }
    if (m_cameraHold) {
        if (m_returnTimer.ElapsedMs() < kCameraHoldMs)
            HoldCamera(services);
        else
            m_cameraHold = false;
    }
    if (m_phase == kBack && m_returnTimer.ElapsedMs() >= kReturnShowMs) {
        for (const int action : {InputDevice::kActionForward, InputDevice::kActionBackward,
                                 InputDevice::kActionTurnLeft, InputDevice::kActionTurnRight})
            services.input.SetKeyState(action, 0);
        m_moveLock.Restart();
        ShowAgain();
    }
}

// Begins the same stage again: only the entries are cleared, while the stage and the stopped
// hammers are not touched here.
void HammerPuzzle::ShowAgain()
{
    m_phase = kShowing;
    m_swinging = true;
    m_sequence.ClearEntries();
    m_show.Begin();
}

void HammerPuzzle::Play(const EngineServices& services)
{
    using S = Geometry::Step;
    constexpr std::pair<Direction, S> kSteps[] = {
        {Direction::Forward, S::Forward},
        {Direction::Backward, S::Backward},
        {Direction::Left, S::Left},
        {Direction::Right, S::Right},
    };
    // The lock is tested anew for each direction, because Step restarts it: with two keys held
    // only the first in the table moves the hero, and a jump held in the same frame has to wait.
    for (const auto& [direction, step] : kSteps)
        if (m_moveLock.ElapsedMs() > kMoveLockMs && IsDirectionDown(direction, services.input))
            Step(step);
    if (m_moveLock.ElapsedMs() > kMoveLockMs && services.input.IsKeyDown(InputDevice::kActionJump))
        Press(services);
    m_gems.Update(services.frameRate.GetFPS());
}

// The cell changes at once, while the hero walks there over 1000 ms. The lock lasts just as long,
// so the next step starts from the cell reached.
void HammerPuzzle::Step(Geometry::Step step)
{
    m_cell = Geometry::Stepped(m_cell, step);
    if (LevelHero* hero = GetHero()) {
        const Vector3 to = World(Geometry::CellLocal(m_cell.column, m_cell.row));
        hero->WalkTo(to.x, m_position.y, to.z, kStepWalkMs);
        hero->TurnTo(m_heading + Geometry::StepHeading(step), kStepTurnMs);
    }
    m_moveLock.Restart();
}

void HammerPuzzle::Press(const EngineServices& services)
{
    // Restarted before the tests, so a press with no button in reach costs the same wait.
    m_moveLock.Restart();
    const std::optional<HammerColour> colour = Geometry::ButtonInReach(m_lastHero, m_position, m_heading);
    if (!colour || !m_sequence.Enter(*colour))
        return;
    const size_t i = Index(*colour);
    m_view.PressButton(*colour);
    m_pressed[i] = true;
    m_tones[i].Play(services.sounds, kToneVolume);
}

// A press is judged only when its button is down, so several frames can pass between the entry and
// the verdict. Pending changes no phase, and play goes on.
void HammerPuzzle::JudgePresses()
{
    for (size_t i = 0; i < m_pressed.size(); ++i) {
        if (!m_pressed[i])
            continue;
        m_lit[i] = true;
        // A button without its model stays lit and is never judged.
        if (!m_view.ButtonDown(static_cast<HammerColour>(i)))
            continue;
        m_pressed[i] = false;
        m_lit[i] = false;
        switch (m_sequence.Judge()) {
        case HammerPuzzleSequence::Verdict::Wrong:
            m_phase = kWrong;
            m_phaseTimer.Start();
            break;
        case HammerPuzzleSequence::Verdict::Right:
            m_phase = kRight;
            m_phaseTimer.Start();
            break;
        case HammerPuzzleSequence::Verdict::Pending: break;
        }
    }
}

void HammerPuzzle::Judge(const EngineServices& services)
{
    if (m_phase == kWrong) {
        if (!m_error.IsPlaying(services.sounds))
            m_error.Play(services.sounds, kFanfareVolume);
        m_phase = kWrongPause;
    }
    if (m_phase == kWrongPause && m_phaseTimer.ElapsedMs() > kWrongPauseMs) {
        m_phase = kShowing;
        m_sequence.ClearEntries();
        m_show.Begin();
    }
    // Capped so that the index stays valid after the last stage, and taken before NextStage, so it
    // names the hammer of the stage just solved.
    const int stageHammer = HammerPuzzleHammers::StageHammer(std::min(m_sequence.Stage(), Geometry::kHammers - 1));
    if (m_phase == kRight) {
        m_hammers.RequestStop(stageHammer);
        if (!m_correct.IsPlaying(services.sounds))
            m_correct.Play(services.sounds, kFanfareVolume);
        m_phase = kRightWait;
    }
    // Swing keeps updating the hammers while this waits, and the stage moves on only when its
    // hammer has stopped.
    if (m_phase != kRightWait || !m_hammers.At(stageHammer).stopped)
        return;
    if (m_sequence.NextStage()) {
        m_phase = kShowing;
        m_show.Begin();
        return;
    }
    // No stage is left: with m_swinging cleared no more hits are tested, and the timer started
    // here paces the outro.
    m_swinging = false;
    m_hammers.FadeUpAll();
    m_phaseTimer.Start();
    m_phase = kOutro;
}

void HammerPuzzle::Outro(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    if (m_phase == kOutro) {
        PuzzleEndScreens::FadeOut(movies);
        m_phase = kOutroWait;
    }
    if (m_phase == kOutroWait && m_phaseTimer.ElapsedMs() > kOutroSwapMs) {
        // The jump to the far end is made at the black point, like the one in Intro. The hero has
        // control again from here, 3000 ms before kDone.
        PlaceHero(Geometry::FinishLocal());
        movies.HideMovie(MovieNames::kBlackOut);
        movies.HideMovie(MovieNames::kCursor);
        ShowInGameGui(movies, true);
        PuzzleEndScreens::FadeIn(movies);
        FreezeCamera(services.cameras, false);
        SetHeroControl(true);
        PostCompletion(services, kCompletionDelayMs);
        m_done = true;
        m_phase = kOutroFadeIn;
    }
    if (m_phase == kOutroFadeIn && m_phaseTimer.ElapsedMs() > kOutroEndMs) {
        movies.HideMovie(MovieNames::kBlackIn);
        // From here IsFinished is true and HoldsScreen false, so the map can open again.
        m_phase = kDone;
    }
}

PiecePlacement HammerPuzzle::ViewPlacement() const
{
    return {m_position, m_heading, GetColour()};
}

HammerPuzzleView::Scene HammerPuzzle::ViewScene() const
{
    return {m_hammers, m_gems, m_lit, m_done};
}

void HammerPuzzle::RenderPlain(const EngineServices& services)
{
    m_view.DrawPlain(services, ViewPlacement(), ViewScene(), m_shadow.IsOn(), !IsPaused());
}

void HammerPuzzle::RenderBlended(const EngineServices& services)
{
    m_view.DrawBlended(services, ViewPlacement(), ViewScene(), m_shadow, m_lastHero.y);
}

void HammerPuzzle::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    const LevelHero* hero = GetHero();
    // The outline is placed by the hero's position, so without a hero nothing is drawn.
    if (!hero)
        return;
    MapOutline::Begin(*this, hero->GetPosition());
    MapOutline::Lines(kSides, MapScale());
    m_view.Caps().DrawMapMarks(MapScale());
    MapOutline::End();
}
