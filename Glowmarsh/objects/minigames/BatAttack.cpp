/*
 * Runs a fight from a mounted crossbow as two nested state machines: PlayFrame moves the mode from
 * idle through mounting and fighting to done, and AnimateBow cycles the bow between shots. Load
 * has to come first, because it picks the difficulty row that arms the flock and sets the shots,
 * damage and speeds. In each update the bats are stepped before the player's input is handled, so
 * they are tested against the spear where the previous update left it. Drawing is split in two
 * passes, by each bat's alpha and by the crossbow's fade.
 */
#include "Glowmarsh/objects/minigames/BatAttack.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/FogOff.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/MeshData.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

namespace Seq = MiniGameContent::Sequence;
namespace Bats = MiniGameContent::Bat;

// Past the steps (B+10, B+11): B+12 and B+13 belong to the manager, B+14 and B+15 set
// and clear the flag, B+16 to B+25 are taken without effect.
constexpr int32_t kManagerFirst = 12;
constexpr int32_t kManagerLast = 13;
constexpr int32_t kFlagSetOffset = 14;
constexpr int32_t kFlagClearOffset = 15;
constexpr int32_t kSpareFirst = 16;
constexpr int32_t kSpareLast = 25;

constexpr float kBatVolume = 50.0f;
// Key-frame modes: forward once and hold; a loop over the range.
constexpr int32_t kModeLoop = KeyFrameModel::kAnimLoop;
constexpr float kLegSpeed = 75.0f;
constexpr uint32_t kLegLastFrame = 40;
constexpr float kWingSpeed = 30.0f;
constexpr uint32_t kWingLastFrame = 22;
constexpr float kBowLoadSpeed = 30.0f;
// The bats' parts about the body.
constexpr float kHeadZ = 0.6125f;
const Vector3 kLegsAt{0.0f, -0.0725f, -0.55f};
constexpr float kSwing = 0.5f;
constexpr float kWingsLift = 0.075f;

void SetFrames(KeyFrameModel* model, uint32_t start, uint32_t end, int32_t mode)
{
    if (!model)
        return;
    model->SetStartFrame(start);
    model->SetEndFrame(end);
    model->SetAnimMode(mode);
}

MiniGameTraits BatAttackTraits()
{
    MiniGameTraits traits;
    traits.typeId = LevelTypeIds::kBatAttack;
    traits.layout = PieceLayout::A;
    return traits;
}

}  // namespace

// Row 1 holds the place until Load reads the level's difficulty, so m_row points at a row from the
// start.
BatAttack::BatAttack()
    : MiniGame(BatAttackTraits()),
      m_aim(CrossbowAim::kBatAttack),
      m_approach({kPushRadius, kPromptRadius, kPrompt}),
      m_row(&BatTable::ForDifficulty(1))
{
}

// Wraps by a single turn: 370 becomes 10 and -90 becomes 270. The result lies in 0-360 only for
// inputs from -360 up to just under 720. The flock is given the angle as it came in, not the
// wrapped one.
void BatAttack::SetHeading(float degrees)
{
    float heading = degrees;
    if (heading >= 360.0f)
        heading -= 360.0f;
    else if (heading < 0.0f)
        heading += 360.0f;
    MiniGame::SetHeading(heading);
    m_flock.TurnStarts(degrees);
}

// The bats' positions are offsets from the crossbow (DrawBat adds m_position to them), so they
// have to be turned along with the piece.
void BatAttack::TurnBackward()
{
    TurnQuarterBack();
    m_flock.TurnCurrent(-90.0f);
}

void BatAttack::TurnForward()
{
    TurnQuarter();
    m_flock.TurnCurrent(90.0f);
}

// Offsets 12 and 13 are picked out before the base class sees the message; with a block base of
// 2000 those are ids 2012 and 2013.
bool BatAttack::HandleMessage(const GameMessage& message)
{
    const int32_t offset = message.id - Block().Base();
    if (offset >= kManagerFirst && offset <= kManagerLast)
        return ForwardToManager(message);
    return MiniGame::HandleMessage(message);
}

bool BatAttack::HandleClassMessage(const GameMessage& message)
{
    const int32_t offset = message.id - Block().Base();
    if (offset == kFlagSetOffset)
        SetFlag();
    else if (offset == kFlagClearOffset)
        ClearFlag();
    else if (offset < kSpareFirst || offset > kSpareLast)
        return ForwardToManager(message);
    // The spare offsets match no branch above and end here, so they count as handled and the
    // manager is not told of them.
    return true;
}

