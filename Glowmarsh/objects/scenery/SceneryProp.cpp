/*
 * Loads a prop's single model, derives a collision zone from the mesh and pushes the hero out of a
 * sphere about the prop's position. The zone is a cheap first test in Collide; the row's radius
 * then decides whether a push happens. Load has to find a mesh before the zone has any size, and
 * Render draws nothing until there is a model id.
 */
#include "Glowmarsh/objects/scenery/SceneryProp.h"

#include <cmath>
#include <string>

#include "Glowmarsh/objects/piece/ScopedPlacement.h"

namespace {

// A move-to moves a prop only when it names it letter for letter, as it does a rock.
PieceTraits PropTraits(const SceneryContent::Prop& row)
{
    return PieceTraits{.typeId = row.typeId,
                       .onState = SceneryProp::kOnState,
                       .horizontalStep = row.horizontalStep,
                       .verticalStep = row.verticalStep,
                       .startState = row.startState,
                       .moveToName = NameMatch::Exact};
}

}  // namespace

// The row is kept by reference, so it must outlive the prop.
SceneryProp::SceneryProp(const SceneryContent::Prop& row) : LevelPiece(PropTraits(row)), m_row(row)
{
    SetVisibilityRadius(kVisibilityRadius);
}

void SceneryProp::Load(const EngineServices& services)
{
    m_model.Load(services, "data\\Models\\Cavern\\" + std::string(m_row.file) + ".c3d", m_row.name);
    Vector3 low, high;
    // Without a mesh the zone stays at zero size, so only a hero exactly at the position passes
    // InZone, and Collide leaves him there because his distance is 0.
    if (!m_model.Extents(low, high))
        return;
    m_zoneMin = Vector3(low.x - kZoneMargin, low.y, low.z - kZoneMargin);
    m_zoneMax = Vector3(high.x + kZoneMargin, kZoneTop, high.z + kZoneMargin);
}

void SceneryProp::ReleaseResources(const EngineServices& services)
{
    m_model.Release(services);
}

bool SceneryProp::InZone(const Vector3& hero) const
{
    const Vector3& p = m_position;
    return p.x + m_zoneMin.x <= hero.x && hero.x <= p.x + m_zoneMax.x && p.y + m_zoneMin.y <= hero.y &&
           hero.y <= p.y + m_zoneMax.y && p.z + m_zoneMin.z <= hero.z && hero.z <= p.z + m_zoneMax.z;
}

bool SceneryProp::Collide(Vector3& hero, SoundManager&)
{
    if (!InZone(hero))
        return false;
    const double dx = double(hero.x) - m_position.x, dy = double(hero.y) - m_position.y,
                 dz = double(hero.z) - m_position.z;
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double r = m_row.pushRadius;
    // A hero on the prop's very centre has no way out and stays.
    if (d >= r || d == 0.0)
        return false;
    // The offset is scaled to length r in three dimensions. With r 2 and an offset of (0.6, 0.8,
    // 0), d is 1 and x ends 1.2 from the centre, not 2; y ends at 1.6 only if the row lets the
    // push move the height.
    hero.x = static_cast<float>(m_position.x + dx / d * r);
    hero.z = static_cast<float>(m_position.z + dz / d * r);
    if (m_row.pushMovesHeight)
        hero.y = static_cast<float>(m_position.y + dy / d * r);
    return false;
}

void SceneryProp::UpdatePiece(const EngineServices& services)
{
    StepMove(services);
}

void SceneryProp::Render(const EngineServices& services, const Frustum& frustum)
{
    // Never loaded: nothing to draw, and the parity stays, so Update runs on both passes.
    if (!IsLoaded())
        return;
    LevelPiece::Render(services, frustum);
}

void SceneryProp::RenderPlain(const EngineServices& services)
{
    if (!m_model.IsLoaded())
        return;
    const Colour& own = GetColour();
    ScopedPlacement::DrawModel(services, m_model, {m_position, m_heading, own});
}
