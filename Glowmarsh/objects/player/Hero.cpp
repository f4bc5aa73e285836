// The hero's frame: the first frame, the pause, and the order in which each frame reads
// the controls, moves the body on the ground or in the air, serves the camera and jump
// keys and hands over to the rules.
#include "Glowmarsh/objects/player/HeroParts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "Glowmarsh/core/MovieNames.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"

namespace {

constexpr int kJump = InputDevice::kActionJump;
constexpr int kCam = InputDevice::kActionCam;
constexpr int kPause = InputDevice::kActionPause;
constexpr int kCameraAdjust = InputDevice::kActionLeftCtrl;
constexpr double kCamRepeatMs = 200.0;
constexpr double kJumpRepeatMs = 750.0;
constexpr float kFallLimit = 40.0f;
constexpr float kFloorOfTheWorld = -25.0f;
constexpr float kScreamDrop = 13.0f;  // a fall this far below the take-off screams

// The actions the first frame lets go of, so a key held through the objectives
// screen does not act in the level.
constexpr int kFirstFrameActions[] = {
    InputDevice::kActionForward, InputDevice::kActionBackward, InputDevice::kActionTurnLeft,
    InputDevice::kActionTurnRight, kJump, kCam, kCameraAdjust, InputDevice::kActionUnset317,
    InputDevice::kActionUnset318, InputDevice::kActionVolumeUp, InputDevice::kActionVolumeDown,
    InputDevice::kActionScreenshot, kPause, InputDevice::kActionPowerUp1, InputDevice::kActionPowerUp2,
    InputDevice::kActionMap,
    InputDevice::kActionUnbound277};

void Clear(const EngineServices& services, int action)
{
    services.input.SetKeyState(action, 0);
}

bool Down(const EngineServices& services, int action)
{
    return services.input.IsKeyDown(action);
}

}  // namespace

// Frames per second as a divisor: the frame-rate controller never gives 0 or a
// figure that is not finite, and nor does this.
float Hero::SaneFps(float fps)
{
    return std::isfinite(fps) && fps > 0.0f ? fps : 60.0f;
}

Hero::Hero() : m_parts(std::make_unique<Parts>())
{
    SetName(kName);
    SetVisibilityRadius(kVisibilityRadius);
    m_parts->keyRepeat.Start();
}

Hero::~Hero() = default;

void Hero::SetControlEnabled(bool enabled)
{
    m_controlsEnabled = enabled;
    GameObject::SetInputEnabled(enabled);
    m_parts->body.ResetToIdle();
}

// ---------------------------------------------------------------- the frame

void Hero::FirstFrame(const EngineServices& services)
{
    if (Camera* camera = services.cameras.GetActiveCamera())
        camera->SetMouseLookLocked(true);
    for (int action : kFirstFrameActions)
        Clear(services, action);
    m_parts->clock.Start(services.gameClock.ElapsedMs());
    m_parts->radar.Start();
    m_firstFrame = false;
}

// The game's pause switch presses Pause for one frame, and the hero flips its pause
// then, as every other object does: with no key-repeat wait of its own, so it can
// never stand apart from them. The action is left down for the objects after the hero;
// the input device lets go of it at its next reading.
void Hero::TogglePause(const EngineServices& services)
{
    if (!m_renderParity || !Down(services, kPause))
        return;
    m_paused = !m_paused;
    for (Stopwatch* clock : {&m_parts->keyRepeat, &m_parts->deathClock, &m_parts->powerUpClocks[0], &m_parts->powerUpClocks[1],
                             &m_parts->powerUpClocks[2]}) {
        if (m_paused)
            clock->Pause();
        else
            clock->Resume();
    }
    if (m_paused)
        m_parts->script.Pause();
    else
        m_parts->script.Resume();
    m_parts->gestures.Pause(m_paused);
}

void Hero::Update(const EngineServices& services)
{
    if (m_firstFrame)
        FirstFrame(services);
    TogglePause(services);
    if (m_paused)
        return;
    ServeRequests(services);
    const float fps = SaneFps(services.frameRate.GetFPS());
    if (!m_renderParity)
        return;
    m_parts->gestures.StepMouth(m_parts->body);
    const float dt = 1.0f / fps;
    const HeroWishes wishes = m_parts->controls.Read(services.input);
    if (m_parts->camera.FollowsHero() && m_controlsEnabled) {
        m_parts->motion.Decay(wishes, dt);
        BodyStep(services, wishes);
    }
    if (m_state == HeroState::LifeLost || m_state == HeroState::Dying)
        m_parts->script.StopGlide();
    m_parts->script.Step(m_parts->motion, m_parts->body, m_position, fps);
    if (m_parts->motion.onSurface)
        Grounded(services, wishes, fps);
    else
        Airborne(services, wishes, fps);
    if (m_parts->motion.Rise(fps))
        m_parts->sounds.Play(services.sounds, static_cast<HeroSounds::Slot>(std::max(0, std::rand() % 5 - 1)));
    m_parts->motion.Fall(GetColour().a == 1.0f);
    m_parts->motion.Drift(dt);
    m_position = m_parts->motion.world;
    FallingOut(services);
    RulesStep(services, fps);
    if (!m_creditsMode)
        m_parts->hud.Update(services);
    m_parts->radar.Clear();
}

