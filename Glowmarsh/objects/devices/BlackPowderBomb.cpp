/*
 * Runs a keg bomb from idle through burning to either a blast or a defusing that fades it away.
 * State changes, the hero's use and messages only switch the phase and set flags; UpdatePiece,
 * which has the engine services, then adds sparks, counts the fuse down and blows the bomb. A
 * blast travels as a text message: the bomb posts it to itself, HandleBroadcast passes it on to
 * the manager, and other bombs read it and may be set off in turn. Collide handles the hero's
 * distance, which drives the prompts and the fuse's volume.
 */
#include "Glowmarsh/objects/devices/BlackPowderBomb.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Base/Content/DeviceContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/core/MessageText.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/links/BlastText.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "Glowmarsh/objects/piece/Normalised.h"
#include "Glowmarsh/objects/piece/ParticleEmitters.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Particles/ParticleSystem.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

constexpr float kAreaMargin = 5.0f;
constexpr float kExplodeSpeed = 30.0f;
constexpr int32_t kExplodeLastFrame = 30;
constexpr int32_t kFadeFromFrame = 18;
constexpr int32_t kReleaseFrame = 51;
constexpr float kFadeOutPerSecond = 2.0f;
constexpr std::string_view kLightLabel = "Light Fuse";
constexpr std::string_view kDefuseLabel = "Defuse the Bomb!";
constexpr const char* kFuseSparksName = "FuseParticle";
// The fuse's end on the keg at heading 0.
constexpr float kFuseOffset[3] = {0.685f, 1.25f, 0.175f};
// Small grey sparks that flare orange and die within a third of a second, thrown up
// and round in every direction.
constexpr EmitterLook kFuseSparks{{0.5f, 0.5f, 0.5f, 1.0f}, {1.0f, 0.5f, 0.25f, 0.0f}, 20, 0.35f, 0.1f, 0.2f, 1.75f,
                                  45.0f, 7, 360.0f};

PieceTraits BombTraits()
{
    return PieceTraits{.typeId = LevelTypeIds::kBlackPowderBomb,
                       .onState = BlackPowderBomb::kOnState,
                       .horizontalStep = 2.5f,
                       .verticalStep = 2.5f,
                       .stateCodes = StateCodes::Any};
}

}  // namespace

// Applies to chained blasts alone, where UpdatePiece scales both radius and strength by it: at
// difficulty 3 a radius of 10 becomes 15. A fuse that burns down uses the plain values.
float BlackPowderBomb::ChainFactor(float difficulty)
{
    return difficulty == 3.0f ? 1.5f : 1.0f;
}

BlackPowderBomb::BlackPowderBomb() : LevelPiece(BombTraits())
{
    SetVisibilityRadius(kVisibilityRadius);
}

// ---------------------------------------------------------------- resources

