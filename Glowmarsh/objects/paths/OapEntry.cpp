/*
 * Builds the funnel and keeps the hero between its slanting sides. HoldHero turns the hero's
 * offset into the piece's axes, limits the sideways part by the width at that depth, then lifts
 * him if he is below the floor.
 */
#include "Glowmarsh/objects/paths/OapEntry.h"

#include <algorithm>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

// Its two sides.
constexpr OutlineSegment kEntryOutline[] = {PieceLine(-6.25f, -6.25f, -6.25f, 6.25f),
                                            PieceLine(6.25f, -6.25f, 6.25f, 6.25f)};

OapTraits EntryTraits()
{
    OapTraits traits;
    traits.piece = {.typeId = LevelTypeIds::kOapEntry,
                    .onState = OapEntry::kOnState,
                    .layout = PieceLayout::A,
                    .horizontalStep = 12.5f,
                    .verticalStep = 2.5f};
    traits.visibilityRadius = 10.0f;
    traits.base = {PathContent::kOapEntryBase};
    traits.decoration = {PathContent::kOapEntryDecorations, VariantModels::Pick::Run, 1, 6};
    traits.outline = kEntryOutline;
    return traits;
}

}  // namespace

OapEntry::OapEntry() : OapPiece(EntryTraits()) {}

// At the wide end, 12.5 behind, this gives 3.8 + 2.13975 = 5.93975, or 5.8 at heading 90.
float OapEntry::HalfWidth(float heading, float behind)
{
    return kNarrowHalfWidth + (heading == 90.0f ? kSpreadAt90 : kSpread) * behind;
}

OapPiece::Hold OapEntry::HoldHero(Vector3& hero)
{
    if (!Box().Holds(m_position, hero))
        return Hold::Free;
    if (const std::optional<GridFrame> frame = FrameOf(m_heading)) {
        const float dx = hero.x - m_position.x, dz = hero.z - m_position.z;
        const float across = frame->LocalX(dx, dz), along = frame->LocalZ(dx, dz);
        // The hero's radius comes off the width: at the narrow end 3.8 - 1.28925 leaves 2.51075
        // either way. The floor of 0 keeps the clamp's lower bound from passing its upper one.
        const float room = std::max(0.0f, HalfWidth(m_heading, kHalf - along) - kHeroRadius);
        const float held = std::clamp(across, -room, room);
        if (held != across)
            frame->SetAcross(hero, m_position, held);
    }
    return LiftOnto(hero);
}