void BatAttack::Load(const EngineServices& services)
{
    const float fps = services.frameRate.GetFPS();
    // The level's difficulty picks the row; one outside 1-3 takes the nearest row.
    m_row = &BatTable::ForDifficulty(static_cast<int>(Difficulty()));
    // The flock gets its row before the loops below ask it for Count(), which decides how many
    // legs and wings are loaded.
    m_flock.Arm(*m_row);
    m_body.Load(services, Seq::kBatBody.path, Seq::kBatBody.name);
    m_head.Load(services, Seq::kBatHead.path, Seq::kBatHead.name);
    m_legs.Load(services, Seq::kBatLegs.path, Seq::kBatLegs.name);
    for (size_t i = 0; i < m_flock.Count(); ++i) {
        m_attackLegs[i].Load(services, Bats::kAttackLegs.path, Bats::kAttackLegs.name);
        m_wings[i].Load(services, Seq::kBatWings.path, Seq::kBatWings.name);
    }
    m_wingImage.Load(services, "BatWingAlpha", Seq::kBatWingImage);
    for (size_t i = 0; i < m_flock.Count(); ++i) {
        if (KeyFrameModel* legs = m_attackLegs[i].Model()) {
            legs->SetAnimSpeed(kLegSpeed);
            SetFrames(legs, 1, kLegLastFrame, KeyFrameModel::kAnimOnce);
            legs->Animate(fps);
        }
        KeyFrameModel* wings = m_wings[i].Model();
        if (!wings)
            continue;
        wings->SetAnimSpeed(kWingSpeed);
        SetFrames(wings, 1, kWingLastFrame, kModeLoop);
        // The wings draw with the see-through picture on every corner.
        if (MeshData* mesh = wings->GetMesh(); mesh && !mesh->faceRecords[0].empty()) {
            // The wings' own picture is remembered once. Without the test for 0, a later wing
            // whose corners had already been switched would store the see-through picture as the
            // original, and Unload would put back the wrong one.
            if (m_wingOwnTexture == 0)
                m_wingOwnTexture = mesh->faceRecords[0].front().glName;
            for (MeshData::FaceTexture& corner : mesh->faceRecords[0])
                corner.glName = m_wingImage.GlName();
        }
    }
    m_rig.Load(services, kBowLoadSpeed);
    m_startSound.Load(services, Bats::kStart.name, Bats::kStart.path, PieceSound::kPlayOnce);
    m_loop.Load(services, Bats::kLoop.name, Bats::kLoop.path, PieceSound::kPlayOnce);
    m_end.Load(services, Bats::kEnd.name, Bats::kEnd.path, PieceSound::kPlayOnce);
    m_die.Load(services, Bats::kDie.name, Bats::kDie.path, PieceSound::kPlayOnce);
    m_screech.Load(services, Bats::kScreech.name, Bats::kScreech.path, PieceSound::kPlayOnce);
    m_fire.Load(services, Bats::kFire.name, Bats::kFire.path, PieceSound::kPlayOnce);
    m_rotate.Load(services, Bats::kRotate.name, Bats::kRotate.path, PieceSound::kPlayOnce);
    // The starts are drawn here alone; a start over repeats only ResetBats.
    m_flock.DrawStarts();
    ResetBats();
    ReadControls(services.input);
}

void BatAttack::Unload(const EngineServices& services)
{
    for (PieceModel* model : {&m_body, &m_head, &m_legs})
        model->Release(services);
    m_rig.Release(services);
    // Goes through all the slots, not just the flock's count, so the model pointers are tested.
    // The corners get their own picture back before the model is released, and m_wingImage is
    // released last, when these wings no longer name it.
    for (size_t i = 0; i < m_wings.size(); ++i) {
        m_attackLegs[i].Release(services);
        if (KeyFrameModel* wings = m_wings[i].Model())
            if (MeshData* mesh = wings->GetMesh())
                for (MeshData::FaceTexture& corner : mesh->faceRecords[0])
                    corner.glName = m_wingOwnTexture;
        m_wings[i].Release(services);
    }
    for (PieceSound* sound : {&m_startSound, &m_loop, &m_end, &m_die, &m_screech, &m_fire, &m_rotate}) {
        sound->Stop(services.sounds);
        sound->Release(services);
    }
    m_wingImage.Release(services);
}