void BlackPowderBomb::Load(const EngineServices& services)
{
    m_keg.Load(services, CavernModelPath(DeviceContent::kBombStatic.file), DeviceContent::kBombStatic.name);
    m_explosion.Load(services, CavernModelPath(DeviceContent::kBombExplode.file), DeviceContent::kBombExplode.name,
                     kExplodeSpeed);
    m_explosion.Animate(services);
    Vector3 min, max;
    // The area is kept relative to the keg and widened sideways but not in height. If the model
    // gives no extents, m_hasArea stays false and Collide does nothing: no push, no prompt and no
    // new distance for the fuse sound.
    if (m_keg.Extents(min, max)) {
        m_areaMin = Vector3(min.x - kAreaMargin, min.y, min.z - kAreaMargin);
        m_areaMax = Vector3(max.x + kAreaMargin, max.y, max.z + kAreaMargin);
        m_hasArea = true;
    }
    m_digitTexture.Load(services, "BombCoundownNumbers", "Data\\UI\\InGameGUI\\Images\\WumpetCounter.png");
    m_colonTexture.Load(services, "BombCoundownNumbersColon", "Data\\UI\\InGameGUI\\Images\\WumpetCounterColon.png");
    m_mapIcon.Load(services, "Data\\UI\\Map\\Images\\RedDot.png");
    for (size_t i = 0; i < m_explosionTextures.size(); ++i) {
        // The files count from 1 and the array from 0, so entry 0 holds explosion0001.png and
        // m_explosionFrame can index the array directly.
        const unsigned number = static_cast<unsigned>(i + 1);  // 1 to 16
        char name[40];
        char path[80];
        std::snprintf(name, sizeof name, "BombExplosion%04u", number);
        std::snprintf(path, sizeof path, "Data\\Models\\Cavern\\Images\\explosion%04u.png", number);
        m_explosionTextures[i].Load(services, name, path);
    }
    m_fuseSound.Load(services, "Bombfuse", DeviceContent::kBombFuseFile, PieceSound::kPlayOnce);
    m_explodeSound.Load(services, "Bombexplode", DeviceContent::kBombBangFile, PieceSound::kPlayOnce);
    // A settings file naming neither keyboard nor joystick leaves the keyboard.
    m_bindings.ReadUseControlBinding(services.input);
    // Button numbers above 11 fall back to button 0 before Update asks the input device about
    // them.
    if (m_bindings.jumpButton > 11)
        m_bindings.jumpButton = 0;
}

void BlackPowderBomb::ReleaseResources(const EngineServices& services)
{
    m_keg.Release(services);
    m_explosion.Release(services);
    m_digitTexture.Release(services);
    m_colonTexture.Release(services);
    m_mapIcon.Release(services);
    for (PieceTexture& texture : m_explosionTextures)
        texture.Release(services);
    // Stopping needs the id, so it comes before the release; an id of 0 means there is no sound to
    // stop.
    for (PieceSound* sound : {&m_fuseSound, &m_explodeSound}) {
        if (sound->Id() != 0)
            services.sounds.StopSound(sound->Id());
        sound->Release(services);
    }
    RemoveFuseSparks(services);
}

// ---------------------------------------------------------------- the fuse and the blast

void BlackPowderBomb::LightFuse()
{
    // Adding an emitter needs the engine services, which are not at hand here, so the sparks are
    // only asked for and the next UpdatePiece adds them.
    m_sparksWanted = true;
    m_fuseWatch.Start();
    m_phase = Phase::Burning;
    // The pause holds the clocks: a fuse lit now starts burning when the game goes on.
    m_restartFuseOnResume = m_paused;
}

void BlackPowderBomb::Defuse()
{
    // This phase lasts until the next UpdatePiece, which removes the sparks once and moves on to
    // Fading.
    m_phase = Phase::Defused;
}

void BlackPowderBomb::Explode()
{
    // Drops a request for sparks that no update has served yet, so a bomb lit and blown between
    // two updates does not start sparking after its blast.
    m_sparksWanted = false;
    m_explosion.Play(1, kExplodeLastFrame, KeyFramePart::kPlayForwardAndHold, kExplodeSpeed);
    m_phase = Phase::Exploded;
}

void BlackPowderBomb::OnStateChanged(int32_t)
{
    switch (State()) {
    case kLightState: LightFuse(); return;
    case kDefuseState: Defuse(); return;
    case kExplodeState: Explode(); return;
    default: return;  // a state code, not one of ours: stored only
    }
}

void BlackPowderBomb::AddSeconds(int32_t seconds)
{
    // The test is on the state code, not the phase. LightFuse leaves the state alone, so a fuse
    // lit by Use or by a message gets no extra time here. Adding 30 gives 30000 ms more, and a
    // negative number shortens the fuse.
    if (State() == kLightState)
        m_fuseTimeMs += static_cast<float>(seconds) * 1000.0f;
}

