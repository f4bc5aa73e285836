/*
 * Carries the hero and his shadow over a floor that rises along one axis, taking its shape from
 * the row in m_slope. Collide remembers the hero, clamps him to the walkway, samples the profile,
 * then sets height, lean, gems and shadow in that order. The tilt it leaves in m_shadowTilt is
 * what ShadowTilt reads later. Off the four headings there is no fall line, so the methods fall
 * back to the rest offset or to no lean.
 */
#include "Glowmarsh/objects/paths/SlopeTile.h"

#include <GL/gl.h>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"

namespace {

// Compares exactly, so a heading of 360 would not count as 0 here.
bool SlopeAlongZ(float heading)
{
    return heading == 0.0f || heading == 180.0f;
}

}  // namespace

SlopeTile::SlopeTile(const SlopeTraits& traits) : PathTile(traits.tile), m_slope(traits) {}

void SlopeTile::LoadExtras(const EngineServices&)
{
    // The pattern is already chosen by this point; only the heights are changed, from flat to
    // sloping.
    LiftGems(Gems().Pattern());
}

void SlopeTile::LayOutGems(int pattern)
{
    Gems().LayOut(pattern);
    LiftGems(pattern);
}

void SlopeTile::LiftGems(int pattern)
{
    // A pattern outside 1 to 8 keeps the heights it was laid out with.
    if (pattern >= 1 && pattern <= 3)
        Gems().Lift(m_slope.threeGemLifts);
    else if (pattern >= 4 && pattern <= 8)
        Gems().Lift(m_slope.fiveGemLifts);
}

float SlopeTile::Along(const Vector3& hero) const
{
    if (SlopeAlongZ(m_heading))
        return hero.z - m_position.z;
    if (m_heading == 90.0f || m_heading == 270.0f)
        return hero.x - m_position.x;
    return 0.0f;
}

float SlopeTile::FallLength() const
{
    const TileBox& box = Box();
    return SlopeAlongZ(m_heading) ? box.maxZ - box.minZ : box.maxX - box.minX;
}

bool SlopeTile::HighAtPlusAlong() const
{
    const HeadingProfile* profile = m_slope.profile->At(m_heading);
    // With no profile for the heading this reads false, so callers that need a real direction
    // check for a grid heading first.
    return profile && profile->highAtPlusAlong;
}

std::optional<FloorSample> SlopeTile::SampleAt(const Vector3& hero) const
{
    return m_slope.profile->Sample(m_heading, Along(hero), FallLength());
}

float SlopeTile::FloorUnder(const Vector3& hero) const
{
    const std::optional<FloorSample> sample = SampleAt(hero);
    // Example: the decline's rest offset is -2.5, so at y 10 a hero without a sample gets a floor
    // of 7.5.
    return m_position.y + (sample ? sample->offset : m_slope.restOffset);
}

void SlopeTile::LeanHero(float tilt)
{
    // Stored before the hero is checked, so the shadow's tilt is kept even without one.
    m_shadowTilt = tilt;
    LevelHero* hero = GetHero();
    if (!hero)
        return;
    const bool pitch = SlopeAlongZ(m_heading);
    // Both angles are written each time, so a lean left by a tile on the other axis is cleared.
    hero->SetPitch(pitch ? tilt : 0.0f);
    hero->SetRoll(pitch ? 0.0f : tilt);
}

bool SlopeTile::Collide(Vector3& hero, SoundManager& sounds)
{
    RememberHero(hero);
    float floor = m_position.y + m_slope.restOffset;
    bool onFloor = false;
    if (Box().Holds(m_position, hero)) {
        // The clamp comes before the sample, so the floor is read where the walls leave the hero.
        PathClamp::Straight(m_heading, m_position, hero);
        if (const std::optional<FloorSample> sample = SampleAt(hero)) {
            floor = m_position.y + sample->offset;
            LeanHero(sample->tilt);
        }
        // With a floor of 1.25 and a snap of 0.05, a hero at 1.29 is drawn down to 1.25 and one at
        // 1.31 stays in the air; one below the floor is lifted however deep he is.
        if (floor + m_slope.snap > hero.y) {
            hero.y = floor;
            onFloor = true;
        }
        Gems().Collect(m_position, HeroCopy(), GetHero(), GemRewardAllowed(), m_difficulty, sounds);
    }
    // Runs outside the box too, because the shadow reaches past the tile's ends.
    PlaceShadow(hero, floor);
    return onFloor;
}