// Shared by Load and StartOver. Clearing m_manned also stops the player's handling, since
// PlayFrame calls Handle only for a manned crossbow. The mode and the bow's state are left to the
// caller.
void BatAttack::ResetBats()
{
    m_flock.Reset();
    m_shotsLeft = m_row->shots;
    m_manned = false;
    m_fade = 1.0f;
}

// The comparison relies on the order of Mode: Won, FadingOut and Done all leave the hero alone.
// The result is false in every case; the hero's position is handed on by reference for m_approach
// to work on.
bool BatAttack::Collide(Vector3& hero, SoundManager&)
{
    if (m_mode >= Mode::Won)
        return false;
    m_approach.Collide(m_position, m_manned, hero, GetHero());
    return false;
}

// Repeats the conditions of the Ready case in AnimateBow, without the key and with the mode added.
// A change to one has to be made in the other.
bool BatAttack::CanFire() const
{
    return m_mode == Mode::Fighting && m_bow == Bow::Ready && m_shotsLeft > 0 && m_reloadClock.ElapsedMs() > kReloadMs;
}

// The tests are separate ifs in mode order, so one update can pass through several modes: the last
// bat's end sets Won, GiveBack turns that into FadingOut, and FadeOut takes its first step at
// once. Reordering them would delay each change by an update.
void BatAttack::PlayFrame(const EngineServices& services)
{
    if (m_mode == Mode::Mounting && m_inputClock.ElapsedMs() > kHandlingGateMs)
        FinishMounting(services);
    if (m_mode == Mode::Fighting)
        Fight(services);
    if (m_mode == Mode::Won)
        GiveBack(services);
    if (m_mode == Mode::FadingOut)
        FadeOut(services);
    InputDevice& input = services.input;
    if (input.IsKeyDown(InputDevice::kActionJump) && !m_manned && m_approach.Near() && m_mode != Mode::Done)
        Mount(services);
    // Has to run before Handle, which reads Jump to fire. Otherwise the press that mounted the
    // crossbow could also loose a spear.
    HoldJumpLock(input);
    if (m_manned && m_inputClock.ElapsedMs() > kHandlingGateMs)
        Handle(services);
}

// Only hides the hero and starts the wait behind the black flash. The sight, the aim and the
// clocks of the fight are set up by FinishMounting once the 200 ms gate has passed.
void BatAttack::Mount(const EngineServices& services)
{
    m_approach.Forget();
    m_manned = true;
    if (LevelHero* hero = GetHero()) {
        hero->ResetToIdleAnimation();
        hero->HideMessage();
        hero->SetVisible(false);
    }
    MovieStage& movies = services.movies;
    ReplayMovie(movies, MovieNames::kBlackFlash, "BLACK_FLASH");
    m_inputClock.Start();
    m_jumpLockClock.Start();
    m_jumpLocked = true;
    services.input.SetKeyState(InputDevice::kActionJump, 0);
    m_mode = Mode::Mounting;
}

void BatAttack::FinishMounting(const EngineServices& services)
{
    services.movies.ShowMovie(Bats::kSightMovie);
    m_manned = true;
    // The bow has to go through its whole draw before the first shot, and the reload clock started
    // below holds that shot back as well.
    m_bow = Bow::Drawing;
    m_aim.Mount(m_heading);
    m_reloadClock.Start();
    m_batClock.Start();
    m_jumpLockClock.Start();
    m_jumpLocked = true;
    services.input.SetKeyState(InputDevice::kActionJump, 0);
    m_startSound.Play(services.sounds, kBatVolume);
    // Keeps the loop silent until PlayMusic finds that the start sound has ended.
    m_musicPending = true;
    m_mode = Mode::Fighting;
}

// Writes Jump as released on each update until 750 ms have passed. The update that finds the time
// over leaves the key alone, so Jump counts again from then on.
void BatAttack::HoldJumpLock(InputDevice& input)
{
    if (!m_jumpLocked)
        return;
    if (m_jumpLockClock.ElapsedMs() < kJumpLockMs)
        input.SetKeyState(InputDevice::kActionJump, 0);
    else
        m_jumpLocked = false;
}

void BatAttack::Fight(const EngineServices& services)
{
    if (!StepBats(services))
        return;  // started over
    if (m_flock.AllGone()) {
        m_mode = Mode::Won;
        if (LevelHero* hero = GetHero()) {
            hero->SetVisible(true);
            // The kills are credited together at the win, so bats shot before a start over earn
            // nothing.
            for (size_t i = 0; i < m_flock.Count(); ++i)
                hero->AddBatKill();
        }
    }
    // Also runs on the winning update; GiveBack stops the loop later in the same PlayFrame.
    PlayMusic(services);
}