void BlackPowderBomb::Use(UseAction action, SoundManager&, const Stopwatch&)
{
    switch (action) {
    case UseAction::LightFuse: LightFuse(); return;
    case UseAction::Defuse: Defuse(); return;
    case UseAction::PullLever:
    case UseAction::ToggleLever:
    case UseAction::PushButton:
    case UseAction::ToggleButton:
        return;
    }
}

void BlackPowderBomb::PostBlast(float radius, float strength)
{
    char text[160];
    // The field order is a contract with HandleBroadcast, which reads the name as field 0, the
    // position as 1 to 3, the radius as 4 and the strength as 5. A bomb "Keg" at (10, 0, -4.5)
    // with radius 12 and strength 50 sends "Keg 10.0 0.0 -4.5 12.0 50.0".
    const int length = std::snprintf(text, sizeof text, "%s %0.1f %0.1f %0.1f %0.1f %0.1f", GetName().c_str(),
                                     m_position.x, m_position.y, m_position.z, radius, strength);
    if (length > static_cast<int>(GameMessage::kTextCapacity))
        std::fprintf(stderr, "BlackPowderBomb: [%s] blast \"%s\" is longer than a message holds; it is cut\n",
                     GetName().c_str(), text);
    PostMessageAt(MessageIds::kBroadcast, 0.0f, text);
}

void BlackPowderBomb::BlastHit(const Vector3& at, float radius, float strength)
{
    // A bomb already blown, fading or set off ignores further blasts. The negated comparison turns
    // away a NaN radius as well as zero and negative ones, so the division below has a usable
    // divisor.
    if (m_phase == Phase::Exploded || m_phase == Phase::Fading || m_setOff || !(radius > 0.0f))
        return;
    const float distance = m_position.DistanceTo(at);
    if (distance > radius)
        return;
    // The hit falls off evenly from full strength at the centre to nothing at the radius. With
    // radius 10 and strength 8, a bomb 2.5 away takes 0.75 * 8 = 6. Against a resistance of 6.5 it
    // stands and drops to 3.5, so the same blast again sets it off.
    const float hit = (1.0f - distance / radius) * strength;
    if (hit > m_resistance) {
        m_setOff = true;
        // The bomb does not blow here: UpdatePiece waits for this clock to pass kChainDelayMs, so
        // bombs in a row go off one after another.
        m_chainWatch.Start();
    } else {
        m_resistance -= hit * 0.5f;  // every blast that leaves it standing weakens it
    }
}

bool BlackPowderBomb::HandleBroadcast(const GameMessage& message)
{
    // The fields are views into text held elsewhere, so they are used within this call and not
    // stored.
    const std::vector<std::string_view> fields = MessageText::Split(message.Text());
    const auto drop = [&] {
        // Its text is all it will ever have: kept, it would hold a queue slot for good.
        const std::string text(message.Text());
        std::fprintf(stderr, "BlackPowderBomb: [%s] blast with text \"%s\" lacks a field; dropped\n",
                     GetName().c_str(), text.c_str());
        return true;
    };
    if (fields.empty())
        return drop();
    if (fields[0] == GetName()) {
        // Its own blast, from its own queue: on to every object once; the echo is taken.
        if (!m_broadcastDone) {
            if (GameObjectManager* manager = Manager())
                manager->PostMessage(message);
            m_broadcastDone = true;
        }
        return true;
    }
    // Once its own blast has gone out this bomb has nothing left to set off, so other blasts are
    // taken without being read.
    if (m_broadcastDone)
        return true;
    // This check has to come before the lambda below, which indexes up to field 5 without testing
    // the size.
    if (fields.size() < BlastText::kFields)
        return drop();
    const auto number = [&](size_t i) { return MessageText::ToNumber(fields[i]); };
    BlastHit(Vector3(number(1), number(2), number(3)), number(4), number(5));
    return true;
}

