/*
 * Holds a hero above the fan on a sine float and draws the fan in two passes. In Collide,
 * m_entering marks the first pass inside the updraft, where the phase is set from the hero's
 * height; later passes step it on. Collide also places the shadow, and that decides the drawing:
 * without a shadow the housing goes in the plain pass, with one it goes in the blended pass as
 * part of the shadow's mask. Updates turn the blades and move the plume along, while the blended
 * pass steps and draws the plume.
 */
#include "Glowmarsh/objects/devices/JumpPlatformFan.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Base/Content/DeviceContent.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/Angles.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/MapOutline.h"
#include "Glowmarsh/objects/piece/ParticleEmitters.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Particles/ParticleSystem.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

// Heights in the fan's own coordinates: the blades lie below the shield, so they are drawn first
// and the shield is blended over them.
constexpr float kBladesPlane = -0.46825f;
constexpr float kShieldPlane = -0.028845f;
constexpr float kBladeShade = 0.75f;
constexpr float kFanShadowReach = 0.85f;
constexpr float kFanShadowBelow = 0.5f;
constexpr float kFanShadowAbove = 7.5f;
constexpr float kFanShadowLift = 0.05f;
// The plume: a dark, nearly clear puff a second, straight up, two at most at a time.
constexpr EmitterLook kSmoke{.startColour = {0.05f, 0.05f, 0.05f, 0.01f},
                             .endColour = {0.0f, 0.0f, 0.0f, 0.0f},
                             .emissionRate = 1,
                             .lifetime = 2.0f,
                             .startSize = 1.5f,
                             .endSize = 0.25f,
                             .speed = 3.0f,
                             .polarSpread = 15.0f,
                             .maxParticles = 2,
                             .azimuthSpread = 15.0f,
                             .colourVariation = {0.025f, 0.025f, 0.025f, 0.005f}};

// Three blades about the centre, in level units at heading 0.
constexpr float kFanOutline[][2] = {{0.0f, 0.0f}, {-0.833f, -1.433f}, {0.833f, -1.433f},
                                    {0.0f, 0.0f}, {1.666f, 0.0f},     {0.833f, 1.433f},
                                    {0.0f, 0.0f}, {-0.833f, 1.433f},  {-1.666f, 0.0f}};

// Names only the codes; the two step sizes stay at the defaults of PieceTraits.
PieceTraits FanTraits()
{
    return PieceTraits{.typeId = LevelTypeIds::kJumpPlatformFan, .onState = JumpPlatformFan::kOnState};
}

}  // namespace

JumpPlatformFan::JumpPlatformFan() : LevelPiece(FanTraits())
{
    SetVisibilityRadius(kVisibilityRadius);
}

void JumpPlatformFan::Load(const EngineServices& services)
{
    namespace C = DeviceContent;
    m_housing.Load(services, CavernModelPath(C::kPlatformFan.file), C::kPlatformFan.name);
    m_blades.Load(services, C::kFanBladesTexture, C::kFanBladesFile);
    m_shield.Load(services, C::kFanShieldTexture, C::kFanShieldFile);
    m_shadow.Load(services, C::kPlatformShadowTexture);
    // The shadow's mask holds the see-through blades and shield: it is drawn blended.
    m_shadow.SetMaskOpaque(false);
    m_hum.Load(services, C::kFanSound, C::kFanSoundFile, PieceSound::kPlayOnce);
    m_housing.Extents(m_min, m_max);
}

void JumpPlatformFan::ReleaseResources(const EngineServices& services)
{
    // An id of 0 means that no plume was added, so there is nothing to remove.
    if (m_smokeId != 0)
        m_particles.Remove(m_smokeId, services.textures);
    // The list owns the plume, so the pointer must not outlast the removal; UpdatePiece tests it
    // before use.
    m_smoke = nullptr;
    m_smokeId = 0;
    m_hum.Stop(services.sounds);
    m_housing.Release(services);
    m_blades.Release(services);
    m_shield.Release(services);
    m_shadow.Release(services);
    m_hum.Release(services);
}

