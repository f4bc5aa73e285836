// The death scene: a lost life takes the hero, tinted dark, to the death-scene map at
// (1000, 0, 1000). Points picked up there restore its colour; a colour fully restored
// within the restore time keeps the life, otherwise the life is lost. Either way the
// hero then starts again at its restart point.
#include "Glowmarsh/objects/player/HeroParts.h"

#include "Glowmarsh/core/MovieNames.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

const Vector3 kDeathScene{1000.0f, 0.0f, 1000.0f};
constexpr float kDarkTint = 0.15f;

// How long each timed step waits, in ms of the death clock since it last restarted.
constexpr double kDeathFadeOutMs = 4000.0;
constexpr double kDeathTitlesMs = 6000.0;
constexpr double kLifeLostSoundMs = 2000.0;
constexpr double kDeathControlsBackMs = 5750.0;
constexpr double kDeathLeaveMs = 6250.0;

void ShowHud(MovieStage& stage, bool shown)
{
    for (std::string_view movie : Hero::kHudMovies) {
        if (shown)
            stage.ShowMovie(movie);
        else
            stage.HideMovie(movie);
    }
}

}  // namespace

// One step of the scene per frame, timed by the death clock since the step's restart.
// Nothing runs once the last life is gone: the level is lost instead.
void Hero::DeathSequence(const EngineServices& services)
{
    if (m_state != HeroState::Dying || m_lives < 0)
        return;
    const double t = m_parts->deathClock.ElapsedMs();
    switch (m_deathStep) {
    case DeathStep::Enter:
        EnterDeathScene(services);
        m_deathStep = DeathStep::FadeOut;
        break;
    case DeathStep::FadeOut:
        if (t > kDeathFadeOutMs)
            ArriveInDeathScene(services);
        break;
    case DeathStep::Titles:
        if (t > kDeathTitlesMs)
            EndDeathTitles(services);
        break;
    case DeathStep::Restore:
        AwaitRestoredColour(t);
        break;
    case DeathStep::LoseLife:
        LoseTheLife(services);
        m_deathStep = DeathStep::LifeLostSound;
        break;
    case DeathStep::LifeLostSound:
        if (t > kLifeLostSoundMs) {
            m_parts->sounds.PlayOnce(services.sounds, HeroSounds::Die);
            m_deathStep = DeathStep::LifeLostControls;
        }
        break;
    case DeathStep::LifeLostControls:
    case DeathStep::LifeKeptControls:
        if (t > kDeathControlsBackMs)
            GiveControlsBack(services);
        break;
    case DeathStep::LifeLostLeave:
    case DeathStep::LifeKeptLeave:
        if (t > kDeathLeaveMs) {
            LeaveDeathScene(services, m_deathStep == DeathStep::LifeLostLeave ? InGameGUI::kLifeLostMovie
                                                                              : InGameGUI::kLifeRestoredMovie);
            m_deathStep = DeathStep::Over;
        }
        break;
    case DeathStep::KeepLife:
        KeepTheLife(services);
        m_deathStep = DeathStep::LifeKeptControls;
        break;
    case DeathStep::Over:
        break;
    }
}

// The controls come back and the camera looks on from the middle of the scene.
void Hero::ArriveInDeathScene(const EngineServices& services)
{
    SetControlEnabled(true);
    FreezeCamera(services, false);
    if (Camera* camera = services.cameras.GetActiveCamera())
        camera->SetEye(kDeathScene);
    m_deathStep = DeathStep::Titles;
}

// The titles go and the restore time starts.
void Hero::EndDeathTitles(const EngineServices& services)
{
    services.movies.HideMovie(InGameGUI::kRestoreHealthMovie);
    services.movies.HideMovie(MovieNames::kDeathFadeOut);
    SetControlEnabled(true);
    FreezeCamera(services, false);
    m_parts->deathClock.Restart();
    m_deathStep = DeathStep::Restore;
}

// A colour fully won back keeps the life at once; the restore time running out
// decides by the colour reached.
void Hero::AwaitRestoredColour(double t)
{
    if (GetColour().a != 1.0f && !(t > m_restoreTimeMs))
        return;
    SetControlEnabled(false);
    m_deathStep = GetColour().a == 1.0f ? DeathStep::KeepLife : DeathStep::LoseLife;
}

void Hero::GiveControlsBack(const EngineServices& services)
{
    SetControlEnabled(true);
    FreezeCamera(services, false);
    m_deathStep = m_deathStep == DeathStep::LifeLostControls ? DeathStep::LifeLostLeave : DeathStep::LifeKeptLeave;
}