bool BlackPowderBomb::HandleClassMessage(const GameMessage& message)
{
    switch (message.id) {
    case kExplodeNowId:
        PostBlast(m_blastRadius, m_blastStrength);
        // Explode is reached through the state change and OnStateChanged, while the light and
        // defuse messages call their methods directly and leave the state code as it was.
        SetState(kExplodeState);
        return true;
    case kDefuseId:
    case kDefuseAgainId:
        Defuse();
        return true;
    case kLightId:
        LightFuse();
        return true;
    default:
        return LevelPiece::HandleClassMessage(message);
    }
}

// ---------------------------------------------------------------- per frame

void BlackPowderBomb::Update(const EngineServices& services)
{
    // The joystick button is entered as the jump action ahead of the base update, so whatever
    // reads that action during the update finds it already set.
    if (ParitySet() && m_bindings.controlType == ControlBindings::kJoystick &&
        services.input.IsJoystickButtonDown(m_bindings.jumpButton))
        services.input.SetKeyState(InputDevice::kActionJump, 1);
    LevelPiece::Update(services);
}

void BlackPowderBomb::AfterHeroLookup(const EngineServices&)
{
    // Nothing may be burning yet. The running clocks do no harm, because their times are read only
    // while the phase is Burning or m_setOff is true, and LightFuse and BlastHit start them again
    // at that moment.
    m_fuseWatch.Start();
    m_chainWatch.Start();
}

void BlackPowderBomb::PauseClocks(bool paused)
{
    for (Stopwatch* watch : {&m_fuseWatch, &m_chainWatch, &m_explosionWatch}) {
        if (paused)
            watch->Pause();
        else
            watch->Resume();
    }
    if (!paused && m_restartFuseOnResume) {
        // The restart follows the resume above, so a fuse lit during the pause has its full time
        // from the moment the game goes on.
        m_fuseWatch.Restart();
        m_restartFuseOnResume = false;
    }
}

// Shared by the burnt-down fuse and the chain reaction, which pass different radii and strengths.
// The explosion clock started at the end paces the sprite frames in UpdatePiece.
void BlackPowderBomb::Blow(const EngineServices& services, float radius, float strength)
{
    PostBlast(radius, strength);
    SetState(kExplodeState);
    if (m_fuseSound.Id() != 0 && services.sounds.IsSoundPlaying(m_fuseSound.Id()))
        services.sounds.StopSound(m_fuseSound.Id());
    m_explodeSound.Play(services.sounds, kExplodeVolume);
    m_explosionWatch.Start();
}

void BlackPowderBomb::BurnFuse(const EngineServices& services)
{
    const double remaining = static_cast<double>(m_fuseTimeMs) - m_fuseWatch.ElapsedMs();
    // Converting a double outside the range of int32_t is undefined, and an extended fuse time has
    // no upper limit, so the value is first held within a billion either way, which fits.
    m_digits = CountdownDigits::Form(static_cast<int32_t>(std::clamp(remaining, -1.0e9, 1.0e9)));
    // The sound plays once and is started again whenever it has ended, which keeps the fuse
    // hissing. The clamp below sets a far hero to exactly kFuseHearing, which still fails this
    // strict test on the next update.
    if (m_fuseSound.Id() != 0 && !services.sounds.IsSoundPlaying(m_fuseSound.Id()) && m_lastDistance < kFuseHearing)
        m_fuseSound.Play(services.sounds, kFuseVolume);
    m_lastDistance = std::clamp(m_lastDistance, 0.0f, kFuseHearing);
    // The distance is the last one Collide measured. Squaring makes the sound swell as the hero
    // closes in: 12.5 units inside the hearing range gives 12.5 * 0.04 = 0.5, and so a quarter of
    // kFuseVolume.
    const float nearness = (kFuseHearing - m_lastDistance) * 0.04f;
    if (m_fuseSound.Id() != 0)
        services.sounds.SetSoundVolume(m_fuseSound.Id(), kFuseVolume * nearness * nearness);
}

