// The hero's frame: the first frame, the pause, and the order in which each frame reads
// the controls, moves the body on the ground or in the air, serves the camera and jump
// keys and hands over to the rules.
#include "Glowmarsh/objects/player/Hero.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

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

Hero::Hero()
{
    SetName(kName);
    SetVisibilityRadius(kVisibilityRadius);
    m_keyRepeat.Start();
}

Hero::~Hero() = default;

void Hero::SetControlEnabled(bool enabled)
{
    m_controlsEnabled = enabled;
    GameObject::SetInputEnabled(enabled);
    m_body.ResetToIdle();
}

// ---------------------------------------------------------------- the frame

void Hero::FirstFrame(const EngineServices& services)
{
    if (Camera* camera = services.cameras.GetActiveCamera())
        camera->SetMouseLookLocked(true);
    for (int action : kFirstFrameActions)
        Clear(services, action);
    m_clock.Start(services.gameClock.ElapsedMs());
    m_radar.Start();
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
    for (Stopwatch* clock : {&m_keyRepeat, &m_deathClock, &m_powerUpClocks[0], &m_powerUpClocks[1],
                             &m_powerUpClocks[2]}) {
        if (m_paused)
            clock->Pause();
        else
            clock->Resume();
    }
    if (m_paused)
        m_script.Pause();
    else
        m_script.Resume();
    m_gestures.Pause(m_paused);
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
    m_gestures.StepMouth(m_body);
    const float dt = 1.0f / fps;
    const HeroControls::Wishes wishes = m_controls.Read(services.input);
    if (m_camera.FollowsHero() && m_controlsEnabled) {
        m_motion.Decay(wishes, dt);
        BodyStep(services, wishes);
    }
    if (m_state == HeroState::LifeLost || m_state == HeroState::Dying)
        m_script.StopGlide();
    m_script.Step(m_motion, m_body, m_position, fps);
    if (m_motion.onSurface)
        Grounded(services, wishes, fps);
    else
        Airborne(services, wishes, fps);
    if (m_motion.Rise(fps))
        m_sounds.Play(services.sounds, static_cast<HeroSounds::Slot>(std::max(0, std::rand() % 5 - 1)));
    m_motion.Fall(GetColour().a == 1.0f);
    m_motion.Drift(dt);
    m_position = m_motion.world;
    FallingOut(services);
    RulesStep(services, fps);
    if (!m_creditsMode)
        m_hud.Update(services);
    m_radar.Clear();
}

void Hero::BodyStep(const EngineServices& services, const HeroControls::Wishes& wishes)
{
    HeroBody::Situation s;
    s.forward = wishes.forward;
    s.jumpRequested = Down(services, kJump) && !m_promptShown && !m_useAvailable &&
                      m_body.GetCode() != HeroBody::Code::WalkToRun;
    s.runMode = m_motion.movementMode == HeroMotion::kRunMode;
    s.onSurface = m_motion.onSurface;
    s.belowTakeOff = m_motion.airborne ? m_motion.takeOffHeight - m_motion.world.y : 0.0f;
    s.topSpeed = m_motion.topSpeed;
    s.baseTopSpeed = m_motion.baseTopSpeed;
    m_body.Animate(s);
    if (m_body.JustBounced())
        m_sounds.Play(services.sounds, HeroSounds::Bounce);
    if (m_body.IsFalling() && s.belowTakeOff > kScreamDrop)
        m_sounds.PlayOnce(services.sounds, HeroSounds::Scream);
    if (m_body.IsWalking())
        m_sounds.PlayOnce(services.sounds, HeroSounds::Walk);
    if (m_body.IsRunning())
        m_sounds.PlayOnce(services.sounds, HeroSounds::Run);
}