// Fills one Flight and steps every bat with it, so all of them see the same clock, heading and
// spear position within an update. The sounds, the radar and the damage are handled here from the
// events each step returns.
bool BatAttack::StepBats(const EngineServices& services)
{
    LevelHero* hero = GetHero();
    BatFlock::Flight flight;
    flight.fps = services.frameRate.GetFPS();
    flight.batClockMs = m_batClock.ElapsedMs();
    flight.crossbow = m_position;
    flight.heading = m_heading;
    flight.target = hero ? m_position + Vector3(0.0f, BatFlock::kAboveCrossbow, 0.0f) : Vector3();
    flight.spear = m_aim.Spear();
    flight.speed = m_row->speedFactor * BatTable::kBaseSpeed;
    flight.hitRadius = m_row->hitRadius;
    for (size_t i = 0; i < m_flock.Count(); ++i) {
        const BatFlock::Events events = m_flock.Step(i, flight);
        if (events.screech)
            m_screech.Play(services.sounds, kBatVolume);
        if (events.struck)
            m_die.Play(services.sounds, kBatVolume);
        if (events.onRadar && hero)
            hero->ShowOnRadar(LevelHero::RadarBlip::Minion, events.where.x, events.where.y, events.where.z);
        if (events.attacked && hero) {
            hero->TakeDamage(m_row->damage, services);
            if (hero->GetHealth() <= 0) {
                StartOver(services);
                // StartOver has just reset the flock, so the loop must end here: the remaining
                // bats would otherwise be stepped from their fresh state with the old flight's
                // values.
                return false;
            }
        }
    }
    return true;
}

// The hero's health ran out: the crossbow stands empty again and the bats wait for the
// next mount. The hero gets the controls and the camera back, or a hero who comes back
// away from the crossbow could never reach it.
void BatAttack::StartOver(const EngineServices& services)
{
    // Only the fight's music is cut off; a screech or a death sound may play to its end.
    for (PieceSound* sound : {&m_startSound, &m_loop, &m_end})
        sound->Stop(services.sounds);
    m_mode = Mode::Idle;
    m_bow = Bow::Drawing;
    // Leaves the crossbow unmanned, so Handle is skipped for the rest of this update and Jump can
    // mount again.
    ResetBats();
    services.movies.HideMovie(Bats::kSightMovie);
    HideAimPoint();
    if (LevelHero* hero = GetHero())
        hero->SetVisible(true);
    FreezeCamera(services.cameras, false);
    SetHeroControl(true);
}

// The loop sound is loaded to play once, so it is started again here whenever it has run out.
// m_musicPending separates "not started yet" from "ended": while it is set, only the end of the
// start sound can begin the loop.
void BatAttack::PlayMusic(const EngineServices& services)
{
    if (!m_startSound.IsPlaying(services.sounds) && m_musicPending) {
        m_loop.Play(services.sounds, kBatVolume);
        m_musicPending = false;
    }
    if (!m_loop.IsPlaying(services.sounds) && !m_musicPending && m_mode != Mode::Idle)
        m_loop.Play(services.sounds, kBatVolume);
}

// Runs for a single update, because it moves the mode on to FadingOut itself.
void BatAttack::GiveBack(const EngineServices& services)
{
    services.movies.HideMovie(Bats::kSightMovie);
    m_manned = false;
    FreezeCamera(services.cameras, false);
    if (LevelHero* hero = GetHero()) {
        hero->HideMessage();
        hero->SetControlEnabled(true);
        hero->SetVisible(true);
    }
    m_mode = Mode::FadingOut;
    m_loop.Stop(services.sounds);
    m_end.Play(services.sounds, kBatVolume);
}

void BatAttack::FadeOut(const EngineServices& services)
{
    // At 60 frames a second each update takes off 2 / 60, about 0.033, so the fade lasts around
    // half a second. The clamp gives exactly 0, which the comparison below depends on.
    m_fade = std::max(m_fade - kFadeRate / services.frameRate.GetFPS(), 0.0f);
    if (m_fade != 0.0f)
        return;
    PostCompletion(services, kCompletionDelayMs);
    HideAimPoint();
    // Keeps FadeOut from running again, so the completion is posted once.
    m_mode = Mode::Done;
}

