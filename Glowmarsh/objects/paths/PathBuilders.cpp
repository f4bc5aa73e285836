#include "Glowmarsh/objects/paths/PathBuilders.h"

#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Glowmarsh/objects/paths/PathBrokenEntry.h"
#include "Glowmarsh/objects/paths/PathCurve.h"
#include "Glowmarsh/objects/paths/PathDeadEnd.h"
#include "Glowmarsh/objects/paths/PathFourIntersection.h"
#include "Glowmarsh/objects/paths/PathLevelEnd.h"
#include "Glowmarsh/objects/paths/PathLevelStart.h"
#include "Glowmarsh/objects/paths/PathPlankBreak.h"
#include "Glowmarsh/objects/paths/PathStraight.h"
#include "Glowmarsh/objects/paths/PathTIntersection.h"
#include "Glowmarsh/objects/paths/SlopeTables.h"
#include "Glowmarsh/objects/paths/SlopeTile.h"

namespace {

// Name, difficulty, manager and state: the head of every path tile's order. The
// arguments go to the class's constructor (a family member's row).
template <typename Piece, typename... Args>
std::unique_ptr<Piece> Begin(const PieceRecord& record, const LevelBuildContext& context, const Args&... args)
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
    auto tile = Begin<Tile>(record, context, args...);
    tile->SetVariant(record.variant);
    tile->SetEndCaps(record.endCaps != 0);
    tile->Load(context.services);
    PlaceFromRecord(*tile, record.head, context);
    return tile;
}

// The level start and end: end caps, Load, place, the heading.
template <typename Piece>
std::unique_ptr<GameObject> BuildStub(const PieceRecord& record, const LevelBuildContext& context)
{
    auto piece = Begin<Piece>(record, context);
    piece->SetEndCaps(record.endCaps != 0);
    piece->Load(context.services);
    PlaceFromRecord(*piece, record.head, context);
    return piece;
}

}  // namespace

std::unique_ptr<GameObject> BuildPathStraight(const PieceRecord& record, const LevelBuildContext& context)
{
    auto tile = Begin<PathStraight>(record, context);
    tile->SetBeetleCount(PathStraight::BeetleCountOf(record.beetleCode));
    tile->SetVariant(PathStraight::VariantOf(record.variant));
    tile->SetEndCaps(record.endCaps != 0);
    tile->Load(context.services);
    PlaceFromRecord(*tile, record.head, context);
    return tile;
}

std::unique_ptr<GameObject> BuildPathCurve(const PieceRecord& record, const LevelBuildContext& context)
{
    return BuildVariantTile<PathCurve>(record, context);
}

std::unique_ptr<GameObject> BuildPathTIntersection(const PieceRecord& record, const LevelBuildContext& context)
{
    return BuildVariantTile<PathTIntersection>(record, context);
}

std::unique_ptr<GameObject> BuildPathFourIntersection(const PieceRecord& record, const LevelBuildContext& context)
{
    return BuildVariantTile<PathFourIntersection>(record, context);
}

std::unique_ptr<GameObject> BuildPathDeadEnd(const PieceRecord& record, const LevelBuildContext& context)
{
    return BuildVariantTile<PathDeadEnd>(record, context);
}

std::unique_ptr<GameObject> BuildSlopeTile(int32_t typeId, const PieceRecord& record,
                                           const LevelBuildContext& context)
{
    const SlopeTraits* row = SlopeTables::Of(typeId);
    return row ? BuildVariantTile<SlopeTile>(record, context, *row) : nullptr;
}

std::unique_ptr<GameObject> BuildPathBrokenEntry(const PieceRecord& record, const LevelBuildContext& context)
{
    auto piece = Begin<PathBrokenEntry>(record, context);
    piece->SetVariant(record.variant);
    piece->SetEndCaps(record.endCaps != 0);
    piece->Load(context.services);
    piece->SetPosition(record.head.x, record.head.y, record.head.z);
    piece->SetHeading(record.head.heading);
    return piece;
}

std::unique_ptr<GameObject> BuildPathLevelStart(const PieceRecord& record, const LevelBuildContext& context)
{
    return BuildStub<PathLevelStart>(record, context);
}

std::unique_ptr<GameObject> BuildPathLevelEnd(const PieceRecord& record, const LevelBuildContext& context)
{
    return BuildStub<PathLevelEnd>(record, context);
}

std::unique_ptr<GameObject> BuildPathPlankBreak(const PieceRecord& record, const LevelBuildContext& context)
{
    auto plank = Begin<PathPlankBreak>(record, context);
    plank->SetEndCaps(record.endCaps != 0);
    plank->Load(context.services);
    PlaceFromRecord(*plank, record.head, context);
    return plank;
}
