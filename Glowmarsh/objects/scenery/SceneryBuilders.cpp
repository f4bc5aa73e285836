#include "Glowmarsh/objects/scenery/SceneryBuilders.h"

#include <cstdio>
#include <string>

#include "Base/AsciiCase.h"
#include "Base/Content/SceneryContent.h"
#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Base/Scenery/RockOutlines.h"
#include "Glowmarsh/objects/scenery/SceneryBench.h"
#include "Glowmarsh/objects/scenery/SceneryProp.h"
#include "Glowmarsh/objects/scenery/SceneryRock.h"

namespace {

// The record names its model with the extension, as the loader reads it.
bool IsShapesModel(const SceneryContent::Rock& row, const std::string& file)
{
    return EqualsIgnoreCase(file, std::string(row.file) + ".c3d");
}

// A level made elsewhere may place a rock for its looks alone: with another shape's
// model, or with a collision variant its outline has no walls for. Such a rock is
// built as its record says, drawn with that model and, with that variant, not solid;
// a log line names what sets it apart from its class.
void NoteUnusualRock(const SceneryContent::Rock& row, const RockRecord& record)
{
    const char* name = record.head.name.c_str();
    const std::string className(row.className);
    if (!IsShapesModel(row, record.modelFile))
        std::fprintf(stderr, "SceneryRock: [%s] model \"%s\" is no %s model (%.*s.c3d); the rock is drawn with it\n",
                     name, record.modelFile.c_str(), className.c_str(), static_cast<int>(row.file.size()),
                     row.file.data());
    if (record.variant < 1 || record.variant > row.lastVariant)
        std::fprintf(stderr,
                     "SceneryRock: [%s] collision variant %d is none of %s's (1 to %d); the rock is not solid\n", name,
                     record.variant, className.c_str(), row.lastVariant);
}

std::unique_ptr<GameObject> BuildProp(const SceneryContent::Prop& row, const RecordHead& head,
                                      const LevelBuildContext& context)
{
    std::unique_ptr<SceneryProp> prop;
    if (row.typeId == LevelTypeIds::kSceneryBench)
        prop = BeginFromRecord<SceneryBench>(head, context, row);
    else
        prop = BeginFromRecord<SceneryProp>(head, context, row);
    prop->SetState(head.state);
    prop->Load(context.services);
    PlaceFromRecord(*prop, head, context);
    return prop;
}

}  // namespace

std::unique_ptr<GameObject> BuildSceneryRock(int32_t typeId, const RockRecord& record,
                                             const LevelBuildContext& context)
{
    const SceneryContent::Rock* row = SceneryContent::RockOfType(typeId);
    const RecordHead& head = record.head;
    if (!row)
        return nullptr;
    NoteUnusualRock(*row, record);
    auto rock = std::make_unique<SceneryRock>(*row, RockOutlines::Of(*row));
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

std::unique_ptr<GameObject> BuildSceneryProp(int32_t typeId, const HeadRecord& record,
                                             const LevelBuildContext& context)
{
    const SceneryContent::Prop* row = SceneryContent::PropOfType(typeId);
    return row ? BuildProp(*row, record.head, context) : nullptr;
}

std::unique_ptr<GameObject> BuildScenerySpike(const SpikePropRecord& record, const LevelBuildContext& context)
{
    return BuildProp(*SceneryContent::PropOfType(LevelTypeIds::kScenerySpike), record.head, context);
}
