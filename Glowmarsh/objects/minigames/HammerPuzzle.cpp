#include "Glowmarsh/objects/minigames/HammerPuzzle.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/HeadingTurn.h"
#include "Glowmarsh/objects/ShadowQuad.h"
#include "Glowmarsh/objects/minigames/PuzzleEndScreens.h"
#include "Glowmarsh/objects/paths/MapOutline.h"
#include "Glowmarsh/objects/paths/PathEndCaps.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

namespace Ham = MiniGameContent::Hammer;
using Geometry = HammerPuzzleGeometry;

constexpr int32_t kStartOffset = 10;  // B+10 asks for the start; B+11 to B+25 are taken
constexpr double kBlackOutMs = 2000.0;
constexpr double kBlackInMs = 3500.0;
constexpr double kOutroSwapMs = 2000.0;
constexpr double kOutroEndMs = 5000.0;
constexpr double kWrongPauseMs = 3000.0;
constexpr double kReturnShowMs = 4750.0;
constexpr double kCameraHoldMs = 6250.0;
constexpr float kCameraGlideMs = 2000.0f;
constexpr float kCameraAcross = 7.5f;
constexpr float kCameraAlong = 6.5f;
constexpr float kCameraHeight = 8.5f;
constexpr float kToneVolume = 50.0f;
constexpr float kFanfareVolume = 50.0f;
constexpr float kGemVolume = 35.0f;
constexpr float kSwishVolume = 25.0f;
constexpr float kSwishReach = 20.0f;     // heard from closer than this across the ground
constexpr float kSwishFalloff = 0.05f;   // of the full volume per unit nearer than the reach
constexpr float kButtonLoadSpeed = 30.0f;
constexpr float kButtonSpeed = 15.0f;
constexpr uint32_t kButtonDown = 16;  // the press is judged at this key frame
constexpr int32_t kModeOnce = 10;
constexpr float kDim = 0.33f;
constexpr float kGemAlpha = 0.66f;
constexpr float kGemShadowHeight = 0.1f;
constexpr float kGemShadowAlpha = 0.5f;
constexpr float kGemShadowHalf = 0.35f;
constexpr float kGemShadowShrink = 0.5f;
constexpr float kGlowHalf = 1.0f;

// The entry zone at heading 0: the first 1.25 of the piece at +z.
constexpr TileBox kEntryBox{-3.125f, 0.0f, 5.0f, 3.125f, 5.0f, 6.25f};

constexpr PathEndCaps::Cap kCaps[] = {{"CavPathEndCap1", PathEndCaps::End::PlusZ},
                                      {"CavPathEndCap2", PathEndCaps::End::MinusZ}};
// The map outline, in outline units: the two side lines (the caps add their marks).
constexpr OutlineSegment kSides[] = {{-12.5f, -12.5f, -12.5f, 12.5f}, {12.5f, -12.5f, 12.5f, 12.5f}};

struct Rgb {
    float r, g, b;
};
constexpr Rgb kLit[kHammerColours] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f}};

// Where each button's model stands (blue and yellow face the other way), and its glow.
struct ButtonPlace {
    Vector3 model;
    float turn;
    Vector3 glow;
    float glowSize;
};
constexpr float kButtonHeight = 1.016845f;
const ButtonPlace kButtonPlaces[kHammerColours] = {
    {{-3.413765f, kButtonHeight, -1.55f}, 0.0f, {-3.4f, 4.55f, -1.8f}, 1.0f},
    {{-3.413765f, kButtonHeight, 1.575f}, 0.0f, {-3.35f, 4.55f, 1.45f}, 1.0f},
    {{3.413765f, kButtonHeight, 1.575f}, 180.0f, {3.15f, 4.6f, 1.45f}, 0.9f},
    {{3.413765f, kButtonHeight, -1.55f}, 180.0f, {3.0f, 4.6f, -1.8f}, 1.0f},
};

MiniGameTraits Traits()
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

HammerPuzzle::HammerPuzzle() : MiniGame(Traits())
{
    SetEndCaps(true);
    m_entry = kEntryBox;
}

