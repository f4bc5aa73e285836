/*
 * Describes the rock cap purely as traits, one model and no blob shadow, and leaves loading and
 * drawing to the shared piece class.
 */
#include "Glowmarsh/objects/paths/OapCap.h"

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

OapTraits CapTraits()
{
    OapTraits traits;
    traits.piece = {.typeId = LevelTypeIds::kOapCap,
                    .onState = OapCap::kOnState,
                    .layout = PieceLayout::A,
                    .horizontalStep = 12.5f,
                    .verticalStep = 2.5f};
    traits.visibilityRadius = 10.0f;
    traits.base = {PathContent::kOapCap};
    traits.hasShadow = false;
    // The variant then stays at 1, and the default pick loads the first entry.
    traits.hasVariant = false;
    return traits;
}

}  // namespace

OapCap::OapCap() : OapPiece(CapTraits()) {}