void BlackPowderBomb::UpdatePiece(const EngineServices& services)
{
    if (m_sparksWanted) {
        m_sparksWanted = false;
        if (!m_fuseSparks)
            AddFuseSparks(services);
    }
    if (m_phase == Phase::Defused) {
        RemoveFuseSparks(services);
        m_phase = Phase::Fading;
    }
    if (m_phase == Phase::Fading) {
        Colour colour = GetColour();
        // Two units of alpha a second clear a fully opaque keg in half a second; at 60 frames a
        // second each update takes off about 0.033. The floor at 0 keeps the alpha from going
        // negative.
        colour.a = std::max(colour.a - kFadeOutPerSecond / services.frameRate.GetFPS(), 0.0f);
        SetColour(colour);
    }
    if (m_phase == Phase::Burning) {
        if (m_fuseWatch.ElapsedMs() > m_fuseTimeMs) {
            Blow(services, m_blastRadius, m_blastStrength);
            // Leaves at once, so the steps below, the chain check and the move among them, do not
            // run in the update that blows the bomb.
            return;
        }
        BurnFuse(services);
    }
    if (m_setOff && !m_broadcastDone && m_chainWatch.ElapsedMs() > kChainDelayMs) {
        const float factor = ChainFactor(Difficulty());
        // The blast counts as sent only when HandleBroadcast sees it and sets m_broadcastDone.
        // Restarting the clock gives the message another kChainDelayMs to come round, so the next
        // update does not blow the bomb again.
        m_chainWatch.Restart();
        Blow(services, m_blastRadius * factor, m_blastStrength * factor);
    }
    // Moves on by at most one sprite an update, however long the frame took. The counter ends at
    // kSpriteFrames, one past the last texture, which DrawExplosion takes as nothing left to draw.
    if (State() == kExplodeState && m_explosionFrame < kSpriteFrames &&
        m_explosionWatch.ElapsedMs() > kSpriteFrameMs) {
        ++m_explosionFrame;
        m_explosionWatch.Restart();
    }
    if (m_explosion.IsLoaded() && m_explosion.CurrentFrame() == kReleaseFrame)
        m_explosion.Release(services);
    StepMove(services);
}

// ---------------------------------------------------------------- the hero

bool BlackPowderBomb::Collide(Vector3& hero, SoundManager&)
{
    // A blown bomb goes on while its prompt is still up, so that HidePrompt below gets its chance;
    // after that it no longer touches the hero. The push works through the hero reference, and the
    // result is false on every path.
    if (m_phase == Phase::Exploded && !m_promptShown)
        return false;
    if (!m_hasArea)
        return false;
    const Vector3 local = hero - m_position;
    if (local.x < m_areaMin.x || local.x > m_areaMax.x || local.y < m_areaMin.y || local.y > m_areaMax.y ||
        local.z < m_areaMin.z || local.z > m_areaMax.z)
        return false;
    const float distance = m_position.DistanceTo(hero);
    m_lastDistance = distance;
    // Idle or burning, the keg is solid; exactly on its centre there is no way out to take.
    if (distance <= kCollideRadius && distance > 0.0f && (m_phase == Phase::Idle || m_phase == Phase::Burning))
        hero = m_position + local * (kCollideRadius / distance);
    switch (m_phase) {
    case Phase::Idle:
    case Phase::Burning:
        PromptNear(distance);
        break;
    case Phase::Defused:
    case Phase::Exploded:
        HidePrompt();
        break;
    case Phase::Fading:
        break;
    }
    return false;
}