void HammerPuzzle::TurnParts(float degrees)
{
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
    m_baseModel.Load(services, Ham::kBase.path, Ham::kBase.name);
    m_static1.Load(services, Ham::kStatic1.path, Ham::kStatic1.name);
    m_static2.Load(services, Ham::kStatic2.path, Ham::kStatic2.name);
    m_hammer.Load(services, Ham::kHammer.path, Ham::kHammer.name);
    m_caps.SetEnabled(EndCaps());
    m_caps.Load(services, kCaps);
    const float fps = services.frameRate.GetFPS();
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i].Load(services, Ham::kButtons[i].path, Ham::kButtons[i].name);
        if (KeyFrameModel* button = m_buttons[i].Model()) {
            button->SetAnimSpeed(kButtonLoadSpeed);
            button->SetStartFrame(1);
            button->SetEndFrame(1);
            button->SetAnimMode(kModeOnce);
            button->Animate(fps);
        }
    }
    m_shadow.Load(services, "Shadow");
    m_shadow.SetMaskOpaque(m_baseModel.DrawsOpaque());
    m_gemShadow.Load(services, Ham::kCubeShadow.name, Ham::kCubeShadow.path);
    m_glow.Load(services, Ham::kGlow.name, Ham::kGlow.path);
    for (size_t i = 0; i < m_tones.size(); ++i)
        m_tones[i].Load(services, Ham::kTones[i].name, Ham::kTones[i].path, PieceSound::kPlayOnce);
    m_swish.Load(services, Ham::kSwish.name, Ham::kSwish.path, PieceSound::kPlayOnce);
    m_error.LoadStream(services, Ham::kError.name, Ham::kError.path, PieceSound::kPlayOnce);
    m_correct.LoadStream(services, Ham::kCorrect.name, Ham::kCorrect.path, PieceSound::kPlayOnce);
    m_gemChime.Load(services, Ham::kGemChime.name, Ham::kGemChime.path, PieceSound::kPlayOnce);
    m_gem.Load(services, Ham::kGem.path, Ham::kGem.name);
    m_base.FromModel(m_baseModel);
    m_sequence.Start();
    ReadControls(services.input);
}

void HammerPuzzle::Unload(const EngineServices& services)
{
    for (PieceModel* model : {&m_baseModel, &m_static1, &m_static2, &m_hammer, &m_gem})
        model->Release(services);
    m_caps.Release(services);
    for (PieceKeyFrameModel& button : m_buttons)
        button.Release(services);
    m_shadow.Release(services);
    m_gemShadow.Release(services);
    m_glow.Release(services);
    for (PieceSound* sound : {&m_tones[0], &m_tones[1], &m_tones[2], &m_tones[3], &m_swish, &m_error, &m_correct,
                              &m_gemChime}) {
        sound->Stop(services.sounds);
        sound->Release(services);
    }
}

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
    const int quarter = std::max(HeadingTurn::Quarter(m_heading), 0);
    return {m_position.x + kSigns[quarter][0] * kCameraAcross, m_position.y + kCameraHeight,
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
    if (m_phase == kPlay)
        Play(services);
    JudgePresses();
    Judge(services);
    Outro(services);
}

void HammerPuzzle::Intro(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    if (m_phase == kFadeOut) {
        ShowInGameGui(movies, false);
        PuzzleEndScreens::FadeOut(movies);
        m_phaseTimer.Start();
        m_phase = kFadeOutWait;
    }
    if (m_phase == kFadeOutWait && m_phaseTimer.ElapsedMs() > kBlackOutMs) {
        movies.HideMovie(PuzzleEndScreens::kBlackOutMovie);
        PuzzleEndScreens::FadeIn(movies);
        PlaceHero(Geometry::StartLocal());
        m_cell = {};
        m_phase = kFadeIn;
    }
    if (m_phase == kFadeIn && m_phaseTimer.ElapsedMs() > kBlackInMs) {
        movies.HideMovie(PuzzleEndScreens::kBlackInMovie);
        m_phase = kShowing;
        m_swinging = true;
        m_show.Begin();
    }
}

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

