#include "Glowmarsh/objects/paths/OapEdging.h"

#include <cmath>

#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

constexpr TileModelFile kBase[] = {{"OAP_EdgingBase", "OAP_Edging_Base"}};
constexpr TileModelFile kDecorations[] = {
    {"OAP_Edging", "OAP_Edging_01"}, {"OAP_Edging", "OAP_Edging_02"},
    {"OAP_Edging", "OAP_Edging_03"}, {"OAP_Edging", "OAP_Edging_04"},
};
constexpr OutlineSegment kOutline[] = {PieceLine(-6.25f, -6.25f, -6.25f, 6.25f)};

OapTraits EdgingTraits()
{
    OapTraits traits;
    traits.piece = {LevelTypeIds::kOapEdging, OapEdging::kOnState, PieceLayout::A, 12.5f, 2.5f};
    traits.visibilityRadius = 10.0f;
    traits.base = {kBase};
    traits.decoration = {kDecorations, VariantModels::Pick::Run, 2, 5};
    traits.hasShadow = false;
    traits.variantZeroIsOne = false;
    traits.outline = kOutline;
    return traits;
}

}  // namespace

OapEdging::OapEdging() : OapPiece(EdgingTraits()) {}

OapPiece::Hold OapEdging::HoldHero(Vector3& hero)
{
    if (HeroJumping() && Variant() == 1)
        return Hold::Free;
    const std::optional<GridFrame> frame = FrameOf(m_heading);
    if (!frame || hero.y < m_position.y + TileBox::kBelow || hero.y > m_position.y + TileBox::kAbove)
        return Hold::Free;
    const float dx = hero.x - m_position.x, dz = hero.z - m_position.z;
    const float across = frame->LocalX(dx, dz), along = frame->LocalZ(dx, dz);
    // Into the wall, up to the piece's edge: back to the wall line.
    if (std::fabs(along) <= kHalf && -across > kWallLine && -across <= kHalf) {
        frame->SetAcross(hero, m_position, -kWallLine);
    }
    return Hold::Free;
}