// The aim point is hidden by moving it far away on all three axes.
void BatAttack::HideAimPoint() const
{
    if (LevelHero* hero = GetHero())
        hero->SetAimPoint(CrossbowRig::kFarAway, CrossbowRig::kFarAway, CrossbowRig::kFarAway);
}

// The aim is changed first, so that the camera and a shot fired in AnimateBow both use this
// update's yaw and tilt. MoveSpear comes last, so a spear that has just left the bow starts flying
// in the same update.
void BatAttack::Handle(const EngineServices& services)
{
    const InputDevice& input = services.input;
    const float fps = services.frameRate.GetFPS();
    const bool turning = m_aim.Turn(IsDirectionDown(Direction::Left, input), IsDirectionDown(Direction::Right, input),
                                    m_mode != Mode::Idle, fps);
    if (LevelHero* hero = GetHero())
        hero->SetHeading(m_aim.Yaw());
    const bool tilting = m_mode != Mode::Idle && m_aim.Tilt(IsDirectionDown(Direction::Forward, input),
                                                            IsDirectionDown(Direction::Backward, input), fps);
    // Started only when silent, or holding a direction would restart the sound on each update.
    if ((turning || tilting) && !m_rotate.IsPlaying(services.sounds))
        m_rotate.Play(services.sounds, CrossbowRig::kRotateVolume);
    CrossbowRig::PlaceCamera(services.cameras, m_position, m_aim);
    AnimateBow(services);
    MoveSpear(services);
}

// One case runs per update, so each state lasts at least one update. The cycle is Fired, Drawing,
// Drawn, Settling, Ready; mounting enters it at Drawing.
void BatAttack::AnimateBow(const EngineServices& services)
{
    switch (m_bow) {
    case Bow::Fired:
        m_spearOnBow = true;
        m_rig.Loose();
        m_fire.Play(services.sounds, kBatVolume);
        m_bow = Bow::Drawing;
        break;
    case Bow::Drawing:
        // The draw after mounting passes the same point with no shot made; m_shotPending keeps a
        // spear from flying then.
        if (m_shotPending && m_rig.SpearLeft()) {
            m_spearOnBow = false;
            m_spearFlying = true;
            m_shotPending = false;
        }
        if (m_rig.BowDrawn()) {
            m_bow = Bow::Drawn;
            m_rig.RestSpear();
            m_spearOnBow = true;
        }
        break;
    case Bow::Drawn:
        m_bow = Bow::Settling;
        break;
    case Bow::Settling:
        m_bow = Bow::Ready;
        // The camera is frozen and the hero's control taken each time the bow becomes ready.
        // StartOver and GiveBack both have to undo this.
        FreezeCamera(services.cameras, true);
        SetHeroControl(false);
        break;
    case Bow::Ready:
        if (services.input.IsKeyDown(InputDevice::kActionJump) && m_shotsLeft > 0 &&
            m_reloadClock.ElapsedMs() > kReloadMs) {
            m_aim.Fire(m_position);
            // The count drops at the shot, before the spear has left. On the last shot it goes
            // from 1 to 0 while m_shotPending is set, and that flag keeps the spear visible until
            // it leaves.
            m_shotsLeft = std::max(m_shotsLeft - 1, 0);
            m_reloadClock.Restart();
            m_shotPending = true;
            m_bow = Bow::Fired;
        }
        break;
    }
}

void BatAttack::MoveSpear(const EngineServices& services)
{
    LevelHero* hero = GetHero();
    // The reload clock also limits the flight: 2000 ms after the shot the spear stops and its aim
    // point is put away.
    if (m_reloadClock.ElapsedMs() > kReloadMs) {
        m_spearFlying = false;
        HideAimPoint();
    }
    if (!m_spearFlying)
        return;
    m_aim.FlySpear(services.frameRate.GetFPS());
    if (hero)
        hero->SetAimPoint(m_aim.Spear().x, m_aim.Spear().y, m_aim.Spear().z);
}

// The spear rests on the bow while shots remain, and also while the last shot is being
// loosed, so that the last shot flies too.
bool BatAttack::SpearShown() const
{
    return m_spearOnBow && (m_shotsLeft > 0 || m_shotPending);
}

