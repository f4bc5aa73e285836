#include "Glowmarsh/objects/paths/OapCurve.h"

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/paths/OapCorner.h"

namespace {

// Four bases of five variants each; in each five the first is plain.
constexpr TileModelFile kBases[] = {
    {"OAP_CurveBase", "OAP_Curve_Base_01"}, {"OAP_CurveBase", "OAP_Curve_Base_02"},
    {"OAP_CurveBase", "OAP_Curve_Base_03"}, {"OAP_CurveBase", "OAP_Curve_Base_04"},
};
constexpr TileModelFile kDecorations[] = {
    {}, {"OAP_Curve", "OAP_Curve_01"}, {"OAP_Curve", "OAP_Curve_02"}, {"OAP_Curve", "OAP_Curve_02"},
    {"OAP_Curve", "OAP_Curve_03"},
};
// The floor's outer edge about the corner (-6.25, 6.25).
constexpr float kArc[][2] = {{-6.25f, -6.25f}, {-3.018f, -5.92f}, {0.0f, -4.575f}, {2.588f, -2.588f},
                             {4.575f, 0.0f},   {5.92f, 3.018f},   {6.25f, 6.25f}};
constexpr auto kOutline = PieceStrip(kArc);

OapTraits CurveTraits()
{
    OapTraits traits;
    traits.piece = {LevelTypeIds::kOapCurve, OapCurve::kOnState, PieceLayout::A, 12.5f, 2.5f};
    traits.piece.startState = OapCurve::kStartState;
    traits.visibilityRadius = 12.5f;
    traits.base = {kBases, VariantModels::Pick::Group, 1, 20, 5};
    traits.decoration = {kDecorations, VariantModels::Pick::Cycle, 1, 20, 5};
    traits.boxTop = OapCurve::kBoxTop;
    traits.remembersAfterFloor = false;
    traits.outline = kOutline;
    return traits;
}

}  // namespace

OapCurve::OapCurve() : OapPiece(CurveTraits()) {}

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
        if (w >= kFloorEnd)
            return Hold::Free;
        if (w > kRim)
            corner->MoveTo(hero, kRim);
    }
    hero.y = m_position.y;
    return Hold::Lifted;
}
