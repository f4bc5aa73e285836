#include "Glowmarsh/objects/paths/OapCap.h"

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

OapTraits CapTraits()
{
    OapTraits traits;
    traits.piece = {LevelTypeIds::kOapCap, OapCap::kOnState, PieceLayout::A, 12.5f, 2.5f};
    traits.visibilityRadius = 10.0f;
    traits.base = {PathContent::kOapCap};
    traits.hasShadow = false;
    traits.hasVariant = false;
    return traits;
}

}  // namespace

OapCap::OapCap() : OapPiece(CapTraits()) {}