void HammerPuzzle::Swing(const EngineServices& services)
{
    m_hammers.Update(services.frameRate.GetFPS(), m_swinging);
    if (!m_swinging)
        return;
    // A hero already sent back is not hit again on the way: one hit, one life.
    if (!m_returning && m_hammers.Hits(m_lastHero, m_position, m_heading)) {
        m_phase = kHit;
        m_cell = {};
        m_returning = true;
        m_hitPending = true;
    }
    const float dx = m_lastHero.x - m_position.x, dz = m_lastHero.z - m_position.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    if (distance >= kSwishReach)
        return;
    const float volume = (kSwishReach - distance) * kSwishFalloff * kSwishVolume;
    for (int i = 0; i < Geometry::kHammers; ++i) {
        if (!m_hammers.Swishes(i))
            continue;
        if (m_swish.IsPlaying(services.sounds))
            services.sounds.SetSoundVolume(m_swish.Id(), volume);
        else
            m_swish.Play(services.sounds, volume);
    }
}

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
    for (const auto& [direction, step] : kSteps)
        if (m_moveLock.ElapsedMs() > kMoveLockMs && IsDirectionDown(direction, services.input))
            Step(step);
    if (m_moveLock.ElapsedMs() > kMoveLockMs && services.input.IsKeyDown(InputDevice::kActionJump))
        Press(services);
    m_gems.Update(services.frameRate.GetFPS());
}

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
    m_moveLock.Restart();
    const std::optional<HammerColour> colour = Geometry::ButtonInReach(m_lastHero, m_position, m_heading);
    if (!colour || !m_sequence.Enter(*colour))
        return;
    const size_t i = Index(*colour);
    if (KeyFrameModel* button = m_buttons[i].Model()) {
        button->SetStartFrame(1);
        button->SetEndFrame(kButtonDown);
        button->SetAnimSpeed(kButtonSpeed);
        button->SetAnimMode(kModeOnce);
    }
    m_pressed[i] = true;
    m_tones[i].Play(services.sounds, kToneVolume);
}

void HammerPuzzle::JudgePresses()
{
    for (size_t i = 0; i < m_pressed.size(); ++i) {
        if (!m_pressed[i])
            continue;
        m_lit[i] = true;
        const KeyFrameModel* button = m_buttons[i].Model();
        // A button without its model stays lit and is never judged.
        if (!button || button->GetCurrentFrame() != kButtonDown)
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
    const int stageHammer = HammerPuzzleHammers::StageHammer(std::min(m_sequence.Stage(), Geometry::kHammers - 1));
    if (m_phase == kRight) {
        m_hammers.RequestStop(stageHammer);
        if (!m_correct.IsPlaying(services.sounds))
            m_correct.Play(services.sounds, kFanfareVolume);
        m_phase = kRightWait;
    }
    if (m_phase != kRightWait || !m_hammers.At(stageHammer).stopped)
        return;
    if (m_sequence.NextStage()) {
        m_phase = kShowing;
        m_show.Begin();
        return;
    }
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
        PlaceHero(Geometry::FinishLocal());
        movies.HideMovie(PuzzleEndScreens::kBlackOutMovie);
        movies.HideMovie(kCursorMovie);
        ShowInGameGui(movies, true);
        PuzzleEndScreens::FadeIn(movies);
        FreezeCamera(services.cameras, false);
        SetHeroControl(true);
        PostCompletion(services, kCompletionDelayMs);
        m_done = true;
        m_phase = kOutroFadeIn;
    }
    if (m_phase == kOutroFadeIn && m_phaseTimer.ElapsedMs() > kOutroEndMs) {
        movies.HideMovie(PuzzleEndScreens::kBlackInMovie);
        m_phase = kDone;
    }
}

void HammerPuzzle::DrawButtons(const EngineServices& services, float fps)
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const ButtonPlace& place = kButtonPlaces[i];
        const float scale = m_lit[i] ? 1.0f : kDim;
        glColor4f(kLit[i].r * scale, kLit[i].g * scale, kLit[i].b * scale, 1.0f);
        if (KeyFrameModel* button = m_buttons[i].Model())
            button->SetAnimSpeed(kButtonSpeed);
        glPushMatrix();
        glTranslatef(place.model.x, place.model.y, place.model.z);
        glRotatef(place.turn, 0.0f, 1.0f, 0.0f);
        m_buttons[i].AnimateAndDraw(services, fps, !IsPaused());
        glPopMatrix();
    }
}

void HammerPuzzle::DrawHammer(const EngineServices& services, int hammer) const
{
    const Vector3 pivot = Geometry::PivotLocal(hammer);
    glPushMatrix();
    glTranslatef(pivot.x, pivot.y, pivot.z);
    glRotatef(m_hammers.At(hammer).angle, 0.0f, 0.0f, 1.0f);
    m_hammer.Draw(services);
    glPopMatrix();
}

