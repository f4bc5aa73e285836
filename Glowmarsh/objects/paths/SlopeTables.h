#pragma once
#include <cstdint>
#include <span>

#include "Glowmarsh/objects/paths/SlopeTile.h"

// The sloping tiles as data, one row per level type: profiles, gem heights, shadow
// reach, models, caps and map outlines of the decline (1003) and the slope start,
// slope and slope end (1032 to 1034). SlopeTile plays any of them.
namespace SlopeTables {
// Every row, in type id order.
std::span<const SlopeTraits> All();
// The row of a type id, or null for a type that is no sloping tile.
const SlopeTraits* Of(int32_t typeId);
}  // namespace SlopeTables