void Hero::EnterDeathScene(const EngineServices& services)
{
    SetControlEnabled(false);
    m_parts->script.StopGlide();
    m_parts->script.StopTurn();
    m_parts->script.StopWalk();
    m_parts->motion.fallSpeed = HeroMotion::kRestingFallSpeed;
    m_parts->motion.airborne = false;
    m_parts->motion.takeOffHeight = m_parts->motion.landingHeight = 0.0f;
    m_health = 100.0f;
    m_billboardKind = 0;
    if (Camera* camera = services.cameras.GetActiveCamera()) {
        camera->SetUpXYZ(0.0f, 1.0f, 0.0f);
        camera->SetFrozen(true);
    }
    ShowHud(services.movies, false);
    services.movies.HideMovie(MovieNames::kCursor);
    SetColour({kDarkTint, kDarkTint, kDarkTint, kDarkTint});
    Restart(services, MovieNames::kDeathFadeOut, {"DEATH_FADEOUT_ANIM"});
    services.movies.ShowMovie(MovieNames::kDeathFadeOut);
    services.movies.ShowMovie(InGameGUI::kRestoreHealthMovie);
    SetPosition(kDeathScene.x, kDeathScene.y, kDeathScene.z);
    SetHeading(0.0f);
    m_parts->motion.movementMode = HeroMotion::kRunMode;
    m_parts->body.ResetToIdle();
    m_parts->deathClock.Restart();
}

void Hero::LoseTheLife(const EngineServices& services)
{
    ClearMessages();
    Respawn(services);
    SetCameraMode1(services.cameras);
    m_parts->sounds.Stop(services.sounds, HeroSounds::HeartBeat);
    FreezeCamera(services, true);
    Restart(services, InGameGUI::kLifeLostMovie,
            {"TEETH_BITE", "DEATH_LIFELOST_ANIM", "DEATH_LIFELOST_FADEIN_ANIM", "LEVEL_LIFELOST_FADEOUT_ANIM"});
    services.movies.ShowMovie(InGameGUI::kLifeLostMovie);
    SetColour({1.0f, 1.0f, 1.0f, 1.0f});
    m_parts->score.AddLifeLost();
    --m_lives;
    m_health = 100.0f;
    m_livesChanged = true;
    m_parts->deathClock.Restart();
}

void Hero::KeepTheLife(const EngineServices& services)
{
    FreezeCamera(services, true);
    Restart(services, InGameGUI::kLifeRestoredMovie,
            {"SPARKLE_ROTATE", "DEATH_LIFERESTORED_ANIM", "DEATH_LIFERESTORED_FADEIN_ANIM",
             "LEVEL_LIFERESTORED_FADEOUT_ANIM"});
    services.movies.ShowMovie(InGameGUI::kLifeRestoredMovie);
    Respawn(services);
    SetCameraMode1(services.cameras);
    m_health = 100.0f;
    m_livesChanged = true;
    m_parts->sounds.Stop(services.sounds, HeroSounds::HeartBeat);
    m_parts->deathClock.Restart();
}

void Hero::LeaveDeathScene(const EngineServices& services, std::string_view movie)
{
    services.movies.HideMovie(movie);
    ShowHud(services.movies, true);
    Restart(services, MovieNames::kBlackIn, {"BLACKIN_ANIM"});
    services.movies.ShowMovie(MovieNames::kBlackIn);
    SetState(HeroState::Normal, services);
}

// Back at the restart point, standing still, facing along its heading.
void Hero::Respawn(const EngineServices& services)
{
    const auto [x, y, z, heading] = m_restart;
    SetPosition(x, y, z);
    if (heading == 0.0f || heading == 90.0f || heading == 180.0f || heading == 270.0f)
        m_parts->motion.facing = Vector3(0.0f, 0.0f, -1.0f).RotatedY(heading);
    m_parts->motion.heading = heading;
    GameObject::SetHeading(heading);
    m_pitch = m_tiltY = m_roll = 0.0f;
    m_parts->motion.speed = 0.0f;
    m_parts->motion.step = Vector3();
    m_parts->motion.StopPush();
    m_parts->motion.fallSpeed = HeroMotion::kRestingFallSpeed;
    m_parts->motion.airborne = false;
    m_parts->motion.takeOffHeight = m_parts->motion.landingHeight = 0.0f;
    DropPrompts();
    m_parts->body.ResetToIdle();
    if (Camera* camera = services.cameras.GetActiveCamera())
        camera->SetUpXYZ(0.0f, 1.0f, 0.0f);
    for (int action : {InputDevice::kActionForward, InputDevice::kActionBackward, InputDevice::kActionTurnLeft,
                       InputDevice::kActionTurnRight})
        services.input.SetKeyState(action, 0);
}

void Hero::FreezeCamera(const EngineServices& services, bool frozen) const
{
    if (Camera* camera = services.cameras.GetActiveCamera())
        camera->SetFrozen(frozen);
}

// Restarts each named animation of the movie (both copies) where the movie has it.
void Hero::Restart(const EngineServices& services, std::string_view movie,
                   std::initializer_list<std::string_view> elements) const
{
    for (std::string_view name : elements) {
        services.movies.ResetFindMarks();
        for (int copy = 0; copy < 2; ++copy)
            if (tfShape* element = services.movies.FindNextElement(movie, name))
                element->Restart();
    }
}
