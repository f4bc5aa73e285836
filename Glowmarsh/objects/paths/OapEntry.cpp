#include "Glowmarsh/objects/paths/OapEntry.h"

#include <algorithm>

#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

constexpr TileModelFile kBase[] = {{"CavPathEntry", "OAP_Entry_Base"}};
constexpr TileModelFile kDecorations[] = {
    {"OAP_Entry", "OAP_Entry_01"}, {"OAP_Entry", "OAP_Entry_02"}, {"OAP_Entry", "OAP_Entry_03"},
    {"OAP_Entry", "OAP_Entry_04"}, {"OAP_Entry", "OAP_Entry_05"}, {"OAP_Entry", "OAP_Entry_06"},
};
// Its two sides.
constexpr OutlineSegment kOutline[] = {PieceLine(-6.25f, -6.25f, -6.25f, 6.25f), PieceLine(6.25f, -6.25f, 6.25f, 6.25f)};

OapTraits EntryTraits()
{
    OapTraits traits;
    traits.piece = {LevelTypeIds::kOapEntry, OapEntry::kOnState, PieceLayout::A, 12.5f, 2.5f};
    traits.visibilityRadius = 10.0f;
    traits.base = {kBase};
    traits.decoration = {kDecorations, VariantModels::Pick::Run, 1, 6};
    traits.outline = kOutline;
    return traits;
}

}  // namespace

OapEntry::OapEntry() : OapPiece(EntryTraits()) {}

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
        const float room = std::max(0.0f, HalfWidth(m_heading, kHalf - along) - kHeroRadius);
        const float held = std::clamp(across, -room, room);
        if (held != across)
            frame->SetAcross(hero, m_position, held);
    }
    return LiftOnto(hero);
}
