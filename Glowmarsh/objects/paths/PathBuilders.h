#pragma once
#include <cstdint>
#include <memory>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"

// The builders of the path tiles: the record's conversions, then the setters in the
// loader's order, Load, the position (plus the caller's offset) and the heading. The
// tiles that share an order share its builder, which their rows in LevelClassTable
// name with their class.

// Name, difficulty, manager and state: the head of every path tile's order. The
// arguments go to the class's constructor (a family member's row).
template <typename Piece, typename... Args>
std::unique_ptr<Piece> BeginPathTile(const PieceRecord& record, const LevelBuildContext& context,
                                     const Args&... args)
{
    auto piece = BeginFromRecord<Piece>(record.head, context, args...);
    piece->SetState(record.head.state);
    return piece;
}

// The gem tiles and the dead end: variant as read, end caps, Load, place, the heading
// (which turns the gems laid out at heading 0).
template <typename Tile, typename... Args>
std::unique_ptr<GameObject> BuildVariantTile(const PieceRecord& record, const LevelBuildContext& context,
                                             const Args&... args)
{
    auto tile = BeginPathTile<Tile>(record, context, args...);
    tile->SetVariant(record.variant);
    tile->SetEndCaps(record.endCaps != 0);
    tile->Load(context.services);
    PlaceFromRecord(*tile, record.head, context);
    return tile;
}

// The tiles that read no variant (the level start and end, the breaking plank, whose
// state may be the broken one): end caps, Load, place, the heading.
template <typename Piece>
std::unique_ptr<GameObject> BuildPathStub(const PieceRecord& record, const LevelBuildContext& context)
{
    auto piece = BeginPathTile<Piece>(record, context);
    piece->SetEndCaps(record.endCaps != 0);
    piece->Load(context.services);
    PlaceFromRecord(*piece, record.head, context);
    return piece;
}

std::unique_ptr<GameObject> BuildPathStraight(const PieceRecord& record, const LevelBuildContext& context);
// The broken entry is placed at its record's position without the caller's offset.
std::unique_ptr<GameObject> BuildPathBrokenEntry(const PieceRecord& record, const LevelBuildContext& context);
// The sloping tiles, one builder for the whole family: the type id picks the row of
// SlopeTables (null for a type that has none); variant as read, end caps, the heading
// (which turns their gems).
std::unique_ptr<GameObject> BuildSlopeTile(int32_t typeId, const PieceRecord& record,
                                           const LevelBuildContext& context);