void Hero::BodyStep(const EngineServices& services, const HeroWishes& wishes)
{
    HeroBody::Situation s;
    s.forward = wishes.forward;
    s.jumpRequested = Down(services, kJump) && !m_promptShown && !m_useAvailable &&
                      m_parts->body.GetCode() != HeroBody::Code::WalkToRun;
    s.runMode = m_parts->motion.movementMode == HeroMotion::kRunMode;
    s.onSurface = m_parts->motion.onSurface;
    s.belowTakeOff = m_parts->motion.airborne ? m_parts->motion.takeOffHeight - m_parts->motion.world.y : 0.0f;
    s.topSpeed = m_parts->motion.topSpeed;
    s.baseTopSpeed = m_parts->motion.baseTopSpeed;
    m_parts->body.Animate(s);
    if (m_parts->body.JustBounced())
        m_parts->sounds.Play(services.sounds, HeroSounds::Bounce);
    if (m_parts->body.IsFalling() && s.belowTakeOff > kScreamDrop)
        m_parts->sounds.PlayOnce(services.sounds, HeroSounds::Scream);
    if (m_parts->body.IsWalking())
        m_parts->sounds.PlayOnce(services.sounds, HeroSounds::Walk);
    if (m_parts->body.IsRunning())
        m_parts->sounds.PlayOnce(services.sounds, HeroSounds::Run);
}

void Hero::Grounded(const EngineServices& services, const HeroWishes& wishes, float fps)
{
    const float dt = 1.0f / fps;
    if (m_parts->motion.airborne)
        LandingDamage(m_parts->motion.Land(m_position.y), services);
    LowHealth(services);
    m_parts->motion.world = m_position;
    MapStep(services, wishes, fps);
    if (!m_controlsEnabled)
        return;
    if (Down(services, kCam) && m_parts->keyRepeat.ElapsedMs() > kCamRepeatMs)
        CamKey(services, true);
    switch (m_parts->camera.GetMode()) {
    case HeroCamera::Mode::Follow:
        ModeControls(services, wishes, true, dt);
        JumpKey(services);
        m_parts->motion.ApplyMovementMode(wishes);
        PowerUpKeys(services);
        m_parts->motion.Step(dt);
        m_parts->camera.FollowHeading(m_parts->motion.heading);
        m_parts->camera.Follow(services.cameras, m_parts->motion.world, m_parts->motion.speed, dt, true,
                        !wishes.forward);
        break;
    case HeroCamera::Mode::Side:
        ModeControls(services, wishes, true, dt);
        JumpKey(services);
        m_parts->motion.Step(dt);
        m_parts->camera.FollowHeading(m_parts->motion.heading);
        m_parts->camera.Side(services.cameras, m_parts->motion.world);
        break;
    case HeroCamera::Mode::HandedOverStill:
        m_parts->motion.speed = 0.0f;
        break;
    case HeroCamera::Mode::HandedOver:
        break;
    }
}

void Hero::Airborne(const EngineServices& services, const HeroWishes& wishes, float fps)
{
    const float dt = 1.0f / fps;
    m_parts->motion.Accelerate(fps);
    LowHealth(services);
    if (m_controlsEnabled) {
        if (Down(services, kCam) && m_parts->keyRepeat.ElapsedMs() > kCamRepeatMs)
            CamKey(services, false);
        if (m_parts->camera.FollowsHero()) {
            ModeControls(services, wishes, false, dt);
            m_parts->motion.Step(dt);
            m_parts->camera.FollowHeading(m_parts->motion.heading);
            if (m_parts->camera.GetMode() == HeroCamera::Mode::Follow)
                m_parts->camera.Follow(services.cameras, m_parts->motion.world, m_parts->motion.speed, dt, false,
                                m_parts->motion.speed == 0.0f);
            else
                m_parts->camera.Side(services.cameras, m_parts->motion.world);
        }
    }
    m_parts->motion.AirDrag(dt);
}

// The side camera with the camera-adjust key held turns the controls to the camera.
void Hero::ModeControls(const EngineServices& services, const HeroWishes& wishes, bool grounded, float dt)
{
    if (m_parts->camera.GetMode() == HeroCamera::Mode::Side && Down(services, kCameraAdjust)) {
        m_parts->camera.AdjustSide(wishes.forward, wishes.backward, wishes.turnLeft, wishes.turnRight);
        return;
    }
    m_parts->motion.Steer(wishes, grounded, dt);
}

void Hero::CamKey(const EngineServices& services, bool grounded)
{
    m_parts->motion.turnRate = 0.0f;
    m_parts->camera.Cycle(grounded);
    if (grounded) {
        if (Camera* camera = services.cameras.GetActiveCamera())
            camera->SetMouseLookLocked(true);
        // The grounded Cam key shows the HUD again, with the cursor.
        for (std::string_view movie : kHudMovies)
            services.movies.ShowMovie(movie);
        services.movies.ShowMovie(MovieNames::kCursor);
    }
    Clear(services, kCam);
    m_parts->keyRepeat.Restart();
}

void Hero::JumpKey(const EngineServices& services)
{
    if (!Down(services, kJump) || m_parts->keyRepeat.ElapsedMs() <= kJumpRepeatMs)
        return;
    // With a prompt up the key is the use key; in an activation zone it does nothing.
    if (m_promptShown)
        UseKey(services);
    else if (!m_useAvailable)
        m_parts->motion.StartJump();
    m_parts->keyRepeat.Restart();
}

void Hero::FallingOut(const EngineServices& services)
{
    if (m_state == HeroState::Dying || m_levelWon || m_levelLost)
        return;  // the death sequence moves the hero; one lost life at a time
    if (m_position.y < kFloorOfTheWorld ||
        (m_parts->motion.airborne && m_parts->motion.takeOffHeight - m_parts->motion.world.y > kFallLimit))
        SetState(HeroState::LifeLost, services);
}

