/*
 * Drives a mounted crossbow through approach, take-over, aiming, firing and leaving, one step per
 * update. UpdatePiece reads the keys, calls TakeOver or Leave, clears keys that are still being
 * swallowed, and only then lets Handle turn the aim, place the camera, step the shot and move the
 * spear. The reload clock both spaces the shots and bounds the spear's flight, while a single
 * debounce clock serves Jump and Cam. StepFiring has to run before FlySpear, since a shot restarts
 * the clock that FlySpear reads.
 */
#include "Glowmarsh/objects/devices/CavernCrossbow.h"

#include <GL/gl.h>

#include <algorithm>

#include "Base/Content/DeviceContent.h"
#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/PieceClocks.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

constexpr float kCrossbowVisibilityRadius = 4.0f;
constexpr float kCrossbowVolume = 50.0f;

PieceTraits CrossbowTraits()
{
    return PieceTraits{.typeId = LevelTypeIds::kCavernCrossbow,
                       .onState = CavernCrossbow::kOnState,
                       .stateCodes = StateCodes::Any};
}

void FreezeCamera(CameraList& cameras, bool frozen)
{
    // With no active camera the request is dropped; it is not kept for a camera that becomes
    // active later.
    if (Camera* camera = cameras.GetActiveCamera())
        camera->SetFrozen(frozen);
}

}  // namespace

CavernCrossbow::CavernCrossbow()
    : LevelPiece(CrossbowTraits()), m_aim(CrossbowAim::kCavern), m_approach({kPushRadius, kPromptRadius, kPrompt})
{
    SetVisibilityRadius(kCrossbowVisibilityRadius);
}

void CavernCrossbow::SetShotCount(int32_t shots)
{
    // Only 0 is refused. A negative count is stored and acts as an empty bow: the Ready step asks
    // for at least 1 shot, and RenderPlain rests no spear on it.
    if (shots != 0)
        m_shots = shots;
}

void CavernCrossbow::SetReloadTime(float ms)
{
    if (ms > 0.0f)
        m_reloadMs = ms;
}

void CavernCrossbow::SetHeading(float degrees)
{
    // The base call comes first because AimAlongHeading mounts the aim from m_heading.
    LevelPiece::SetHeading(degrees);
    AimAlongHeading();
}

void CavernCrossbow::TurnBackward()
{
    TurnQuarterBack();
    AimAlongHeading();
}

void CavernCrossbow::TurnForward()
{
    TurnQuarter();
    AimAlongHeading();
}

// The yaw and pitch count from the crossbow's heading, so the aim starts along it.
void CavernCrossbow::AimAlongHeading()
{
    // While the crossbow is in use the player's own yaw and pitch stand, even if the piece is
    // turned meanwhile. Otherwise the aim is mounted level, at a pitch of 0.
    if (!m_inUse)
        m_aim.Mount(m_heading, 0.0f);
}

void CavernCrossbow::Load(const EngineServices& services)
{
    m_rig.Load(services, CrossbowRig::kDrawSpeed);
    m_fire.Load(services, DeviceContent::kCrossbowFireSound, DeviceContent::kCrossbowFireFile, PieceSound::kPlayOnce);
    m_rotate.Load(services, DeviceContent::kCrossbowRotateSound, DeviceContent::kCrossbowRotateFile,
                  PieceSound::kPlayOnce);
}

void CavernCrossbow::ReleaseResources(const EngineServices& services)
{
    m_rig.Release(services);
    for (PieceSound* sound : {&m_fire, &m_rotate}) {
        sound->Stop(services.sounds);
        sound->Release(services);
    }
}

bool CavernCrossbow::Collide(Vector3& hero, SoundManager&)
{
    m_approach.Collide(m_position, m_inUse, hero, GetHero());
    return false;
}

void CavernCrossbow::PauseClocks(bool paused)
{
    // Both clocks stop together, so paused time counts neither towards the reload nor towards the
    // time a key is swallowed.
    PieceClocks::Pause({&m_reloadClock, &m_debounceClock}, paused);
}

void CavernCrossbow::UpdatePiece(const EngineServices& services)
{
    StepMove(services);
    InputDevice& input = services.input;
    if (input.IsKeyDown(InputDevice::kActionJump) && !m_inUse && m_approach.Near())
        TakeOver(services);
    if (input.IsKeyDown(InputDevice::kActionCam) && m_inUse)
        Leave(services);
    // Swallowing sits between the two key tests above and Handle, so a Jump held since the
    // take-over is cleared before the Ready step could read it as a shot.
    Swallow(input, m_jumpDebounce, InputDevice::kActionJump);
    Swallow(input, m_camDebounce, InputDevice::kActionCam);
    if (m_inUse)
        Handle(services);
}

void CavernCrossbow::TakeOver(const EngineServices& services)
{
    m_inUse = true;
    if (LevelHero* hero = GetHero()) {
        hero->HideMessage();
        hero->SetVisible(false);
    }
    services.movies.ShowMovie(MiniGameContent::Bat::kSightMovie);
    // Each take-over begins at Drawing, whatever step the last use ended in, so the bow must be
    // drawn and settle again before it can fire.
    m_shot = Shot::Drawing;
    m_reloadClock.Start();
    m_jumpDebounce = true;
    m_debounceClock.Start();
    services.input.SetKeyState(InputDevice::kActionJump, 0);
}

