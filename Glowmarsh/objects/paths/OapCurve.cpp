/*
 * Sets up the inside corner and holds the hero on its round floor. The traits choose models, box
 * height and map outline for the shared piece class, whose collision pass calls HoldHero. There
 * the tests run from box to jump to height, and only then is the distance from the corner
 * measured.
 */
#include "Glowmarsh/objects/paths/OapCurve.h"

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/paths/OapCorner.h"

namespace {

// The floor's outer edge about the corner (-6.25, 6.25).
constexpr float kOapCurveArc[][2] = {{-6.25f, -6.25f}, {-3.018f, -5.92f}, {0.0f, -4.575f}, {2.588f, -2.588f},
                                     {4.575f, 0.0f},   {5.92f, 3.018f},   {6.25f, 6.25f}};
constexpr auto kOapCurveOutline = PieceStrip(kOapCurveArc);

OapTraits OapCurveTraits()
{
    OapTraits traits;
    traits.piece = {.typeId = LevelTypeIds::kOapCurve,
                    .onState = OapCurve::kOnState,
                    .layout = PieceLayout::A,
                    .horizontalStep = 12.5f,
                    .verticalStep = 2.5f};
    traits.piece.startState = OapCurve::kStartState;
    traits.visibilityRadius = 12.5f;
    // Variant 8 is 7 past the first: 7 / 5 gives base entry 1, and 7 % 5 gives decoration entry 2.
    traits.base = {PathContent::kOapCurveBases, VariantModels::Pick::Group, 1, 20, 5};
    traits.decoration = {PathContent::kOapCurveDecorations, VariantModels::Pick::Cycle, 1, 20, 5};
    traits.boxTop = OapCurve::kBoxTop;
    traits.remembersAfterFloor = false;
    traits.outline = kOapCurveOutline;
    return traits;
}

}  // namespace

OapCurve::OapCurve() : OapPiece(OapCurveTraits()) {}

OapPiece::Hold OapCurve::HoldHero(Vector3& hero)
{
    if (!Box().Holds(m_position, hero))
        return Hold::Free;
    if (HeroJumping() && IsPlainCorner())
        return Hold::JumpedOver;
    if (hero.y > m_position.y)
        return Hold::Free;
    if (const std::optional<OapCorner> corner = OapCorner::At(m_heading, m_position, -kHalf, kHalf)) {
        const float w = corner->DistanceTo(hero);
        // The far limit is tested before the pull: a hero at 12 goes back to 10.83575, one at 13.5
        // is left alone with no floor.
        if (w >= kFloorEnd)
            return Hold::Free;
        if (w > kRim)
            corner->MoveTo(hero, kRim);
    }
    hero.y = m_position.y;
    return Hold::Lifted;
}