void BlackPowderBomb::PromptNear(float distance)
{
    LevelHero* hero = GetHero();
    if (!hero)
        return;
    const bool idle = m_phase == Phase::Idle;
    const LevelHero::Prompt kind = idle ? LevelHero::Prompt::LightFuse : LevelHero::Prompt::Defuse;
    const int32_t billboard = idle ? kBombBillboard : kDefuseBillboard;
    // Showing within two radii and hiding beyond them, with m_promptShown remembering which
    // applies, sends the hero each change once instead of on every call. Past three radii the
    // prompt is left alone, since it may belong to another object by then.
    if (distance <= 2.0f * kCollideRadius) {
        if (!m_promptShown) {
            hero->ShowPrompt(kind, true, idle ? kLightLabel : kDefuseLabel);
            hero->SetUseTargetName(GetName().c_str());
            if (!m_billboardShown) {
                hero->ShowBillboard(billboard, true);
                m_billboardShown = true;
            }
        }
        m_promptShown = true;
        return;
    }
    // The prompt goes in the ring up to three radii; the billboard whenever beyond two.
    if (distance <= 3.0f * kCollideRadius && m_promptShown) {
        hero->ShowPrompt(kind, false, "");
        hero->SetUseTargetName(GetName().c_str());
        m_promptShown = false;
    }
    if (m_billboardShown) {
        hero->ShowBillboard(billboard, false);
        m_billboardShown = false;
    }
}

void BlackPowderBomb::HidePrompt()
{
    LevelHero* hero = GetHero();
    if (!hero)
        return;
    hero->ShowPrompt(LevelHero::Prompt::Defuse, false, "");
    hero->SetUseTargetName(GetName().c_str());
    m_promptShown = false;
    // The phase may have changed since the billboard went up, so which of the two is showing is
    // not known here, and both are taken down.
    if (m_billboardShown) {
        hero->ShowBillboard(kBombBillboard, false);
        hero->ShowBillboard(kDefuseBillboard, false);
        m_billboardShown = false;
    }
}

// ---------------------------------------------------------------- drawing

void BlackPowderBomb::NoteInView(bool outOfView)
{
    m_outOfView = outOfView;
}

void BlackPowderBomb::Render(const EngineServices& services, const Frustum& frustum)
{
    LevelPiece::Render(services, frustum);
    // Out of view the explosion still plays on, so it is over when the bomb comes back.
    if (m_outOfView && m_phase == Phase::Exploded)
        m_explosion.Animate(services);
}

void BlackPowderBomb::RenderPlain(const EngineServices& services)
{
    if (m_phase == Phase::Exploded)
        return;
    const Colour& own = GetColour();
    if (own.a != 1.0f)
        return;  // fading: drawn in the blended pass alone
    ScopedPlacement::DrawModel(services, m_keg, {m_position, m_heading, own});
}

void BlackPowderBomb::RenderBlended(const EngineServices& services)
{
    if (m_phase == Phase::Exploded) {
        const ScopedPlacement placed(m_position, m_heading);
        DrawExplosion(services);
    } else {
        ScopedPlacement::DrawModel(services, m_keg, {m_position, m_heading, GetColour()});
    }
    if (m_phase == Phase::Burning) {
        DrawFuseSparks(services);
        // Texturing is switched on for the countdown alone. The digits are those BurnFuse formed
        // at the last update, while their colour follows the fuse clock at this very moment.
        glEnable(GL_TEXTURE_2D);
        CountdownDigits::DrawFacing(m_digits, CountdownDigits::ColourAt(m_fuseWatch.ElapsedMs(), m_fuseTimeMs),
                                    m_position, m_digitTexture.GlName(), m_colonTexture.GlName());
        glDisable(GL_TEXTURE_2D);
    }
}

Vector3 BlackPowderBomb::FusePosition() const
{
    float x = kFuseOffset[0];
    float z = kFuseOffset[2];
    // Only x and z turn with the keg, since a heading leaves the height alone. At heading 0 a keg
    // at (10, 0, 4) has its fuse end at (10.685, 1.25, 4.175).
    HeadingTurn::Turn(x, z, -m_heading);
    return m_position + Vector3(x, kFuseOffset[1], z);
}

void BlackPowderBomb::AddFuseSparks(const EngineServices& services)
{
    m_fuseSparks = ParticleEmitters::Add(m_particles, kFuseSparksName, kFuseSparks, FusePosition(), 0.0f, 0.0f,
                                         services, m_fuseSparksId);
}

