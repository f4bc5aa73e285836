#include "Glowmarsh/objects/player/Hero.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MessageText.h"
#include "Platform/IniFile.h"
#include "Base/AsciiCase.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/View/Frustum.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "Base/SettingsContract.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"

namespace {

constexpr int kForward = InputDevice::kActionForward;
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
constexpr std::string_view kMapMovie = "ZEP_MAP";

// The actions the first frame lets go of, so a key held through the objectives
// screen does not act in the level.
constexpr int kFirstFrameActions[] = {257, 258, 261, 262, 263, 313, 316, 317, 318, 416, 417, 308, 304, 274, 275, 276, 277};

// The HUD movies the grounded Cam key shows again.
constexpr std::string_view kHudMovies[] = {
    "ZEP_INGAMEGUI_BOTTOMBAR", "ZEP_INGAMEGUI_HEART", "ZEP_INGAMEGUI_TIME", "ZEP_INGAMEGUI_PU1",
    "ZEP_INGAMEGUI_PU2", "ZEP_INGAMEGUI_PU3", "ZEP_INGAMEGUI_PU4", "ZEP_INGAMEGUI_POINTS",
    "ZEP_INGAMEGUI_RADAR", "ZEP_CURSOR",
};

struct BillboardFile {
    const char* name;
    const char* file;
};
constexpr BillboardFile kBillboardFiles[7] = {
    {"LockedBillBoard", "Data\\Images\\Locked.png"},
    {"HelpBillBoard", "Data\\Images\\Help.png"},
    {"ButtonBillBoard", "Data\\Images\\ActivateButton.png"},
    {"NoButtonBillBoard", "Data\\Images\\DeactivateButton.png"},
    {"BombBillBoard", "Data\\Images\\Bomb.png"},
    {"NoBombBillBoard", "Data\\Images\\DeactivateBomb.png"},
    {"NoJumpBillBoard", "Data\\Images\\NoJump.png"},
};
constexpr BillboardFile kMapIconFile = {"MapIcon", "Data\\UI\\Map\\Images\\GreenDot.png"};

// Frames per second as a divisor: the frame-rate controller never gives 0 or a
// figure that is not finite, and nor does this.
float SaneFps(float fps)
{
    return std::isfinite(fps) && fps > 0.0f ? fps : 60.0f;
}

void Clear(const EngineServices& services, int action)
{
    services.input.SetKeyState(action, 0);
}

bool Down(const EngineServices& services, int action)
{
    return services.input.IsKeyDown(action);
}

float Token(const std::vector<std::string_view>& tokens, size_t index)
{
    return MessageText::ToNumber(tokens[index]);
}

}  // namespace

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
        SetState(kLifeLost, services);
}

void Hero::SetTimeLimit(int32_t ms)
{
    m_timeLeftMs = ms;
    m_timeLimitMs = static_cast<float>(static_cast<uint32_t>(ms));
    m_timeLeftShown = ms + 1;
}

void Hero::SetBonusTimeLimit(int32_t ms)
{
    m_bonusLeftMs = ms;
    m_bonusLimitMs = static_cast<float>(static_cast<uint32_t>(ms));
    m_bonusLeftShown = ms + 1;
}

void Hero::SetWumpetsRequired(int32_t count)
{
    if (count >= 0)
        m_wumpetsRequired = count;
}

void Hero::SetPowerUpCount(int slot, int8_t count)
{
    if (count < 0 || slot < 1 || slot > 4)
        return;
    PowerUpSlot& s = m_powerUps[static_cast<size_t>(slot - 1)];
    s.count = std::min<int32_t>(count, slot == 4 ? 1 : 99);
    s.enabled = slot != 4 && count != 0;
    s.shownChanged = true;
}

// ---------------------------------------------------------------- position

void Hero::GetPositionXYZ(float* x, float* y, float* z) const
{
    *x = m_motion.world.x;
    *y = m_motion.world.y;
    *z = m_motion.world.z;
}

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

