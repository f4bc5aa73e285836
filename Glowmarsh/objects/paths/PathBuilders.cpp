/*
 * Turns level records into path tiles, each builder setting the state and options first, then
 * loading, then placing and turning the tile. The heading comes last because it turns what Load
 * has laid out.
 */
#include "Glowmarsh/objects/paths/PathBuilders.h"

#include "Glowmarsh/objects/paths/PathBrokenEntry.h"
#include "Glowmarsh/objects/paths/PathStraight.h"
#include "Glowmarsh/objects/paths/SlopeTables.h"
#include "Glowmarsh/objects/paths/SlopeTile.h"

std::unique_ptr<GameObject> BuildPathStraight(const PieceRecord& record, const LevelBuildContext& context)
{
    auto tile = BeginPathTile<PathStraight>(record, context);
    // The beetle code and the variant pass through PathStraight's own conversions here, while the
    // other builders hand on the variant as read.
    tile->SetBeetleCount(PathStraight::BeetleCountOf(record.beetleCode));
    tile->SetVariant(PathStraight::VariantOf(record.variant));
    tile->SetEndCaps(record.endCaps != 0);
    tile->Load(context.services);
    PlaceFromRecord(*tile, record.head, context);
    return tile;
}

std::unique_ptr<GameObject> BuildSlopeTile(int32_t typeId, const PieceRecord& record,
                                           const LevelBuildContext& context)
{
    const SlopeTraits* row = SlopeTables::Of(typeId);
    // An id without a row gives a null pointer, so the caller has to allow for no tile.
    return row ? BuildVariantTile<SlopeTile>(record, context, *row) : nullptr;
}

std::unique_ptr<GameObject> BuildPathBrokenEntry(const PieceRecord& record, const LevelBuildContext& context)
{
    auto piece = BeginPathTile<PathBrokenEntry>(record, context);
    piece->SetVariant(record.variant);
    piece->SetEndCaps(record.endCaps != 0);
    piece->Load(context.services);
    piece->SetPosition(record.head.x, record.head.y, record.head.z);
    // Must follow Load, which builds the box that this call turns.
    piece->SetHeading(record.head.heading);
    return piece;
}