// The sway and bob are added only for drawing, at most 0.5 to either side, and are not part of
// bat.at.
void BatAttack::DrawBat(const EngineServices& services, size_t i, float alpha, float tilt) const
{
    const BatFlock::Bat& bat = m_flock.At(i);
    const Colour& c = GetColour();
    const ScopedPlacement placed(Vector3(m_position.x + bat.at.x + kSwing * std::sin(bat.swayPhase),
                                         m_position.y + bat.at.y + kSwing * std::sin(bat.bobPhase),
                                         m_position.z + bat.at.z),
                                 bat.yaw);
    glRotatef(tilt, 1.0f, 0.0f, 0.0f);
    glColor4f(c.r, c.g, c.b, alpha);
    m_body.Draw(services);
    // The head gets its own push and pop, so the legs' offset below is measured from the body and
    // not from the head.
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, kHeadZ);
    m_head.Draw(services);
    glPopMatrix();
    glTranslatef(kLegsAt.x, kLegsAt.y, kLegsAt.z);
    // Each attacking bat plays its own key-framed legs, so those models are kept per bat; all the
    // others share one still model. Drawing also advances the animation, except while paused.
    if (bat.pose == BatFlock::Pose::Attacking)
        m_attackLegs[i].AnimateAndDraw(services, services.frameRate.GetFPS(), !IsPaused());
    else
        m_legs.Draw(services);
}

void BatAttack::DrawCrossbow(const EngineServices& services, float alpha) const
{
    const Colour& c = GetColour();
    glColor4f(c.r, c.g, c.b, alpha);
    // The bat attack's crossbow turns by its yaw alone: the yaw starts at its heading.
    m_rig.Draw(services, m_position, 0.0f, m_aim, SpearShown(), !IsPaused());
}

// Draws only what is fully opaque: bats with an alpha of exactly 1, and the crossbow while its
// fade is still 1. RenderBlended takes the values between 0 and 1, so no body or crossbow is drawn
// in both passes. The inner braces end the fog-off scope before the crossbow is drawn.
void BatAttack::RenderPlain(const EngineServices& services)
{
    const bool batsShown = m_mode <= Mode::FadingOut;
    const float fps = services.frameRate.GetFPS();
    {
        const FogOff fogOff;
        for (size_t i = 0; batsShown && i < m_flock.Count(); ++i) {
            const BatFlock::Bat& bat = m_flock.At(i);
            if (bat.state == BatFlock::State::Waiting || bat.state == BatFlock::State::Gone || bat.alpha != 1.0f)
                continue;
            DrawBat(services, i, 1.0f, m_flock.TiltForDrawing(i, fps));
        }
    }
    if (m_fade != 1.0f)
        return;
    DrawCrossbow(services, 1.0f);
    // From the moment the spear leaves until the bow is drawn again.
    if (!m_spearOnBow)
        m_rig.DrawFlyingSpear(services, m_aim, 0.0f);
}

// The wings of every visible bat are drawn here, even of opaque ones, because their picture is
// see-through. Bodies are drawn here only while fading, and without tilt.
void BatAttack::RenderBlended(const EngineServices& services)
{
    const bool batsShown = m_mode <= Mode::FadingOut;
    const float fps = services.frameRate.GetFPS();
    const Colour& c = GetColour();
    {
    const FogOff fogOff;
    for (size_t i = 0; batsShown && i < m_flock.Count(); ++i) {
        const BatFlock::Bat& bat = m_flock.At(i);
        if (bat.state == BatFlock::State::Waiting || bat.state == BatFlock::State::Gone)
            continue;
        if (bat.alpha > 0.0f && bat.alpha < 1.0f)
            DrawBat(services, i, bat.alpha, 0.0f);
        if (bat.alpha <= 0.0f)
            continue;
        // The sway and bob terms have to match those in DrawBat, or the wings would drift off the
        // body; only the lift of 0.075 is added.
        const ScopedPlacement placed(Vector3(m_position.x + bat.at.x + kSwing * std::sin(bat.swayPhase),
                                             m_position.y + bat.at.y + kSwing * std::sin(bat.bobPhase) + kWingsLift,
                                             m_position.z + bat.at.z),
                                     bat.yaw);
        glColor4f(c.r, c.g, c.b, bat.alpha);
        m_wings[i].AnimateAndDraw(services, fps, !IsPaused());
    }
    }
    // At a fade of 0 the crossbow is drawn in neither pass.
    if (m_fade > 0.0f && m_fade < 1.0f)
        DrawCrossbow(services, m_fade);
}