// The sides come from the housing's extents plus a margin, but the heights are fixed distances
// from the fan's position: 1 below to 6 above, which takes in the whole float.
bool JumpPlatformFan::InUpdraft(const Vector3& hero) const
{
    const Vector3& at = m_position;
    return hero.x >= at.x + m_min.x - kSideMargin && hero.x <= at.x + m_max.x + kSideMargin &&
           hero.y >= at.y - kBelow && hero.y <= at.y + kAbove && hero.z >= at.z + m_min.z - kSideMargin &&
           hero.z <= at.z + m_max.z + kSideMargin;
}

void JumpPlatformFan::Hum(const Vector3& hero, SoundManager& sounds)
{
    const float offAxis = std::hypot(hero.x - m_position.x, hero.z - m_position.z);
    // The sound is loaded to play once, so it is started again whenever it has run out. Collide
    // calls this only inside the updraft, so nothing restarts it after the hero leaves.
    if (!m_hum.IsPlaying(sounds))
        m_hum.Play(sounds, kFullVolume);
    // One unit off the axis gives (1 - 0.5) * 75 = 37.5. Beyond two units the product is negative
    // and is clamped to 0.
    m_volume = std::clamp((1.0f - offAxis * kVolumeFalloff) * kFullVolume, 0.0f, 100.0f);
    sounds.SetSoundVolume(m_hum.Id(), m_volume);
}

bool JumpPlatformFan::Collide(Vector3& hero, SoundManager& sounds)
{
    m_heroCopy = hero;
    bool held = false;
    if (InUpdraft(hero)) {
        if (m_entering) {
            // The float starts where the hero came in; from below the fan's own height
            // (no such phase) it starts at the bottom.
            const float along = std::clamp((hero.y - kFloatMiddle - m_position.y) / kFloatHalf, -1.0f, 1.0f);
            // This inverts the height formula below, so the hero does not jump on entry. Coming in
            // 4.5 above the fan gives along = 0.5 and about 30 degrees, and 3 * (sin 30 + 1) is
            // 4.5 again. The arcsine lies between -90 and 90, so a hero below the top first floats
            // upward. The cast drops the fraction of a degree.
            m_bobAngle = static_cast<int32_t>(std::asin(along) / Angles::kRadiansPerDegree);
            m_entering = false;
        }
        hero.y =
            m_position.y + kFloatHalf * (std::sin(static_cast<float>(m_bobAngle) * Angles::kRadiansPerDegree) + 1.0f);
        // The phase runs from 360 to 1, because the increment follows the reset. Nothing is lost,
        // as 360 has already given the height of 0.
        if (m_bobAngle >= 360)
            m_bobAngle = 0;
        ++m_bobAngle;
        Hum(hero, sounds);
        held = true;
    } else {
        // Arms the next entry, which then takes its phase from the new height instead of going on
        // with the old one.
        m_entering = true;
    }
    const Vector3& at = m_position;
    // Tested on the position from before the float. The side reach is wider than the updraft's,
    // 0.85 against 0.25, so the shadow can show before the hero is held.
    const bool shadow = m_heroCopy.x >= at.x + m_min.x - kFanShadowReach &&
                        m_heroCopy.x <= at.x + m_max.x + kFanShadowReach && m_heroCopy.y >= at.y - kFanShadowBelow &&
                        m_heroCopy.y <= at.y + kFanShadowAbove && m_heroCopy.z >= at.z + m_min.z - kFanShadowReach &&
                        m_heroCopy.z <= at.z + m_max.z + kFanShadowReach;
    if (shadow)
        m_shadow.Place(true, Vector3(m_heroCopy.x, at.y + kFanShadowLift, m_heroCopy.z));
    else
        m_shadow.Clear();
    return held;
}

