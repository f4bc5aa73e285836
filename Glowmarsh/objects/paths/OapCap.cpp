#include "Glowmarsh/objects/paths/OapCap.h"

#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

constexpr TileModelFile kCap[] = {{"OAP_Cap", "OAP_Cap"}};

OapTraits CapTraits()
{
    OapTraits traits;
    traits.piece = {LevelTypeIds::kOapCap, OapCap::kOnState, PieceLayout::A, 12.5f, 2.5f};
    traits.visibilityRadius = 10.0f;
    traits.base = {kCap};
    traits.hasShadow = false;
    traits.hasVariant = false;
    return traits;
}

}  // namespace

OapCap::OapCap() : OapPiece(CapTraits()) {}