void CavernCrossbow::Leave(const EngineServices& services)
{
    m_inUse = false;
    services.movies.HideMovie(MiniGameContent::Bat::kSightMovie);
    // Undoes the camera freeze and, below, the loss of control that the Settling step brings.
    // Leaving before that step is reached only restates the normal condition.
    FreezeCamera(services.cameras, false);
    if (LevelHero* hero = GetHero()) {
        hero->HideMessage();
        hero->SetControlEnabled(true);
        hero->SetVisible(true);
    }
    m_camDebounce = true;
    m_debounceClock.Start();
    services.input.SetKeyState(InputDevice::kActionCam, 0);
}

// The press that took or left the crossbow is held down for a moment: it is cleared on
// every update until the debounce time has passed.
void CavernCrossbow::Swallow(InputDevice& input, bool& debounce, int action) const
{
    if (!debounce)
        return;
    // At 749 ms the key is still cleared; at 750 ms the flag drops and the key keeps its state, so
    // a key held that long is seen from that update on.
    if (m_debounceClock.ElapsedMs() < kDebounceMs)
        input.SetKeyState(action, 0);
    else
        debounce = false;
}

void CavernCrossbow::Handle(const EngineServices& services)
{
    const InputDevice& input = services.input;
    const float fps = services.frameRate.GetFPS();
    // Turn and Tilt are called separately and their results joined afterwards; inside one `||` a
    // turn would skip the tilt.
    const bool turning = m_aim.Turn(input.IsKeyDown(InputDevice::kActionTurnLeft),
                                    input.IsKeyDown(InputDevice::kActionTurnRight), true, fps);
    const bool tilting =
        m_aim.Tilt(input.IsKeyDown(InputDevice::kActionForward), input.IsKeyDown(InputDevice::kActionBackward), fps);
    // The sound starts again only after it has run out, or a held key would restart it on each
    // update.
    if ((turning || tilting) && !m_rotate.IsPlaying(services.sounds))
        m_rotate.Play(services.sounds, CrossbowRig::kRotateVolume);
    CrossbowRig::PlaceCamera(services.cameras, m_position, m_aim);
    StepFiring(services);
    FlySpear(services);
}

void CavernCrossbow::StepFiring(const EngineServices& services)
{
    switch (m_shot) {
    case Shot::Fired:
        // The shot was taken one update earlier. The spear counts as loaded until the rig reports
        // that it has left.
        m_spearLoaded = true;
        m_rig.Loose();
        m_fire.Play(services.sounds, kCrossbowVolume);
        m_shot = Shot::Drawing;
        break;
    case Shot::Drawing:
        if (m_rig.SpearLeft()) {
            m_spearLoaded = false;
            m_spearFlying = true;
        }
        // Tested after SpearLeft, so if both hold in one update the loaded flag ends true, for the
        // new spear.
        if (m_rig.BowDrawn()) {
            m_shot = Shot::Drawn;
            m_rig.RestSpear();
            m_spearLoaded = true;
        }
        break;
    case Shot::Drawn:
        m_shot = Shot::Settling;
        break;
    case Shot::Settling:
        m_shot = Shot::Ready;
        // Reached two updates after the bow is drawn. Later shots pass here again and merely
        // repeat the lock, which holds until Leave.
        FreezeCamera(services.cameras, true);
        if (LevelHero* hero = GetHero())
            hero->SetControlEnabled(false);
        break;
    case Shot::Ready:
        // With no spears left Jump does nothing.
        if (services.input.IsKeyDown(InputDevice::kActionJump) && m_shots >= 1 &&
            m_reloadClock.ElapsedMs() > m_reloadMs) {
            // With a reload time of 4000 ms, a Jump held at 4000 ms does nothing and at 4001 ms
            // fires, taking 15 shots to 14.
            m_aim.Fire(m_position);
            m_shots = std::max(m_shots - 1, 0);
            m_reloadClock.Restart();
            m_shot = Shot::Fired;
        }
        break;
    }
}

// A spear flies until the reload time is over, the hero told where it is.
void CavernCrossbow::FlySpear(const EngineServices& services)
{
    if (m_reloadClock.ElapsedMs() > m_reloadMs) {
        // Repeated on each update once the reload time is over, even with no spear in the air, so
        // the hero does not keep the last spear's place as its aim point.
        m_spearFlying = false;
        ShowAimPoint(Vector3(CrossbowRig::kFarAway, CrossbowRig::kFarAway, CrossbowRig::kFarAway));
    }
    if (!m_spearFlying)
        return;
    m_aim.FlySpear(services.frameRate.GetFPS());
    ShowAimPoint(m_aim.Spear());
}

void CavernCrossbow::ShowAimPoint(const Vector3& at) const
{
    if (LevelHero* hero = GetHero())
        hero->SetAimPoint(at.x, at.y, at.z);
}

void CavernCrossbow::RenderPlain(const EngineServices& services)
{
    const Colour& own = GetColour();
    glColor4f(own.r, own.g, own.b, own.a);
    // The model faces the heading and the aim turned from it at the take-over, so the
    // frame turns by the yaw about the heading.
    m_rig.Draw(services, m_position, m_heading, m_aim, m_spearLoaded && m_shots > 0, !IsPaused());
    // The loaded flag decides here, which keeps a resting spear and a flying one from being drawn
    // in the same frame.
    if (!m_spearLoaded)
        m_rig.DrawFlyingSpear(services, m_aim, m_heading);
}
