/*
 * Pushes a hero at the bench's base height out of its footprint and catches one who drops onto its
 * seat. Collide turns world positions into along and across axes by the heading, so one set of
 * tests serves both orientations, then pushes, seats or just records the hero's height. That
 * record is shared state: what one call leaves in it decides whether a later call may seat him.
 */
#include "Glowmarsh/objects/scenery/SceneryBench.h"

#include <cmath>

namespace {

// A point in the bench's own axes: along its length and across it.
struct Axes {
    float along = 0.0f, across = 0.0f;
};

Axes AxesOf(const Vector3& p, bool lengthAlongZ)
{
    return lengthAlongZ ? Axes{p.z, p.x} : Axes{p.x, p.z};
}

void SetAxes(Vector3& p, const Axes& axes, bool lengthAlongZ)
{
    if (lengthAlongZ) {
        p.z = axes.along;
        p.x = axes.across;
    } else {
        p.x = axes.along;
        p.z = axes.across;
    }
}

}  // namespace

void SceneryBench::TurnBackward()
{
    m_heading -= kTurnStep;
    // 11.25 is exact in binary, so eight steps from 0 give exactly 90. The wrap here and the
    // heading tests in Collide rely on such exact equality.
    if (m_heading == -kTurnStep)
        m_heading = 360.0f - kTurnStep;
}

void SceneryBench::TurnForward()
{
    m_heading += kTurnStep;
    if (m_heading == 360.0f)
        m_heading = 0.0f;
}

// The two rounded ends, then the straight sides; the hero is at the bench's own
// height, so the ends' distances are flat ones.
void SceneryBench::PushOutOfFootprint(Vector3& hero, bool lengthAlongZ) const
{
    const Axes p = AxesOf(m_position, lengthAlongZ);
    const float radius = Row().pushRadius;
    Axes h = AxesOf(hero, lengthAlongZ);
    for (const float side : {1.0f, -1.0f}) {
        const float centre = p.along + side * kEndOffset;
        const float da = h.along - centre, dc = h.across - p.across;
        const float d = std::sqrt(da * da + dc * dc);
        const bool beyond = side > 0 ? h.along >= centre : h.along <= centre;
        if (!beyond || d >= radius)
            continue;
        if (d == 0.0f) {
            // On the end's centre: out along the length, away from the bench.
            h.along = centre + side * radius;
            continue;
        }
        h.along = centre + da / d * radius;
        h.across = p.across + dc / d * radius;
    }
    // The bounds are strict, so a hero an end has put at or beyond its centre is not moved again
    // here. With the bench at across 0, a hero at 0.3 goes to 1.25, and one at 0 or -0.3 goes to
    // -1.25.
    if (p.along - kEndOffset < h.along && h.along < p.along + kEndOffset) {
        if (p.across - kHalfWidth <= h.across && h.across <= p.across)
            h.across = p.across - kHalfWidth;
        else if (p.across < h.across && h.across <= p.across + kHalfWidth)
            h.across = p.across + kHalfWidth;
    }
    SetAxes(hero, h, lengthAlongZ);
}

bool SceneryBench::Collide(Vector3& hero, SoundManager&)
{
    const bool alongZ = m_heading == 0.0f || m_heading == 180.0f;
    if (!alongZ && m_heading != 90.0f && m_heading != 270.0f)
        return false;
    const Axes p = AxesOf(m_position, alongZ), h = AxesOf(hero, alongZ);
    const bool inZone = p.across - kHalfWidth <= h.across && h.across <= p.across + kHalfWidth &&
                        p.along - kHalfLength <= h.along && h.along <= p.along + kHalfLength &&
                        m_position.y + ZoneMin().y <= hero.y && hero.y <= m_position.y + ZoneMax().y;
    if (!inZone)
        return false;
    if (hero.y == m_position.y) {
        PushOutOfFootprint(hero, alongZ);
        s_lastHeroHeight = hero.y;
        return false;
    }
    const float seat = m_position.y + kSeatHeight;
    // With the base at 0, a hero recorded at 0.8 and now at 0.5 is set to 0.6. This path leaves
    // the record at 0.8, so the next call can seat him again.
    if (hero.y < m_position.y + kZoneTop && s_lastHeroHeight > seat && hero.y <= seat) {
        hero.y = seat;
        return true;
    }
    s_lastHeroHeight = hero.y;
    return false;
}
