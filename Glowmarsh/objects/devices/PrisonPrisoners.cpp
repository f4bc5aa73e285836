/*
 * Runs the creatures held in a cage: places them from the kind's row, lets them notice the hero
 * while they wait, and plays the timed walk-out once they are freed. Load comes first, since it
 * sets the row and the held count that bound the other loops. StartWalkOut only arms the script;
 * repeated RunWalkOut calls carry it out, turning cage-frame targets into world positions through
 * CageToWorld. While the script runs, prisoner 1 no longer turns to face the hero.
 */
#include "Glowmarsh/objects/devices/PrisonPrisoners.h"

#include <algorithm>
#include <cmath>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/objects/piece/Angles.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "torvStatic/EngineServices.h"

namespace {

// Some scripts order a walk sooner than this after a turn, as for the crusher cage's prisoner 2 at
// 3500 and 3750 ms.
constexpr float kTurnMs = 500.0f;
// The zone is the same for each kind; it does not grow with the row's halfSize.
constexpr float kFrontDepth = 12.5f;
constexpr float kFrontHalfWidth = 6.25f;

}  // namespace

// Only the four exact quarter headings are handled; at others it returns false and leaves world
// untouched. With the cage at x 100, z 50 and heading 90, the place (2, 1.5) becomes x 101.5, z
// 48. The height is the cage's.
bool PrisonPrisoners::CageToWorld(const Vector3& position, float heading, float a, float b, Vector3& world)
{
    const float x = position.x, z = position.z;
    if (heading == 0.0f)
        world = Vector3(x + a, position.y, z + b);
    else if (heading == 90.0f)
        world = Vector3(x + b, position.y, z - a);
    else if (heading == 180.0f)
        world = Vector3(x - a, position.y, z - b);
    else if (heading == 270.0f)
        world = Vector3(x - b, position.y, z + a);
    else
        return false;
    return true;
}

PrisonPrisoners::PrisonPrisoners()
{
    // The kind is not known yet, so each slot gets a creature; later loops stop at m_held and
    // leave the spare ones alone.
    for (std::unique_ptr<CagedCreature>& creature : m_creatures)
        creature = MakeCagedCreature();
}

void PrisonPrisoners::Load(const EngineServices& services, const PrisonKind& kind, const Vector3& position,
                           float heading)
{
    // The row is kept by address for the walk-out, so it must outlive this object, as the rows of
    // PrisonKinds do.
    m_kind = &kind;
    m_held = static_cast<size_t>(kind.prisoners);
    for (size_t i = 0; i < m_held; ++i) {
        CagedCreature& creature = *m_creatures[i];
        GameObject& body = creature.Body();
        const PrisonerPlace& place = kind.places[i];
        body.Load(services);
        Vector3 world;
        // A one-prisoner cage keeps its prisoner at its own position at any heading.
        if (kind.prisoners == 1)
            body.SetPosition(position);
        else if (CageToWorld(position, heading, place.a, place.b, world))
            body.SetPosition(world);
        // The heading is set even when CageToWorld refused the cage's heading and the position was
        // left as it was.
        body.SetHeading(heading + place.heading);
        if (place.shadowLift > 0.0f)
            creature.SetShadowLift(place.shadowLift);
    }
}

void PrisonPrisoners::Update(const EngineServices& services)
{
    for (size_t i = 0; i < m_held; ++i)
        m_creatures[i]->Body().Update(services);
}

void PrisonPrisoners::Render(const EngineServices& services, const Frustum& frustum)
{
    // Going backwards draws the lowest shadow first in the cages that set shadow heights: in the
    // main cage from 0.01 for prisoner 5 up to 0.03 for prisoner 1.
    for (size_t i = m_held; i > 0; --i)
        m_creatures[i - 1]->Body().Render(services, frustum);
}

void PrisonPrisoners::Collide(Vector3& heroPosition, SoundManager& sounds)
{
    for (size_t i = 0; i < m_held; ++i)
        m_creatures[i]->Body().Collide(heroPosition, sounds);
}

void PrisonPrisoners::Unload(const EngineServices& services)
{
    for (size_t i = 0; i < m_held; ++i)
        m_creatures[i]->Body().Unload(services);
}

void PrisonPrisoners::PlayDeathSounds(SoundManager& sounds) const
{
    for (size_t i = 0; i < m_held; ++i)
        m_creatures[i]->PlaySound(sounds);
}

void PrisonPrisoners::ReactToHero(const Vector3& hero, const Vector3& position, float heading, bool trapRunning)
{
    // Both helpers use the first creature without checking the count.
    if (m_held == 0)
        return;
    if (!trapRunning)
        FrontZone(hero, position, heading);
    // During the walk-out, prisoner 1's heading belongs to the script's turns, which this would
    // overwrite.
    if (!m_walkOut)
        FaceHero(hero, heading);
}