void BlackPowderBomb::RemoveFuseSparks(const EngineServices& services)
{
    // Can be called again after the sparks are gone, as both the defusing and the release do.
    // Pointer and id are cleared together, because DrawFuseSparks and UpdatePiece test the pointer
    // while this test uses the id.
    if (m_fuseSparksId != 0)
        m_particles.Remove(m_fuseSparksId, services.textures);
    m_fuseSparks = nullptr;
    m_fuseSparksId = 0;
}

// The sparks follow the bomb wherever it is moved or turned, and keep flying while the
// game is paused, like the fuse's flame they stand for.
void BlackPowderBomb::DrawFuseSparks(const EngineServices& services)
{
    if (!m_fuseSparks)
        return;
    const Vector3 fuse = FusePosition();
    m_fuseSparks->SetPosition(fuse.x, fuse.y, fuse.z);
    m_particles.UpdateAll(services.frameRate.GetFPS());
    m_particles.RenderAll();
}

void BlackPowderBomb::DrawExplosion(const EngineServices& services)
{
    glEnable(GL_DEPTH_TEST);
    // With depth writes off, the see-through layers do not cut holes in each other, yet solid
    // things in front still hide them. The writes must come back on at the end, or later drawing
    // would leave no depth.
    glDepthMask(GL_FALSE);
    const Colour& own = GetColour();
    const int32_t frame = m_explosion.CurrentFrame();
    // The number of frames from 18 to the last one, numbered from 0. A model of 31 frames gives
    // 12, so frame 24 is drawn at half alpha and frame 30 at none; a model too short to fade goes
    // straight to 0.
    const int32_t fadeFrames = m_explosion.FrameCount() - 19;
    float alpha = 1.0f;
    if (frame >= kFadeFromFrame)
        alpha = fadeFrames > 0 ? std::max(1.0f - static_cast<float>(frame - kFadeFromFrame) / fadeFrames, 0.0f) : 0.0f;
    glColor4f(own.r, own.g, own.b, alpha);
    m_explosion.AnimateAndDraw(services, m_paused);
    if (m_explosionFrame < kSpriteFrames) {
        float m[16] = {};
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        // GL stores the matrix by columns, so these picks are its first two rows: the screen's
        // right and up directions as seen from the keg. Building the quad on them keeps it facing
        // the viewer whatever the keg's heading, and normalising takes out any scale.
        const Vector3 r = Normalised(m[0], m[4], m[8]);
        const Vector3 u = Normalised(m[1], m[5], m[9]);
        const float lift = static_cast<float>(m_explosionFrame) * 0.0625f + 1.5f;
        // Half the quad's side. The fireball grows and rises with its frames: frame 0 has 4 at a
        // lift of 1.5, and frame 8 has 5 at a lift of 2.
        const float s = static_cast<float>(m_explosionFrame) * 0.125f + 4.0f;
        // Colours are added to the scene, so black parts of the texture vanish without needing
        // alpha. The usual blending is put back below for whatever is drawn next.
        glBlendFunc(GL_ONE, GL_ONE);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m_explosionTextures[static_cast<size_t>(m_explosionFrame)].GlName());
        glColor4f(0.75f, 1.0f, 1.0f, 1.0f);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i) {
            glTexCoord2f(uv[i][0], uv[i][1]);
            glVertex3f(s * (corners[i][0] * r.x + corners[i][1] * u.x),
                       lift + s * (corners[i][0] * r.y + corners[i][1] * u.y),
                       s * (corners[i][0] * r.z + corners[i][1] * u.z));
        }
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDepthMask(GL_TRUE);
}

void BlackPowderBomb::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    if (m_phase == Phase::Exploded || m_phase == Phase::Fading)
        return;
    // The icon is drawn against the hero's position, so without a hero it is left out.
    if (const LevelHero* hero = GetHero())
        m_mapIcon.Draw(*this, hero->GetPosition(), 2.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}