void HammerPuzzle::RenderPlain(const EngineServices& services)
{
    const Colour& c = GetColour();
    glPushMatrix();
    glTranslatef(m_position.x, m_position.y, m_position.z);
    glRotatef(m_heading, 0.0f, 1.0f, 0.0f);
    glColor4f(c.r, c.g, c.b, c.a);
    // With the shadow on, the base goes into the stencil on the other pass instead.
    if (!m_shadow.IsOn())
        m_baseModel.Draw(services);
    m_static1.Draw(services);
    if (!m_done)
        m_static2.Draw(services);
    m_caps.Draw(services);
    for (int i = 0; i < Geometry::kHammers && !m_done; ++i)
        if (m_hammers.At(i).brightness == 1.0f)
            DrawHammer(services, i);
    DrawButtons(services, services.frameRate.GetFPS());
    glPopMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);  // the buttons' colours stay with the buttons
}

void HammerPuzzle::DrawGems(const EngineServices& services) const
{
    for (const int end : {HammerPuzzleGems::kEntryEnd, HammerPuzzleGems::kFarEnd}) {
        const HammerPuzzleGems::Gem& gem = m_gems.At(end);
        if (!gem.present)
            continue;
        glPushMatrix();
        glTranslatef(m_position.x + gem.spot.x, m_position.y + gem.spot.y, m_position.z + gem.spot.z);
        glPushMatrix();
        glRotatef(gem.spin, 0.0f, 1.0f, 0.0f);
        glColor4f(gem.r, gem.g, gem.b, kGemAlpha);
        m_gem.Draw(services);
        glPopMatrix();
        glTranslatef(0.0f, kGemShadowHeight - gem.spot.y, 0.0f);
        glColor4f(1.0f, 1.0f, 1.0f, kGemShadowAlpha);
        glBindTexture(GL_TEXTURE_2D, m_gemShadow.GlName());
        ShadowQuad::Draw(std::fmax((1.0f - (gem.spot.y - kGemShadowHeight) * kGemShadowShrink) * kGemShadowHalf, 0.0f));
        glPopMatrix();
    }
}

void HammerPuzzle::DrawGlows() const
{
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    Vector3 right(m[0], m[4], m[8]);
    Vector3 up(m[1], m[5], m[9]);
    right.Normalise();
    up.Normalise();
    glBindTexture(GL_TEXTURE_2D, m_glow.GlName());
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (size_t i = 0; i < m_lit.size(); ++i) {
        if (!m_lit[i])
            continue;
        const ButtonPlace& place = kButtonPlaces[i];
        const float half = kGlowHalf * place.glowSize;
        const Vector3 corners[4] = {(right * -1.0f - up) * half, (right - up) * half, (right + up) * half,
                                    (up - right) * half};
        constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        glColor4f(kLit[i].r, kLit[i].g, kLit[i].b, 1.0f);
        glBegin(GL_QUADS);
        for (int k = 0; k < 4; ++k) {
            glTexCoord2f(kUv[k][0], kUv[k][1]);
            glVertex3f(place.glow.x + corners[k].x, place.glow.y + corners[k].y, place.glow.z + corners[k].z);
        }
        glEnd();
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void HammerPuzzle::RenderBlended(const EngineServices& services)
{
    const Colour& c = GetColour();
    if (m_shadow.IsOn()) {
        const float rgba[4] = {c.r, c.g, c.b, c.a};
        m_shadow.Draw(m_position, m_heading, rgba, m_lastHero.y, [&] { m_baseModel.Draw(services); });
    }
    DrawGems(services);
    glPushMatrix();
    glTranslatef(m_position.x, m_position.y, m_position.z);
    glRotatef(m_heading, 0.0f, 1.0f, 0.0f);
    DrawGlows();
    for (int i = 0; i < Geometry::kHammers && !m_done; ++i) {
        const float brightness = m_hammers.At(i).brightness;
        if (brightness >= 1.0f)
            continue;
        glColor4f(c.r, c.g, c.b, brightness);
        DrawHammer(services, i);
    }
    glPopMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);  // the glows' and hammers' colours too
}

void HammerPuzzle::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    const LevelHero* hero = GetHero();
    if (!hero)
        return;
    MapOutline::Begin(*this, hero->GetPosition());
    MapOutline::Lines(kSides, MapScale());
    m_caps.DrawMapMarks(MapScale());
    MapOutline::End();
}