// The front is the cage's +b side, so the depth axis follows the heading. For a cage at x 100, z
// 50 and heading 90, a hero at x 110, z 54 is 10 deep and 4 across, hence inside. At headings off
// the quarters no mode changes.
void PrisonPrisoners::FrontZone(const Vector3& hero, const Vector3& position, float heading)
{
    const float dx = hero.x - position.x, dz = hero.z - position.z;
    bool across = false, inDepth = false;
    if (heading == 0.0f) {
        inDepth = dz > 0.0f && dz < kFrontDepth;
        across = std::fabs(dx) <= kFrontHalfWidth;
    } else if (heading == 90.0f) {
        inDepth = dx > 0.0f && dx < kFrontDepth;
        across = std::fabs(dz) <= kFrontHalfWidth;
    } else if (heading == 180.0f) {
        inDepth = dz < 0.0f && dz > -kFrontDepth;
        across = std::fabs(dx) <= kFrontHalfWidth;
    } else if (heading == 270.0f) {
        inDepth = dx < 0.0f && dx > -kFrontDepth;
        across = std::fabs(dz) <= kFrontHalfWidth;
    } else {
        return;
    }
    const bool inHeight = hero.y >= position.y - 3.0f && hero.y <= position.y + 7.5f;
    if (inDepth && across && inHeight) {
        // Only prisoner 1 comes to attention, and the mode is set just on a change, not again at
        // each call.
        if (m_creatures[0]->GetMode() != CagedCreature::kAttentionMode)
            m_creatures[0]->SetMode(CagedCreature::kAttentionMode);
        return;
    }
    // Prisoner 3 is never sent back to its idle loop.
    for (size_t number : {1u, 2u, 4u, 5u}) {
        if (number > m_held)
            continue;
        CagedCreature& creature = *m_creatures[number - 1];
        if (creature.GetMode() != CagedCreature::kIdleMode)
            creature.SetMode(CagedCreature::kIdleMode);
    }
}

void PrisonPrisoners::FaceHero(const Vector3& hero, float heading)
{
    CagedCreature& first = *m_creatures[0];
    const Vector3 p = first.GetPosition();
    const float dx = hero.x - p.x, dy = hero.y - p.y, dz = hero.z - p.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Straight on top of the prisoner there is no direction to face.
    if (length == 0.0f)
        return;
    // The clamp keeps a rounding error from taking the ratio outside the range of acos, which
    // would give NaN.
    const float angle = std::acos(std::clamp(dz / length, -1.0f, 1.0f)) * Angles::kDegreesPerRadian;
    if (m_held == 1) {
        // The angle is measured from +z and has no sign, so dx picks the side: a hero due +x gives
        // 90 and heading 270, one due -x gives heading 90.
        first.Body().SetHeading(dx > 0.0f ? 180.0f + angle : 180.0f - angle);
        return;
    }
    // 540 - angle is the same direction as 180 - angle, one full turn higher. At 90 and 270 the
    // side comes from the cage's heading, not from dx, as its front faces +x or -x.
    if (heading == 0.0f || heading == 180.0f)
        first.Body().SetHeading(dx >= 0.0f ? 180.0f + angle : 540.0f - angle);
    else if (heading == 90.0f)
        first.Body().SetHeading(180.0f + angle);
    else if (heading == 270.0f)
        first.Body().SetHeading(540.0f - angle);
}

void PrisonPrisoners::StartWalkOut()
{
    m_walkOut = true;
    m_step = 0;
    m_walkOutClock.Start();
}

// One call runs each step that has come due, so a slow frame catches up in order: at 1800 ms the
// one-prisoner script does both its turn (1250) and its walk (1750), then stops at 5500. An empty
// script ends at once.
void PrisonPrisoners::RunWalkOut(const Vector3& position, float heading)
{
    if (!m_walkOut || !m_kind)
        return;
    const auto& steps = m_kind->walkOut;
    bool restart = false;
    while (m_walkOut && m_step < steps.size()) {
        const WalkOutStep& step = steps[m_step];
        // The steps at time 0 act at the first walk-out Update, then the clock starts over.
        if (step.afterMs == 0.0f)
            restart = true;
        else if (!(m_walkOutClock.ElapsedMs() > step.afterMs))
            break;
        Act(step, position, heading);
        ++m_step;
    }
    // Later times therefore count from the call that ran the opening steps, not from StartWalkOut.
    if (restart)
        m_walkOutClock.Restart();
    if (m_step >= steps.size())
        m_walkOut = false;
}

void PrisonPrisoners::Act(const WalkOutStep& step, const Vector3& position, float heading)
{
    if (step.prisoner < 1 || static_cast<size_t>(step.prisoner) > m_held)
        return;
    CagedCreature& creature = *m_creatures[static_cast<size_t>(step.prisoner - 1)];
    // Turns need a grid heading and walks one that CageToWorld accepts; the other acts work at any
    // heading. A skipped step still counts as done.
    const bool quarter = PathClamp::IsGridHeading(heading);
    Vector3 world;
    switch (step.act) {
    case WalkOutStep::Act::Attention: creature.SetMode(CagedCreature::kAttentionMode); break;
    case WalkOutStep::Act::Idle: creature.SetMode(CagedCreature::kIdleMode); break;
    case WalkOutStep::Act::Wave: creature.PlayGestureWithPhn(25); break;
    case WalkOutStep::Act::Turn:
    case WalkOutStep::Act::TurnAbsoluteAt270:
        if (!quarter)
            break;
        // At heading 270 the sum for the main cage's 225 would come to 135, so 315 is given
        // outright. Other sums wrap: 270 + 231 becomes 141.
        if (step.act == WalkOutStep::Act::TurnAbsoluteAt270 && heading == 270.0f)
            creature.TurnTo(315.0f, kTurnMs);
        else
            creature.TurnTo(std::fmod(heading + step.angle, 360.0f), kTurnMs);
        break;
    case WalkOutStep::Act::Walk:
    case WalkOutStep::Act::WalkFlipAt0: {
        const float b = step.act == WalkOutStep::Act::WalkFlipAt0 && heading == 0.0f ? -step.b : step.b;
        if (CageToWorld(position, heading, step.angle, b, world))
            creature.WalkTo(world.x, world.y, world.z, m_kind->walkMs);
        break;
    }
    case WalkOutStep::Act::None: break;
    }
}
