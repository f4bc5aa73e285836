#include "Glowmarsh/objects/player/Hero.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Glowmarsh/core/GameObjectManager.h"
#include "Base/AsciiCase.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

constexpr int kJump = InputDevice::kActionJump;
constexpr int kCam = InputDevice::kActionCam;
constexpr int kMap = InputDevice::kActionMap;
constexpr int kPause = InputDevice::kActionPause;
constexpr int kCameraAdjust = InputDevice::kActionLeftCtrl;
constexpr double kCamRepeatMs = 200.0;
constexpr double kMapRepeatMs = 500.0;
constexpr double kJumpRepeatMs = 750.0;
constexpr float kFallLimit = 40.0f;
constexpr float kFloorOfTheWorld = -25.0f;
constexpr float kScreamDrop = 13.0f;  // a fall this far below the take-off screams
constexpr std::string_view kMapMovie = "ZEP_MAP";

// The actions the first frame lets go of, so a key held through the objectives
// screen does not act in the level.
constexpr int kFirstFrameActions[] = {
    InputDevice::kActionForward, InputDevice::kActionBackward, InputDevice::kActionTurnLeft,
    InputDevice::kActionTurnRight, kJump, kCam, kCameraAdjust, InputDevice::kActionUnset317,
    InputDevice::kActionUnset318, InputDevice::kActionVolumeUp, InputDevice::kActionVolumeDown,
    InputDevice::kActionScreenshot, kPause, InputDevice::kActionPowerUp1, InputDevice::kActionPowerUp2, kMap,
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

// ---------------------------------------------------------------- record values

void Hero::SetLives(int8_t lives)
{
    if (lives >= 0)
        m_lives = std::min<int32_t>(lives, 9);
}

void Hero::SetHealth(int8_t health, const EngineServices& services)
{
    m_health = health;
    if (health <= 0)
        SetState(HeroState::LifeLost, services);
}

void Hero::SetWumpetsRequired(int32_t count)
{
    if (count >= 0)
        m_wumpetsRequired = count;
}

// ---------------------------------------------------------------- position

void Hero::SetPosition(float x, float y, float z)
{
    GameObject::SetPosition(x, y, z);
    m_motion.world = Vector3(x, y, z);
}

void Hero::SetHeading(float degrees)
{
    m_motion.SetHeading(degrees);
    GameObject::SetHeading(degrees);
    m_camera.SetHeading(degrees);
}

void Hero::Nudge(const Vector3& by)
{
    if (m_nudgesEnabled)
        SetPosition(m_motion.world.x + by.x, m_motion.world.y + by.y, m_motion.world.z + by.z);
}

// ---------------------------------------------------------------- state and health

void Hero::SetState(HeroState state, const EngineServices& services)
{
    if (state >= HeroState::Scripted && state <= HeroState::Dying)
        m_state = state;
    switch (m_state) {
    case HeroState::Normal:
        m_body.ResetToIdle();
        break;
    case HeroState::LifeLost:
        if (m_lives > 0) {
            m_state = HeroState::Dying;
            m_deathStep = DeathStep::Enter;
            services.input.SetKeyState(InputDevice::kActionPowerUp1, 1);
            SetControlEnabled(false);
            m_pitch = m_roll = 0.0f;
            SetCameraMode1(services.cameras);
            ShowPrompt(Prompt::Defuse, false, "");
        } else {
            m_state = HeroState::Dying;
            m_lives = -1;
        }
        break;
    case HeroState::PushedBack:
    case HeroState::PushedForward:
        if (!m_motion.PushedBefore())
            m_sounds.PlayOnce(services.sounds, HeroSounds::Bump);
        m_motion.Push(m_state == HeroState::PushedBack, 5.0f);
        break;
    case HeroState::Scripted:
    case HeroState::Dying:
        break;
    }
}

void Hero::AddHealth(float amount)
{
    m_health = std::min(m_health + amount, 100.0f);
}

void Hero::TakeDamage(float amount, const EngineServices& services)
{
    m_health -= amount;
    if (m_health <= 0.0f) {
        m_health = 0.0f;
        SetState(HeroState::LifeLost, services);
        return;
    }
    HeroSounds::Slot slot = HeroSounds::kSlots;
    if (amount <= 20.0f)
        slot = m_health < 33.0f ? HeroSounds::Hurt3 : m_health < 66.0f ? HeroSounds::Hurt2
             : m_health < 100.0f ? HeroSounds::Hurt1 : HeroSounds::kSlots;
    else if (amount <= 33.0f)
        slot = HeroSounds::Hurt1;
    else if (amount <= 66.0f)
        slot = HeroSounds::Hurt2;
    else if (amount < 100.0f)
        slot = HeroSounds::Hurt3;
    if (slot != HeroSounds::kSlots)
        m_sounds.Play(services.sounds, slot);
}

void Hero::TakeRadialDamage(const Vector3& at, float radius, float maximum, const EngineServices& services)
{
    const float d = Vector3::Distance(at, m_motion.world);
    if (!(d <= radius) || radius <= 0.0f)
        return;
    const float damage = (1.0f - d / radius) * maximum;
    if (damage > m_health) {
        SetState(HeroState::LifeLost, services);
    } else {
        m_healthShown = m_health;
        m_health -= damage;
    }
    Vector3 away = m_motion.world - at;
    away.Normalise();
    m_motion.AddPush(away * (damage * 0.5f));
}

void Hero::AddLives(int32_t count)
{
    m_lives = std::min(m_lives + count, 9);
    m_hud.SetLives(static_cast<int8_t>(m_lives));
}

void Hero::RemoveLives(int32_t count)
{
    m_lives = std::max(m_lives - count, 0);
    m_hud.SetLives(static_cast<int8_t>(m_lives));
}

// ---------------------------------------------------------------- controls, prompts

void Hero::SetControlEnabled(bool enabled)
{
    m_controlsEnabled = enabled;
    GameObject::SetInputEnabled(enabled);
    m_body.ResetToIdle();
}

void Hero::SetUseTargetName(const char* name)
{
    if (name)
        m_useTarget.assign(std::string_view(name).substr(0, kUseTargetCapacity));
}

void Hero::ShowPrompt(Prompt kind, bool show, std::string_view text)
{
    const size_t k = static_cast<size_t>(kind);
    const bool fuse = kind == Prompt::LightFuse || kind == Prompt::Defuse;
    const bool on = show && !m_inCinematic;
    // A prompt taken away leaves a message that came after it (a lost cage's) standing.
    if (on) {
        m_hud.SetMessage(text);
        m_promptText = m_hud.Message();
    } else if (m_hud.Message() == m_promptText) {
        m_hud.SetMessage("");
    }
    m_promptShown = on;
    m_useAvailable = on;
    if (fuse) {
        m_promptKinds[static_cast<size_t>(Prompt::LightFuse)] = false;
        m_promptKinds[static_cast<size_t>(Prompt::Defuse)] = false;
    }
    m_promptKinds[k] = on;
}

void Hero::DropPrompts()
{
    m_promptShown = false;
    m_promptKinds.fill(false);
    if (m_hud.Message() == m_promptText)
        m_hud.SetMessage("");
}

void Hero::ShowMessage(bool show, std::string_view text)
{
    m_hud.SetMessage(show && !m_inCinematic ? text : "");
}

void Hero::ShowBillboard(int32_t kind, bool show)
{
    if (show)
        m_billboardKind = kind;
    else if (m_billboardKind == kind)
        m_billboardKind = 0;
}

int32_t Hero::ShowNoJumpBillboard(bool show)
{
    const int32_t before = m_billboardKind;
    if (show && m_billboardKind == 0)
        m_billboardKind = 7;
    else if (!show && m_billboardKind == 7)
        m_billboardKind = 0;
    return before;
}

// ---------------------------------------------------------------- scripted moves

void Hero::GlideTo(float x, float y, float z, float ms)
{
    m_script.GlideTo(Position(), Vector3(x, y, z), ms);
    DropPrompts();
}

void Hero::TurnTo(float heading, float ms)
{
    m_script.TurnTo(m_motion.heading, heading, ms);
}

void Hero::WalkTo(float x, float y, float z, float ms)
{
    m_motion.speed = 0.0f;
    m_script.WalkTo(Position(), Vector3(x, y, z), ms, false);
}

void Hero::RunTo(float x, float y, float z, float ms)
{
    m_motion.speed = 0.0f;
    m_script.WalkTo(Position(), Vector3(x, y, z), ms, true);
}

void Hero::SetRestartPoint(float x, float y, float z, float heading)
{
    m_restart = {x, y, z, heading};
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

void Hero::LowHealth(const EngineServices& services)
{
    if (m_health <= 25.0f && !services.sounds.IsSoundPlaying(m_sounds.Id(HeroSounds::HeartBeat)))
        m_sounds.PlayAt(services.sounds, HeroSounds::HeartBeat, 75.0f);
}

void Hero::LandingDamage(float drop, const EngineServices& services)
{
    static constexpr float kByDifficulty[] = {50.0f, 125.0f, 250.0f};
    const int difficulty = static_cast<int>(Difficulty());
    float damage = difficulty >= 1 && difficulty <= 3
                       ? (1.0f - std::cos(drop * 0.06283186f)) * kByDifficulty[difficulty - 1]
                       : m_motion.takeOffHeight - m_motion.landingHeight;
    if (damage < 20.0f)
        return;
    m_health -= damage;
    if (m_health <= 0.0f) {
        m_health = 0.0f;
        SetState(HeroState::LifeLost, services);
        return;
    }
    m_sounds.Play(services.sounds, damage <= 33.0f ? HeroSounds::Hurt1
                                   : damage <= 66.0f ? HeroSounds::Hurt2 : HeroSounds::Hurt3);
}

void Hero::Grounded(const EngineServices& services, const HeroControls::Wishes& wishes, float fps)
{
    const float dt = 1.0f / fps;
    if (m_motion.airborne)
        LandingDamage(m_motion.Land(m_position.y), services);
    LowHealth(services);
    m_motion.world = m_position;
    if (Down(services, kMap) && m_keyRepeat.ElapsedMs() > kMapRepeatMs) {
        // A mini-game holding the screen eats the key, before or after the hero's turn.
        if (ScreenHeld())
            Clear(services, kMap);
        else
            MapKey(services);
    }
    if (m_mapShown)
        MapControls(wishes, fps);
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

bool Hero::ScreenHeld() const
{
    const GameObjectManager* manager = Manager();
    return manager && manager->IsScreenHeld();
}

void Hero::MapKey(const EngineServices& services)
{
    GameObjectManager* manager = Manager();
    Camera* camera = services.cameras.GetActiveCamera();
    if (!m_mapShown) {
        services.movies.ShowMovie(kMapMovie);
        m_mapShown = true;
        if (manager) {
            manager->SetMapEnabled(true);
            GameObjectManager::MapView& map = manager->Map();
            map.lineWidth = m_screenWidth * 0.0015625f + 1.0f;
            map.scale = 15.0f;
            map.angle = 0.0f;
            map.offset = Vector3(0.0f, -3.5f, 0.0f);
        }
        m_camera.CloseIn(services.cameras, m_motion.world);
        m_controlsEnabled = false;
        if (camera)
            camera->SetFrozen(true);
    } else {
        services.movies.HideMovie(kMapMovie);
        m_mapShown = false;
        if (manager)
            manager->SetMapEnabled(false);
        m_controlsEnabled = true;
        if (camera)
            camera->SetFrozen(false);
    }
    Clear(services, kMap);
    m_keyRepeat.Restart();
}

void Hero::MapControls(const HeroControls::Wishes& wishes, float fps)
{
    GameObjectManager* manager = Manager();
    if (!manager)
        return;
    GameObjectManager::MapView& map = manager->Map();
    if (wishes.turnLeft)
        map.angle -= 30.0f / fps;
    if (wishes.turnRight)
        map.angle += 30.0f / fps;
    if (wishes.forward)
        map.scale = std::min(map.scale + 5.0f / fps, 30.0f);
    if (wishes.backward)
        map.scale = std::max(map.scale - 5.0f / fps, 10.0f);
}

void Hero::FallingOut(const EngineServices& services)
{
    if (m_state == HeroState::Dying || m_levelWon || m_levelLost)
        return;  // the death sequence moves the hero; one lost life at a time
    if (m_position.y < kFloorOfTheWorld ||
        (m_motion.airborne && m_motion.takeOffHeight - m_motion.world.y > kFallLimit))
        SetState(HeroState::LifeLost, services);
}

// Health and lives; the clocks, power-ups and score feed theirs in RulesStep.
void Hero::FeedHud()
{
    if (m_health != m_healthShown) {
        m_hud.SetHealth(m_health);
        m_healthShown = m_health;
    }
    if (m_livesChanged) {
        m_hud.SetLives(static_cast<int8_t>(m_lives));
        m_livesChanged = false;
    }
}
