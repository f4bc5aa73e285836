/*
 * Runs what the hover hazards share, leaving each hazard its own work through virtual hooks.
 * Collide only records where the hero is; UpdatePiece then lets the hazard act on that, moves the
 * pad and puts the emitters back around it. Emitter offsets are kept already turned, so each
 * change of heading must turn them, and the hazard's boxes, by the matching angle. Load adds the
 * emitters, and Unload removes them together with their offsets.
 */
#include "Glowmarsh/objects/obstacles/HoverPad.h"

#include <GL/gl.h>

#include <cmath>

#include "Base/Content/ObstacleContent.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "Glowmarsh/core/GameClassRegistry.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Particles/ParticleSystem.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

CoreTraits CoreOf(const HoverTraits& traits)
{
    return {
        .block = GameClassRegistry::BlockOf(traits.typeId),
        .layout = PieceLayout::B,
        .onState = traits.onState,
        .offState = traits.offState,
        .startState = traits.startState,
        .stateCodes = StateCodes::Any,
        .horizontalStep = 12.5f,
        .verticalStep = 2.5f,
    };
}

}  // namespace

// The base is built before m_pad, so the core traits must come from the parameter and not from the
// member.
HoverPad::HoverPad(const HoverTraits& traits) : PieceCore(CoreOf(traits)), m_pad(traits)
{
    SetVisibilityRadius(kVisibilityRadius);
}

Vector3 HoverPad::EmitterPosition(size_t index) const
{
    // An index past the last emitter throws std::out_of_range.
    return m_position + m_emitters.at(index).offset;
}

void HoverPad::TurnEmitters(float polarDegrees)
{
    for (Emitter& emitter : m_emitters)
        HeadingTurn::Turn(emitter.offset.x, emitter.offset.z, polarDegrees);
}

void HoverPad::PlaceEmitters()
{
    // Offsets whose particle system is not found are skipped, but AfterPadMoved is still called.
    for (size_t i = 0; i < m_emitters.size(); ++i)
        if (ParticleSystem* system = m_particles.Find(m_emitters[i].id)) {
            const Vector3 at = EmitterPosition(i);
            system->SetPosition(at.x, at.y, at.z);
        }
    AfterPadMoved();
}

// Turns the offsets by the whole heading, not by the change from the old one, so it expects them
// unturned. Emitters must have been added by then to be turned with the pad.
void HoverPad::SetHeading(float degrees)
{
    GameObject::SetHeading(degrees);
    TurnEmitters(-degrees);
    TurnAttached(-degrees, false);
    PlaceEmitters();
}

void HoverPad::TurnBackward()
{
    m_heading -= kQuarterTurn;
    if (m_heading < 0.0f)
        m_heading += 360.0f;
    // Offsets turn by the opposite sign to the heading: here the heading drops by 90, say from 0
    // to 270, and the offsets turn by +90.
    TurnEmitters(kQuarterTurn);
    TurnAttached(kQuarterTurn, true);
    PlaceEmitters();
}

void HoverPad::TurnForward()
{
    m_heading += kQuarterTurn;
    if (m_heading >= 360.0f)
        m_heading -= 360.0f;
    TurnEmitters(-kQuarterTurn);
    TurnAttached(-kQuarterTurn, true);
    PlaceEmitters();
}

bool HoverPad::Collide(Vector3& heroPosition, SoundManager&)
{
    m_hero = heroPosition;
    return false;
}

ParticleSystem* HoverPad::AddEmitter(const std::string& name, const EmitterLook& look, const Vector3& offset,
                                     float polar, float azimuth, const EngineServices& services)
{
    Emitter emitter{0, offset};
    ParticleSystem* system =
        ParticleEmitters::Add(m_particles, name, look, m_position + offset, polar, azimuth, services, emitter.id);
    // Stored in the order added, which is the index EmitterPosition takes.
    m_emitters.push_back(emitter);
    return system;
}

void HoverPad::AddJetsAndGlows(const Vector3 (&offsets)[4], float jetStartSize, const EngineServices& services)
{
    // A copy, so the changed start size does not reach the shared look.
    EmitterLook jet = ObstacleEmitters::kPadJet;
    jet.startSize = jetStartSize;
    for (int i = 0; i < 4; ++i)
        AddEmitter(ParticleEmitters::NameOf(GetName(), i + 1), i < 2 ? jet : ObstacleEmitters::kPadGlow, offsets[i],
                   180.0f, 180.0f, services);
}

void HoverPad::Load(const EngineServices& services)
{
    m_padModel.Load(services, std::string("data\\Models\\Cavern\\") + std::string(m_pad.pad.file) + ".c3d",
                    m_pad.pad.name);
    LoadHazard(services);
    m_particles.UpdateAll(services.frameRate.GetFPS());
    m_hum.Load(services, "HoverPad", ObstacleContent::kFanHumFile, PieceSound::kPlayOnce);
    LoadHazardSounds(services);
}

void HoverPad::Unload(const EngineServices& services)
{
    PreUnload(services);
    m_padModel.Release(services);
    m_particles.RemoveAll(services.textures);
    m_emitters.clear();
    if (m_hum.Id() != 0)
        services.sounds.StopSound(m_hum.Id());
    m_hum.Release(services);
    // Runs after the particle list is emptied, so a hazard must not rely on its particle systems
    // here.
    ReleaseHazard(services);
}

void HoverPad::AfterHeroLookup(const EngineServices&)
{
    if (m_pad.damageWatchAtStart)
        m_damageWatch.Start();
}

void HoverPad::Hum(SoundManager& sounds) const
{
    if (m_hum.Id() == 0)
        return;
    const float heroHeight = m_hero.y + m_pad.humHeroRaise;
    if (!(heroHeight > m_position.y + m_pad.humBelow && heroHeight < m_position.y + m_pad.humAbove))
        return;
    // Both points share one height, so the distance is horizontal only.
    const float d = Vector3(m_position.x, heroHeight, m_position.z).DistanceTo(Vector3(m_hero.x, heroHeight, m_hero.z));
    if (!(d < kHumRange))
        return;
    if (!sounds.IsSoundPlaying(m_hum.Id()))
        sounds.PlaySound(m_hum.Id());
    // Linear fall-off: 25 at the pad, 15 at distance 10, nearing 0 at the edge of the range.
    sounds.SetSoundVolume(m_hum.Id(), (kHumRange - d) * 0.04f * kHumVolume);
}

void HoverPad::UpdatePiece(const EngineServices& services)
{
    // The hazard works with the position before this frame's step; the emitters are placed last so
    // that they follow the moved pad.
    UpdateHazard(services);
    StepMove(services);
    PlaceEmitters();
}

void HoverPad::RenderPlain(const EngineServices& services)
{
    const Colour& colour = GetColour();
    // The lift shifts only the drawing, and the hazard is drawn under the same placement as the
    // pad.
    const ScopedPlacement placed(Vector3(m_position.x, m_position.y + m_pad.lift, m_position.z), m_heading);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    m_padModel.Draw(services);
    DrawHazard(services);
}

void HoverPad::RenderBlended(const EngineServices& services)
{
    DrawHazardBlended(services);
    glPushMatrix();
    // Particles advance here rather than in UpdatePiece, so a paused pad still draws them, frozen.
    if (!m_paused)
        m_particles.UpdateAll(services.frameRate.GetFPS());
    m_particles.RenderAll();
    glPopMatrix();
}
