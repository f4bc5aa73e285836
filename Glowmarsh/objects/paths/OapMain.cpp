/*
 * Sets up the plain floor, whose whole shape is its box: inside it a hero below floor height is
 * lifted, and nothing pushes him sideways.
 */
#include "Glowmarsh/objects/paths/OapMain.h"

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"

namespace {


OapTraits MainTraits()
{
    OapTraits traits;
    traits.piece = {.typeId = LevelTypeIds::kOapMain,
                    .onState = OapMain::kOnState,
                    .layout = PieceLayout::A,
                    .horizontalStep = 12.5f,
                    .verticalStep = 2.5f};
    traits.visibilityRadius = 12.5f;
    // Variant 12 loads entry 11; 13 loads no base, so the box stays empty.
    traits.base = {PathContent::kOapMainFloors, VariantModels::Pick::Run, 1, 12};
    return traits;
}

}  // namespace

OapMain::OapMain() : OapPiece(MainTraits()) {}

OapPiece::Hold OapMain::HoldHero(Vector3& hero)
{
    return Box().Holds(m_position, hero) ? LiftOnto(hero) : Hold::Free;
}
