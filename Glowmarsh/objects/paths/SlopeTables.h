#pragma once
#include "Glowmarsh/objects/paths/SlopeTile.h"

// The sloping tiles as data: profiles, gem heights, shadow reach, models, caps and map
// outlines of the decline and the three slope tiles.
namespace SlopeTables {
const SlopeTraits& Decline();
const SlopeTraits& SlopeStart();
const SlopeTraits& Slope();
const SlopeTraits& SlopeEnd();
}  // namespace SlopeTables
