/*
 * Sets up the outside corner, where rock fills the middle of the arc and the floor lies beyond it.
 * The traits feed the shared piece class, and HoldHero pushes the hero outward from the corner
 * before deciding whether to lift him. Both steps use the distance measured before the push.
 */
#include "Glowmarsh/objects/paths/OapWiden.h"

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/paths/OapCorner.h"

namespace {

// The rock's edge about the corner (6.25, 6.25).
constexpr float kWidenArc[][2] = {{-6.25f, 6.25f}, {-5.92f, 3.018f}, {-4.575f, 0.0f}, {-2.588f, -2.588f},
                                  {0.0f, -4.575f}, {3.018f, -5.92f}, {6.25f, -6.25f}};
// Seven points make six lines, doubled to map units: the first runs from (-12.5, 12.5) to (-11.84,
// 6.036).
constexpr auto kWidenOutline = PieceStrip(kWidenArc);

OapTraits WidenTraits()
{
    OapTraits traits;
    traits.piece = {.typeId = LevelTypeIds::kOapWiden,
                    .onState = OapWiden::kOnState,
                    .layout = PieceLayout::A,
                    .horizontalStep = 12.5f,
                    .verticalStep = 2.5f};
    traits.visibilityRadius = 12.5f;
    traits.base = {PathContent::kOapWidenBases, VariantModels::Pick::Group, 1, 20, 5};
    traits.decoration = {PathContent::kOapWidenDecorations, VariantModels::Pick::Cycle, 1, 20, 5};
    // A missing base still lets the decoration draw, though the box stays empty and holds nobody.
    traits.drawsWithoutBase = true;
    traits.boxGrow = OapWiden::kBoxGrow;
    traits.remembersAfterFloor = false;
    traits.outline = kWidenOutline;
    return traits;
}

}  // namespace

OapWiden::OapWiden() : OapPiece(WidenTraits()) {}

OapPiece::Hold OapWiden::HoldHero(Vector3& hero)
{
    if (!Box().Holds(m_position, hero))
        return Hold::Free;
    // Tested before the push, so a jumping hero crosses a plain corner without being moved.
    if (HeroJumping() && IsPlainCorner())
        return Hold::JumpedOver;
    const std::optional<OapCorner> corner = OapCorner::At(m_heading, m_position, kHalf, kHalf);
    // At any other heading the hero is neither pushed nor lifted.
    if (!corner)
        return Hold::Free;
    const float w = corner->DistanceTo(hero);
    if (w > kRockFrom && w < kPushedTo)
        corner->MoveTo(hero, kPushedTo);
    // A hero in the air over the floor stays in the air, as over the inside corner.
    if (w < kFloorFrom || hero.y > m_position.y)
        return Hold::Free;
    hero.y = m_position.y;
    return Hold::Lifted;
}