void Hero::Grounded(const EngineServices& services, const HeroControls::Wishes& wishes, float fps)
{
    const float dt = 1.0f / fps;
    if (m_motion.airborne)
        LandingDamage(m_motion.Land(m_position.y), services);
    LowHealth(services);
    m_motion.world = m_position;
    MapStep(services, wishes, fps);
    if (!m_controlsEnabled)
        return;
    if (Down(services, kCam) && m_keyRepeat.ElapsedMs() > kCamRepeatMs)
        CamKey(services, true);
    switch (m_camera.GetMode()) {
    case HeroCamera::Mode::Follow:
        ModeControls(services, wishes, true, dt);
        JumpKey(services);
        m_motion.ApplyMovementMode(wishes);
        PowerUpKeys(services);
        m_motion.Step(dt);
        m_camera.FollowHeading(m_motion.heading);
        m_camera.Follow(services.cameras, m_motion.world, m_motion.speed, dt, true,
                        !wishes.forward);
        break;
    case HeroCamera::Mode::Side:
        ModeControls(services, wishes, true, dt);
        JumpKey(services);
        m_motion.Step(dt);
        m_camera.FollowHeading(m_motion.heading);
        m_camera.Side(services.cameras, m_motion.world);
        break;
    case HeroCamera::Mode::HandedOverStill:
        m_motion.speed = 0.0f;
        break;
    case HeroCamera::Mode::HandedOver:
        break;
    }
}

void Hero::Airborne(const EngineServices& services, const HeroControls::Wishes& wishes, float fps)
{
    const float dt = 1.0f / fps;
    m_motion.Accelerate(fps);
    LowHealth(services);
    if (m_controlsEnabled) {
        if (Down(services, kCam) && m_keyRepeat.ElapsedMs() > kCamRepeatMs)
            CamKey(services, false);
        if (m_camera.FollowsHero()) {
            ModeControls(services, wishes, false, dt);
            m_motion.Step(dt);
            m_camera.FollowHeading(m_motion.heading);
            if (m_camera.GetMode() == HeroCamera::Mode::Follow)
                m_camera.Follow(services.cameras, m_motion.world, m_motion.speed, dt, false,
                                m_motion.speed == 0.0f);
            else
                m_camera.Side(services.cameras, m_motion.world);
        }
    }
    m_motion.AirDrag(dt);
}

// The side camera with the camera-adjust key held turns the controls to the camera.
void Hero::ModeControls(const EngineServices& services, const HeroControls::Wishes& wishes, bool grounded, float dt)
{
    if (m_camera.GetMode() == HeroCamera::Mode::Side && Down(services, kCameraAdjust)) {
        m_camera.AdjustSide(wishes.forward, wishes.backward, wishes.turnLeft, wishes.turnRight);
        return;
    }
    m_motion.Steer(wishes, grounded, dt);
}

void Hero::CamKey(const EngineServices& services, bool grounded)
{
    m_motion.turnRate = 0.0f;
    m_camera.Cycle(grounded);
    if (grounded) {
        if (Camera* camera = services.cameras.GetActiveCamera())
            camera->SetMouseLookLocked(true);
        // The grounded Cam key shows the HUD again, with the cursor.
        for (std::string_view movie : kHudMovies)
            services.movies.ShowMovie(movie);
        services.movies.ShowMovie("ZEP_CURSOR");
    }
    Clear(services, kCam);
    m_keyRepeat.Restart();
}

void Hero::JumpKey(const EngineServices& services)
{
    if (!Down(services, kJump) || m_keyRepeat.ElapsedMs() <= kJumpRepeatMs)
        return;
    // With a prompt up the key is the use key; in an activation zone it does nothing.
    if (m_promptShown)
        UseKey(services);
    else if (!m_useAvailable)
        m_motion.StartJump();
    m_keyRepeat.Restart();
}

void Hero::FallingOut(const EngineServices& services)
{
    if (m_state == HeroState::Dying || m_levelWon || m_levelLost)
        return;  // the death sequence moves the hero; one lost life at a time
    if (m_position.y < kFloorOfTheWorld ||
        (m_motion.airborne && m_motion.takeOffHeight - m_motion.world.y > kFallLimit))
        SetState(HeroState::LifeLost, services);
}