void SlopeTile::PlaceShadow(const Vector3& hero, float floor)
{
    const SlopeShadowReach& reach = m_slope.shadow;
    const TileBox& box = Box();
    const Vector3& at = m_position;
    const Vector3& copy = HeroCopy();
    HeroBlobShadow& shadow = MutableShadow();
    const bool inX = at.x + box.minX <= hero.x && hero.x <= at.x + box.maxX;
    const bool inZ = at.z + box.minZ <= hero.z && hero.z <= at.z + box.maxZ;
    const bool aboveLowest = at.y + reach.below <= hero.y;
    if (inX && inZ && aboveLowest && hero.y <= at.y + reach.overTileAbove) {
        // On a flat stretch the shadow lies just on the floor; on the slope a little
        // higher, so that the leaning quad stays above the floor's facets.
        const float offset = floor - at.y;
        const bool flat = offset == -2.5f || offset == 0.0f || floor == 0.0f;
        shadow.MoveTo(Vector3(copy.x, floor + (flat ? HeroBlobShadow::kLift : 0.125f), copy.z));
        if (reach.overTileSwitchesOn)
            shadow.Place(true, shadow.Position());
        return;
    }
    // Leaves the shadow as it was instead of clearing it, so a placement by another tile survives.
    if (!PathClamp::IsGridHeading(m_heading) || !aboveLowest || hero.y > at.y + reach.nearAbove)
        return;
    const bool acrossInBox = SlopeAlongZ(m_heading) ? inX : inZ;
    if (!acrossInBox)
        return;
    const float along = Along(hero);
    const float lowest = SlopeAlongZ(m_heading) ? box.minZ : box.minX;
    const float highest = SlopeAlongZ(m_heading) ? box.maxZ : box.maxX;
    // The strips exclude the box edges, which belong to the case above: with an upper edge at 6.25
    // the strip runs from just past it to 7.1.
    const bool beforeMinus = lowest - kLeadIn <= along && along < lowest;
    const bool beforePlus = highest < along && along <= highest + kLeadIn;
    if (!beforeMinus && !beforePlus) {
        shadow.Clear();
        return;
    }
    // Equal flags mean the high end: past the plus edge when that is high, or past the minus edge
    // when plus is low.
    const bool highEnd = beforePlus == HighAtPlusAlong();
    shadow.Place(true, Vector3(copy.x, at.y + (highEnd ? reach.highStrip : reach.lowStrip), copy.z));
}

FloorTilt SlopeTile::ShadowTilt() const
{
    return FloorTilt::Of(m_heading, m_shadowTilt, m_slope.shadow.offGridAboutZ);
}

FloorLean SlopeTile::GemLean() const
{
    if (!PathClamp::IsGridHeading(m_heading))
        return {m_heading, 0.0f};
    return {m_heading, HighAtPlusAlong() ? -1.0f : 1.0f};
}

float SlopeTile::FadeLevel() const
{
    if (!PathClamp::IsGridHeading(m_heading))
        return m_position.y + m_slope.restOffset;
    const float along = Along(HeroCopy());
    const bool lowHalf = HighAtPlusAlong() ? along <= 0.0f : along >= 0.0f;
    // The decline at y 10 gives 7.5 on its low half, centre included, and 10 on the other.
    return lowHalf ? m_position.y + m_slope.restOffset : m_position.y;
}

void SlopeTile::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    const LevelHero* hero = GetHero();
    if (!hero)
        return;
    MapOutline::Begin(*this, hero->GetPosition(), m_slope.mapFullReach);
    const float scale = MapScale();
    for (const float side : {-12.5f, 12.5f}) {
        // One strip per side, so that no line joins the two across the tile.
        glBegin(GL_LINE_STRIP);
        for (const SlopeSidePoint& point : m_slope.sides)
            MapOutline::RaisedVertex(side, point.height, point.z, scale);
        glEnd();
    }
    if (EndCaps())
        for (const SlopeCapMark& mark : m_slope.capMarks)
            PathEndCaps::DrawMapMark(mark.end, scale, mark.height);
    MapOutline::End();
}
