#include "Glowmarsh/objects/paths/PathBuilders.h"

#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Glowmarsh/objects/paths/PathStraight.h"

std::unique_ptr<GameObject> BuildPathStraight(const PieceRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto tile = std::make_unique<PathStraight>();
    tile->SetName(head.name);
    tile->SetDifficulty(static_cast<int8_t>(context.level.difficulty));
    tile->SetManager(context.manager);
    tile->SetState(head.state);
    tile->SetBeetleCount(PathStraight::BeetleCountOf(record.beetleCode));
    tile->SetVariant(PathStraight::VariantOf(record.variant));
    tile->SetEndCaps(record.endCaps != 0);
    tile->Load(context.services);
    tile->SetPosition(head.x + context.offset.x, head.y + context.offset.y, head.z + context.offset.z);
    tile->SetHeading(head.heading);
    return tile;
}
