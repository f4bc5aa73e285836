/*
 * Builds the edge wall, which pushes the hero sideways and never lifts. HoldHero does not use the
 * piece's box: it tests a height band and the piece's own axes directly, so the wall works even if
 * the base model is missing.
 */
#include "Glowmarsh/objects/paths/OapEdging.h"

#include <cmath>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

constexpr OutlineSegment kEdgingOutline[] = {PieceLine(-6.25f, -6.25f, -6.25f, 6.25f)};

OapTraits EdgingTraits()
{
    OapTraits traits;
    traits.piece = {.typeId = LevelTypeIds::kOapEdging,
                    .onState = OapEdging::kOnState,
                    .layout = PieceLayout::A,
                    .horizontalStep = 12.5f,
                    .verticalStep = 2.5f};
    traits.visibilityRadius = 10.0f;
    traits.base = {PathContent::kOapEdgingBase};
    traits.decoration = {PathContent::kOapEdgingDecorations, VariantModels::Pick::Run, 2, 5};
    traits.hasShadow = false;
    // A record's 0 stays 0: it gets no decoration, and a jump does not pass over it as it does for
    // variant 1.
    traits.variantZeroIsOne = false;
    traits.outline = kEdgingOutline;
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
        // At across -5 the hero returns to -4.6; at -6.5 he is past the edge and left alone. At
        // heading 90 the wall lies on the +z side, so z becomes the piece's z + 4.6.
        frame->SetAcross(hero, m_position, -kWallLine);
    }
    return Hold::Free;
}
