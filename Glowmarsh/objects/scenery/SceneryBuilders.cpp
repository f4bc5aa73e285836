#include "Glowmarsh/objects/scenery/SceneryBuilders.h"

#include <cstdio>
#include <string>

#include "Base/AsciiCase.h"
#include "Base/Content/SceneryContent.h"
#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Base/Scenery/LargeRockOutlines.h"
#include "Glowmarsh/objects/scenery/SceneryRock.h"

namespace {

// The record names its model with the extension, as the loader reads it.
bool IsShapesModel(const SceneryContent::Rock& row, const std::string& file)
{
    return EqualsIgnoreCase(file, std::string(row.file) + ".c3d");
}

}  // namespace

std::unique_ptr<GameObject> BuildSceneryRock(int32_t typeId, const RockRecord& record,
                                             const LevelBuildContext& context)
{
    const SceneryContent::Rock* row = SceneryContent::RockOfType(typeId);
    const RecordHead& head = record.head;
    if (!row)
        return nullptr;
    if (!IsShapesModel(*row, record.modelFile)) {
        std::fprintf(stderr, "SceneryRock: [%s] model \"%s\" is no %s model (%.*s.c3d); the rock is left out\n",
                     head.name.c_str(), record.modelFile.c_str(), std::string(row->className).c_str(),
                     static_cast<int>(row->file.size()), row->file.data());
        return nullptr;
    }
    if (record.variant < 1 || record.variant > row->lastVariant) {
        std::fprintf(stderr, "SceneryRock: [%s] collision variant %d is none of %s's (1 to %d); the rock is left out\n",
                     head.name.c_str(), record.variant, std::string(row->className).c_str(), row->lastVariant);
        return nullptr;
    }
    auto rock = std::make_unique<SceneryRock>(*row, LargeRockOutlines::Of(row->shape));
    rock->SetName(head.name);
    rock->SetDifficulty(static_cast<int8_t>(context.level.difficulty));
    rock->SetManager(context.manager);
    rock->SetState(head.state);
    rock->SetModelFile(record.modelFile);
    rock->SetCollisionVariant(record.variant);
    rock->Load(context.services);
    PlaceFromRecord(*rock, head, context);
    return rock;
}