void JumpPlatformFan::AfterHeroLookup(const EngineServices& services)
{
    const Vector3 at(m_position.x, m_position.y + kSmokeLift, m_position.z);
    m_smoke = ParticleEmitters::Add(m_particles, kSmokeName, kSmoke, at, 0.0f, 0.0f, services, m_smokeId);
    m_particles.UpdateAll(services.frameRate.GetFPS());
}

// StepMove stands first in the condition below so that the fan still glides when there is no
// plume.
void JumpPlatformFan::UpdatePiece(const EngineServices& services)
{
    // The rate is in degrees a second, so the turn does not depend on the frame rate: 540 at 60
    // frames a second is 9 degrees an update.
    m_spinAngle += m_spinRate / services.frameRate.GetFPS();
    // One subtraction is enough as long as an update turns the blades by less than a full circle.
    if (m_spinAngle > 360.0f)
        m_spinAngle -= 360.0f;
    // The plume follows the fan's glides.
    if (StepMove(services) && m_smoke)
        m_smoke->SetPosition(m_position.x, m_position.y + kSmokeLift, m_position.z);
}

void JumpPlatformFan::RenderPlain(const EngineServices& services)
{
    // With the shadow on, RenderBlended draws the housing, so drawing it here as well would double
    // it.
    if (m_shadow.IsOn() || !m_housing.IsLoaded())
        return;
    const Colour& own = GetColour();
    ScopedPlacement::DrawModel(services, m_housing, {m_position, m_heading, own});
}

// Draws a level square of side 2 centred on the axis, with the texture laid over it once. The
// caller must have set the fan's placement and the colour. The corners run counterclockwise seen
// from above.
void JumpPlatformFan::DrawDisc(const PieceTexture& texture, float y) const
{
    glBindTexture(GL_TEXTURE_2D, texture.GlName());
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, y, 1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.0f, y, 1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, y, -1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.0f, y, -1.0f);
    glEnd();
}

// Turned with the fan: the spinning blades in a darker shade, the still shield above them.
void JumpPlatformFan::DrawBladesAndShield(const Colour& own) const
{
    glRotatef(-m_spinAngle, 0.0f, 1.0f, 0.0f);
    glColor4f(own.r * kBladeShade, own.g * kBladeShade, own.b * kBladeShade, own.a);
    DrawDisc(m_blades, kBladesPlane);
    // Undoes the spin by the opposite turn, so the shield stays still and the caller gets its
    // matrix back.
    glRotatef(m_spinAngle, 0.0f, 1.0f, 0.0f);
    glColor4f(own.r, own.g, own.b, own.a);
    DrawDisc(m_shield, kShieldPlane);
}

void JumpPlatformFan::RenderBlended(const EngineServices& services)
{
    if (!m_housing.IsLoaded())
        return;
    const Colour& own = GetColour();
    if (m_shadow.IsOn()) {
        // The housing comes first, then the blades and the shield over it, all of them
        // the shadow's mask: the hero's shadow falls on the whole fan.
        const float colour[4] = {own.r, own.g, own.b, own.a};
        m_shadow.Draw(m_position, m_heading, colour, m_heroCopy.y, [&] {
            m_housing.Draw(services);
            DrawBladesAndShield(own);
        });
    } else {
        // This object lives to the end of the block, so the plume, whose position is in level
        // coordinates, is drawn after it is gone.
        const ScopedPlacement placed(m_position, m_heading);
        DrawBladesAndShield(own);
    }
    ParticleEmitters::StepAndDraw(m_particles, services.frameRate.GetFPS(), !IsPaused());
}

void JumpPlatformFan::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    const LevelHero* hero = GetHero();
    if (!hero)
        return;
    MapOutline::Begin(*this, hero->GetPosition());
    glBegin(GL_LINE_LOOP);
    // The nine points pass through the centre three times, so the single closed loop shows three
    // separate blades. Doubling turns level units into outline units: 1.666 becomes 3.332.
    for (const auto& corner : kFanOutline)
        MapOutline::Vertex(2.0f * corner[0], 2.0f * corner[1], MapScale());
    glEnd();
    MapOutline::End();
}