void Hero::SetState(int32_t code, const EngineServices& services)
{
    if (code >= kScripted && code <= kDying)
        m_state = code;
    switch (m_state) {
    case kNormal:
        m_body.ResetToIdle();
        break;
    case kLifeLost:
        if (m_lives > 0) {
            m_state = kDying;
            m_deathStep = 50;
            services.input.SetKeyState(InputDevice::kActionPowerUp1, 1);
            SetControlEnabled(false);
            m_pitch = m_roll = 0.0f;
            SetCameraMode1(services.cameras);
            ShowPrompt(Prompt::Defuse, false, "");
        } else {
            m_state = kDying;
            m_lives = -1;
        }
        break;
    case kPushedBack:
    case kPushedForward:
        if (!m_motion.PushedBefore())
            m_sounds.PlayOnce(services.sounds, HeroSounds::Bump);
        m_motion.Push(m_state == kPushedBack, 5.0f);
        break;
    default:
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
        SetState(kLifeLost, services);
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
        SetState(kLifeLost, services);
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
    m_hud.SetMessage(on ? text : "");
    m_promptShown = on;
    m_useAvailable = on;
    if (fuse) {
        m_promptKinds[static_cast<size_t>(Prompt::LightFuse)] = false;
        m_promptKinds[static_cast<size_t>(Prompt::Defuse)] = false;
    }
    m_promptKinds[k] = on;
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
    m_promptShown = false;
    m_promptKinds.fill(false);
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

// ---------------------------------------------------------------- points and time

void Hero::AddPoints(int32_t amount, const EngineServices& services)
{
    if (amount <= 0)
        return;
    // A ring entry still waiting is credited now rather than lost.
    PendingPoints& slot = m_pending[m_pendingIndex];
    if (slot.amount != 0)
        m_points = std::min(m_points + slot.amount, 9999999);
    slot = {amount, static_cast<float>(services.gameClock.ElapsedMs()) + 1000.0f};
    m_pendingIndex = (m_pendingIndex + 1) % m_pending.size();
    m_levelPoints += amount;
    if (!m_creditsMode)
        m_hud.ShowScorePopup(amount, services.movies);
}

void Hero::CreditDuePoints(const EngineServices& services)
{
    const float now = static_cast<float>(services.gameClock.ElapsedMs());
    for (PendingPoints& pending : m_pending) {
        if (pending.amount == 0 || now < pending.dueMs)
            continue;
        m_points = std::min(m_points + pending.amount, 9999999);
        pending = {};
    }
}

void Hero::SpendPoints(int32_t amount)
{
    m_points -= amount;
    m_levelPoints -= amount;
}

void Hero::AddBonusSeconds(int32_t seconds)
{
    m_bonusLimitMs = std::min(m_bonusLimitMs + seconds * 1000.0f, 5999000.0f);
}

void Hero::DeductTime(int32_t seconds)
{
    m_timeLimitMs -= seconds * 1000.0f;
}

void Hero::AddWumpetsFreed(int32_t count)
{
    m_wumpetsFreed += count;
    m_wumpetsSaved += count;
}

void Hero::RequestLevelExit(const char* code)
{
    m_requests.exit = true;
    m_requests.exitCode.assign(code ? std::string_view(code).substr(0, kExitCodeCapacity) : std::string_view());
}

void Hero::StartLevelClock(const EngineServices& services)
{
    m_clockStartMs = static_cast<float>(services.gameClock.ElapsedMs());
    m_clockRunning = true;
}

void Hero::LevelClock(const EngineServices& services)
{
    if (!m_clockRunning)
        return;
    m_elapsedMs = static_cast<float>(services.gameClock.ElapsedMs()) - m_clockStartMs;
    m_timeLeftMs = static_cast<int32_t>(m_timeLimitMs - m_elapsedMs);
    m_bonusLeftMs = std::max(static_cast<int32_t>(m_bonusLimitMs - m_elapsedMs), 0);
}

// ---------------------------------------------------------------- messages

bool Hero::HandleMessage(const GameMessage& message)
{
    const int32_t id = message.id;
    HeroRequests& r = m_requests;
    switch (id) {
    case 10000: case 10301: r.reset = true; return true;
    case 10300: r.scripted = true; return true;
    case 10316: return true;
    case 10320: r.lifeLost = true; return true;
    case 10321: Nudge(Vector3(0.0f, m_verticalStep, 0.0f)); return true;
    case 10322: Nudge(Vector3(0.0f, -m_verticalStep, 0.0f)); return true;
    case 10323: Nudge(Vector3(0.0f, 0.0f, m_horizontalStep)); return true;
    case 10324: Nudge(Vector3(0.0f, 0.0f, -m_horizontalStep)); return true;
    case 10325: Nudge(Vector3(-m_horizontalStep, 0.0f, 0.0f)); return true;
    case 10326: Nudge(Vector3(m_horizontalStep, 0.0f, 0.0f)); return true;
    case 10327: if (m_nudgesEnabled) TurnQuarterBack(); return true;
    case 10328: if (m_nudgesEnabled) TurnQuarter(); return true;
    case 10329: SetHorizontalStep(MessageText::ToNumber(message.Text())); return true;
    case 10330: SetVerticalStep(MessageText::ToNumber(message.Text())); return true;
    case 10331: EnableNudges(true); return true;
    case 10332: EnableNudges(false); return true;
    case 10333: r.pushBack = true; return true;
    case 10334: SetControlEnabled(true); return true;
    case 10335: SetControlEnabled(false); return true;
    case 10345: r.cameraMode1 = true; return true;
    case 10346: r.cameraMode4 = true; return true;
    case 10347: r.cameraMode2 = true; return true;
    case 10348: r.cameraMode3 = true; return true;
    case 10374: m_powerUps[2].count = std::max(m_powerUps[2].count - 1, 0); return true;
    case 10376: m_powerUps[1].count = std::max(m_powerUps[1].count - 1, 0); return true;
    case 10378: m_powerUps[0].count = std::max(m_powerUps[0].count - 1, 0); return true;
    case 10379:
        m_powerUps[3].count = std::min(m_powerUps[3].count + 1, 1);
        m_powerUps[3].countChanged = true;
        return true;
    case 10380: m_powerUps[3].count = std::max(m_powerUps[3].count - 1, 0); return true;
    case 10395: HideMessage(); return true;
    default:
        break;
    }
    if (id == 10001 || (id >= 10336 && id <= 10394))
        return HandleArgumentMessage(id, message);
    return ForwardToManager(message);
}

// Texts "name arguments...": a missing argument keeps the message for a later frame.
// A text addressed to another name is consumed without effect (only the router's
// first-token delivery brings these ids here).
bool Hero::HandleArgumentMessage(int32_t id, const GameMessage& message)
{
    const std::string_view text = message.Text();
    const std::vector<std::string_view> t = MessageText::Split(text);
    const auto need = [&t](size_t count) { return t.size() >= count; };
    if (id == 10001) {
        if (!need(6))
            return false;
        m_requests.radialDamage = true;
        m_requests.damageAt = Vector3(Token(t, 1), Token(t, 2), Token(t, 3));
        m_requests.damageRadius = Token(t, 4);
        m_requests.damageMaximum = Token(t, 5);
        return true;
    }
    if (id >= 10373 && id <= 10377 && id % 2 == 1) {  // 10373, 10375, 10377: any text
        if (t.empty())
            return false;
        PowerUpSlot& slot = m_powerUps[id == 10377 ? 0 : id == 10375 ? 1 : 2];
        slot.count = std::min(slot.count + 1, 99);
        slot.countChanged = true;
        if (id == 10377)
            slot.enabled = slot.shownChanged = true;
        return true;
    }
    if (t.empty())
        return false;
    if (!EqualsIgnoreCase(t[0], GetName()))
        return true;
    // "name target flag text...": the prompt is everything after the flag.
    const auto promptText = [&](size_t flagIndex) {
        const size_t at = text.find(t[flagIndex], static_cast<size_t>(t[flagIndex - 1].data() - text.data()) +
                                                      t[flagIndex - 1].size());
        std::string_view rest = text.substr(at + t[flagIndex].size());
        const size_t start = rest.find_first_not_of(MessageText::kSeparators);
        return start == std::string_view::npos ? std::string_view() : rest.substr(start);
    };
    switch (id) {
    case 10336:
        if (!need(5)) return false;
        SetRestartPoint(Token(t, 1), Token(t, 2), Token(t, 3), Token(t, 4));
        return true;
    case 10343:
        if (!need(4)) return false;
        SetPosition(Token(t, 1), Token(t, 2), Token(t, 3));
        return true;
    case 10344:
        if (!need(4)) return false;
        m_pitch = Token(t, 1);
        m_tiltY = Token(t, 2);
        m_roll = Token(t, 3);
        return true;
    case 10349:
        if (!need(2)) return false;
        m_requests.followDistance = true;
        m_requests.distance = Token(t, 1);
        return true;
    case 10350: case 10351: case 10352: case 10354: case 10355: case 10356: case 10357: {
        if (!need(3)) return false;
        const std::string target(t[1]);
        SetUseTargetName(target.c_str());
        static constexpr Prompt kKinds[] = {Prompt::PullLever, Prompt::ToggleLever, Prompt::PushButton,
                                            Prompt::ToggleButton, Prompt::Kind5, Prompt::Kind6,
                                            Prompt::LightFuse, Prompt::Defuse};
        ShowPrompt(kKinds[id - 10350], t[2] != "0", promptText(2));
        return true;
    }
    case 10358:
        if (!need(2)) return false;
        ShowMessage(t[1] != "0", promptText(1));
        return true;
    case 10360: case 10361: case 10362:
        return need(4);  // radar blips: the radar reads them (not drawn yet)
    case 10367: case 10381:
        if (!need(2)) return false;
        (id == 10367 ? m_requests.delayedPoints : m_requests.points) = true;
        (id == 10367 ? m_requests.delayedAmount : m_requests.pointsAmount) = static_cast<int32_t>(Token(t, 1));
        return true;
    case 10368: if (!need(2)) return false; SpendPoints(static_cast<int32_t>(Token(t, 1))); return true;
    case 10369: if (!need(2)) return false; AddBonusSeconds(static_cast<int32_t>(Token(t, 1))); return true;
    case 10370: if (!need(2)) return false; DeductTime(static_cast<int32_t>(Token(t, 1))); return true;
    case 10371: if (!need(2)) return false; AddLives(static_cast<int32_t>(Token(t, 1))); return true;
    case 10372: if (!need(2)) return false; RemoveLives(static_cast<int32_t>(Token(t, 1))); return true;
    case 10383: case 10385: case 10386: {
        if (!need(5)) return false;
        const float ms = static_cast<float>(std::atoi(std::string(t[4]).c_str()));
        if (id == 10383) GlideTo(Token(t, 1), Token(t, 2), Token(t, 3), ms);
        else if (id == 10385) WalkTo(Token(t, 1), Token(t, 2), Token(t, 3), ms);
        else RunTo(Token(t, 1), Token(t, 2), Token(t, 3), ms);
        return true;
    }
    case 10384:
        if (!need(3)) return false;
        TurnTo(Token(t, 1), Token(t, 2));
        return true;
    case 10392: if (!need(2)) return false; AddWumpetsFreed(static_cast<int32_t>(Token(t, 1))); return true;
    case 10394: {
        if (!need(2)) return false;
        const std::string code(t[1]);
        RequestLevelExit(code.c_str());
        return true;
    }
    default:
        return ForwardToManager(message);
    }
}

void Hero::ServeRequests(const EngineServices& services)
{
    HeroRequests& r = m_requests;
    if (std::exchange(r.reset, false)) {
        SetState(kNormal, services);
        m_nudgesEnabled = false;
    }
    if (std::exchange(r.radialDamage, false))
        TakeRadialDamage(r.damageAt, r.damageRadius, r.damageMaximum, services);
    if (std::exchange(r.scripted, false)) {
        SetState(kScripted, services);
        m_nudgesEnabled = true;
    }
    if (std::exchange(r.lifeLost, false))
        SetState(kLifeLost, services);
    if (std::exchange(r.pushBack, false))
        SetState(kPushedBack, services);
    if (std::exchange(r.cameraMode1, false))
        SetCameraMode1(services.cameras);
    if (std::exchange(r.cameraMode4, false))
        m_camera.SetMode(4);
    if (std::exchange(r.cameraMode2, false))
        SetCameraMode2(services.cameras);
    if (std::exchange(r.cameraMode3, false))
        m_camera.SetMode(3);
    if (std::exchange(r.followDistance, false))
        SetFollowDistance(r.distance);
    if (std::exchange(r.points, false))
        AddPoints(r.pointsAmount, services);
    if (std::exchange(r.delayedPoints, false))
        AddPoints(r.delayedAmount, services);
    // An exit request waits for the level's win and loss rules, which serve and clear it.
}

// ---------------------------------------------------------------- the frame

void Hero::FirstFrame(const EngineServices& services)
{
    if (Camera* camera = services.cameras.GetActiveCamera())
        camera->SetMouseLookLocked(true);
    for (int action : kFirstFrameActions)
        Clear(services, action);
    StartLevelClock(services);
    m_firstFrame = false;
}

// The pause key flips the hero's pause once a frame. The key is left down for the
// objects after the hero, which flip their own pause on it as well; the input device
// lets go of it at its next reading.
void Hero::TogglePause(const EngineServices& services)
{
    if (!m_renderParity || !Down(services, kPause) || m_keyRepeat.ElapsedMs() <= kCamRepeatMs)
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
    const float dt = 1.0f / fps;
    const HeroControls::Wishes wishes = m_controls.Read(services.input);
    const uint8_t mode = m_camera.Mode();
    if ((mode == 1 || mode == 2) && m_controlsEnabled) {
        m_motion.Decay(wishes, dt);
        BodyStep(services, wishes);
    }
    if (m_state == kLifeLost || m_state == kDying)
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
    LevelClock(services);
    CreditDuePoints(services);
    FeedHud(services);
    if (!m_creditsMode)
        m_hud.Update(services);
}

void Hero::BodyStep(const EngineServices& services, const HeroControls::Wishes& wishes)
{
    HeroBody::Situation s;
    s.forward = wishes.forward;
    s.jumpRequested = Down(services, kJump) && !m_promptShown && !m_useAvailable && m_body.Code() != 7;
    s.runMode = m_motion.movementMode == HeroMotion::kRunMode;
    s.onSurface = m_motion.onSurface;
    s.belowTakeOff = m_motion.airborne ? m_motion.takeOffHeight - m_motion.world.y : 0.0f;
    s.topSpeed = m_motion.topSpeed;
    s.baseTopSpeed = m_motion.baseTopSpeed;
    m_body.Animate(s);
    if (m_body.JustBounced())
        m_sounds.Play(services.sounds, HeroSounds::Bounce);
    if ((m_body.Code() == 19 || m_body.Code() == 25) && s.belowTakeOff > 13.0f)
        m_sounds.PlayOnce(services.sounds, HeroSounds::Scream);
    if (m_body.IsWalking())
        m_sounds.PlayOnce(services.sounds, HeroSounds::Walk);
    if (m_body.IsRunning())
        m_sounds.PlayOnce(services.sounds, HeroSounds::Run);
}

void Hero::LowHealth(const EngineServices& services)
{
    if (m_health <= 25.0f)
        m_sounds.PlayOnce(services.sounds, HeroSounds::HeartBeat);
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
        SetState(kLifeLost, services);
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
    if (Down(services, kMap) && m_keyRepeat.ElapsedMs() > kMapRepeatMs)
        MapKey(services);
    if (m_mapShown)
        MapControls(wishes, fps);
    if (!m_controlsEnabled)
        return;
    if (Down(services, kCam) && m_keyRepeat.ElapsedMs() > kCamRepeatMs)
        CamKey(services, true);
    switch (m_camera.Mode()) {
    case 1:
        ModeControls(services, wishes, true, dt);
        JumpKey(services);
        m_motion.ApplyMovementMode(wishes);
        m_motion.Step(dt);
        m_camera.FollowHeading(m_motion.heading);
        m_camera.Follow(services.cameras, m_motion.world, m_motion.speed, dt, true,
                        !wishes.forward);
        break;
    case 2:
        ModeControls(services, wishes, true, dt);
        JumpKey(services);
        m_motion.Step(dt);
        m_camera.FollowHeading(m_motion.heading);
        m_camera.Side(services.cameras, m_motion.world);
        break;
    case 3:
        m_motion.speed = 0.0f;
        break;
    default:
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
        if (m_camera.Mode() == 1 || m_camera.Mode() == 2) {
            ModeControls(services, wishes, false, dt);
            m_motion.Step(dt);
            m_camera.FollowHeading(m_motion.heading);
            if (m_camera.Mode() == 1)
                m_camera.Follow(services.cameras, m_motion.world, m_motion.speed, dt, false,
                                m_motion.speed == 0.0f);
            else
                m_camera.Side(services.cameras, m_motion.world);
        }
    }
    m_motion.AirDrag(dt);
}

// Mode 2 with the camera-adjust key held turns the controls to the side camera.
void Hero::ModeControls(const EngineServices& services, const HeroControls::Wishes& wishes, bool grounded, float dt)
{
    if (m_camera.Mode() == 2 && Down(services, kCameraAdjust)) {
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
        for (std::string_view movie : kHudMovies)
            services.movies.ShowMovie(movie);
    }
    Clear(services, kCam);
    m_keyRepeat.Restart();
}

void Hero::JumpKey(const EngineServices& services)
{
    if (!Down(services, kJump) || m_keyRepeat.ElapsedMs() <= kJumpRepeatMs)
        return;
    // With a prompt up the key is the use key; the devices it acts on answer it.
    if (!m_promptShown && !m_useAvailable)
        m_motion.StartJump();
    m_keyRepeat.Restart();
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
    if (m_state == kDying)
        return;  // the death sequence moves the hero; one lost life at a time
    if (m_position.y < kFloorOfTheWorld ||
        (m_motion.airborne && m_motion.takeOffHeight - m_motion.world.y > kFallLimit))
        SetState(kLifeLost, services);
}

void Hero::FeedHud(const EngineServices& /*services*/)
{
    if (m_health != m_healthShown) {
        m_hud.SetHealth(m_health);
        m_healthShown = m_health;
    }
    if (m_livesChanged) {
        m_hud.SetLives(static_cast<int8_t>(m_lives));
        m_livesChanged = false;
    }
    if (m_timeLeftMs != m_timeLeftShown) {
        m_hud.SetTimeLeft(m_timeLeftMs);
        m_timeLeftShown = m_timeLeftMs;
    }
    if (m_bonusLeftMs != m_bonusLeftShown) {
        m_hud.SetBonusTimeLeft(m_bonusLeftMs);
        m_bonusLeftShown = m_bonusLeftMs;
    }
    if (m_wumpetsFreed != m_freedShown) {
        m_hud.SetWumpetsSaved(m_wumpetsFreed);
        m_hud.SetWumpetsTotal(m_wumpetsRequired);
        m_freedShown = m_wumpetsFreed;
    }
    if (m_points != m_pointsShown) {
        m_hud.SetScore(m_points);
        m_pointsShown = m_points;
    }
    for (size_t i = 0; i < 2; ++i) {
        PowerUpSlot& slot = m_powerUps[i];
        if (std::exchange(slot.shownChanged, false)) {
            if (i == 0) {
                m_hud.SetPowerUp1Shown(slot.enabled);
                m_hud.RefreshPowerUp1Shown();
            } else {
                m_hud.SetHealthPowerUpShown(slot.enabled);
                m_hud.RefreshHealthPowerUpShown();
            }
        }
        if (i == 1 && std::exchange(slot.countChanged, false)) {
            m_hud.SetHealthPowerUpCount(slot.count);
            m_hud.RefreshHealthPowerUpCount();
        }
    }
}

// ---------------------------------------------------------------- load, draw, unload

void Hero::ReadScreenSize()
{
    m_screenWidth = std::atoi(IniFile::ReadString(kSettingsFile, settings::kWidth.section, settings::kWidth.name,
                                                  settings::kWidth.gameDefault, settings::kGameBuffer).c_str());
    m_screenHeight = std::atoi(IniFile::ReadString(kSettingsFile, settings::kHeight.section, settings::kHeight.name,
                                                   settings::kHeight.gameDefault, settings::kGameBuffer).c_str());
}

void Hero::Load(const EngineServices& services)
{
    m_body.Load(services.models, services.textures, SaneFps(services.frameRate.GetFPS()));
    m_sounds.Create(services.sounds);
    if (!m_creditsMode)
        m_hud.Load(services);
    const auto texture = [&services](const BillboardFile& file) {
        Billboard board;
        board.id = services.textures.CreateTexture(file.name, Texman::kBitmapTexture);
        services.textures.LoadTexture(file.file, 0);
        board.glName = services.textures.UploadTexture(false);
        return board;
    };
    for (size_t i = 0; i < m_billboards.size(); ++i)
        m_billboards[i] = texture(kBillboardFiles[i]);
    m_mapIcon = texture(kMapIconFile);
    m_billboardKind = 0;
    ReadScreenSize();
    m_controls.ReadSettings(services.input);
}

void Hero::Unload(const EngineServices& services)
{
    m_body.Unload(services.models, services.textures);
    m_sounds.Release(services.sounds);
    for (Billboard* board : {&m_billboards[0], &m_billboards[1], &m_billboards[2], &m_billboards[3],
                             &m_billboards[4], &m_billboards[5], &m_billboards[6], &m_mapIcon}) {
        services.textures.DeleteGLTexture(board->glName);
        services.textures.ReleaseTexture(board->id);
        *board = Billboard{};
    }
    if (!m_creditsMode)
        m_hud.Unload(services);
}

void Hero::DrawBody(const EngineServices& services, float fps)
{
    glPushMatrix();
    glTranslatef(m_motion.world.x, m_motion.world.y, m_motion.world.z);
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    glRotatef(-m_pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(m_roll, 0.0f, 0.0f, 1.0f);
    glRotatef(m_motion.heading, 0.0f, 1.0f, 0.0f);
    const Colour& c = GetColour();
    glColor4f(c.r, c.g, c.b, c.a);
    m_body.Draw(services.textures, fps, m_paused);
    glPopMatrix();
}

void Hero::Render(const EngineServices& services, const Frustum& frustum)
{
    const bool parity = m_renderParity;
    m_renderParity = !m_renderParity;
    if (!m_visible || !frustum.IsSphereVisible(m_position.x, m_position.y, m_position.z, VisibilityRadius()))
        return;
    const float fps = SaneFps(services.frameRate.GetFPS());
    const bool opaque = GetColour().a == 1.0f;
    if (parity) {
        if (opaque)
            DrawBody(services, fps);
        return;
    }
    if (!opaque)
        DrawBody(services, fps);
    if (m_billboardKind < 1 || m_billboardKind > 7)
        return;
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    Vector3 right(m[0], m[4], m[8]);
    Vector3 up(m[1], m[5], m[9]);
    right.Normalise();
    up.Normalise();
    m_billboardPulse += 0.5f / fps;
    if (m_billboardPulse >= 2.25f)
        m_billboardPulse -= 3.0f;
    const float alpha = (m_billboardPulse - 0.5f) * 0.75f;
    const float s = m_billboardKind == 1 ? 0.25f : 0.2f;
    static constexpr float kColours[8][3] = {{0, 0, 0},       {1, 0, 0},    {0, 0.75f, 0.75f}, {0, 0.75f, 0},
                                             {1, 0, 0},       {0, 0.75f, 0}, {0, 0.75f, 0},     {1, 0, 0}};
    const auto quad = [&](float shift) {
        const Vector3 corners[4] = {(right * -1.0f - up) * s, (right - up) * s, (right + up) * s, (up - right) * s};
        static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i) {
            glTexCoord2f(kUv[i][0], kUv[i][1]);
            glVertex3f(corners[i].x + shift, corners[i].y, corners[i].z + shift);
        }
        glEnd();
    };
    glBindTexture(GL_TEXTURE_2D, m_billboards[static_cast<size_t>(m_billboardKind - 1)].glName);
    glPushMatrix();
    glTranslatef(m_motion.world.x, m_motion.world.y + 2.65f, m_motion.world.z);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    quad(0.01f);
    const float* colour = kColours[m_billboardKind];
    glColor4f(colour[0], colour[1], colour[2], alpha);
    quad(0.0f);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

void Hero::DrawOnMap(Texman& /*textures*/, InputDevice& /*input*/, CameraList& /*cameras*/)
{
    const GameObjectManager* manager = Manager();
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, m_mapIcon.glName);
    glEnable(GL_TEXTURE_2D);
    glTranslatef(m_position.x, m_position.y, m_position.z);
    if (manager) {
        const GameObjectManager::MapView& map = manager->Map();
        glTranslatef(map.offset.x, map.offset.y, map.offset.z);
        glRotatef(map.angle, 0.0f, 1.0f, 0.0f);
    }
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    Vector3 right(m[0], m[4], m[8]);
    Vector3 up(m[1], m[5], m[9]);
    right.Normalise();
    up.Normalise();
    const float b = MapScale() != 0.0f ? 2.0f / MapScale() : 0.0f;
    const Vector3 corners[4] = {(right * -1.0f - up) * b, (right - up) * b, (right + up) * b, (up - right) * b};
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(kUv[i][0], kUv[i][1]);
        glVertex3f(corners[i].x, corners[i].y, corners[i].z);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
