#include "Glowmarsh/objects/creatures/CreatureBuilders.h"

#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Glowmarsh/objects/creatures/GeneralWumpet.h"
#include "Glowmarsh/objects/creatures/GreenWumpet.h"
#include "Glowmarsh/objects/creatures/LackeyWumpet.h"
#include "Glowmarsh/objects/creatures/YaamanWumpet.h"

namespace {

// The steps every creature takes up to its Load.
template <typename T>
std::unique_ptr<T> Configured(std::unique_ptr<T> creature, const LevelBuildContext& context)
{
    creature->SetDifficulty(static_cast<int8_t>(context.level.difficulty));
    creature->SetManager(context.manager);
    creature->SetState(T::kOffState);
    creature->Load(context.services);
    return creature;
}

template <typename T>
std::unique_ptr<GameObject> BuildStoryCreature(const HeadRecord& record, const LevelBuildContext& context)
{
    std::unique_ptr<T> creature = Configured(std::make_unique<T>(), context);
    PlaceFromRecord(*creature, record.head, context);
    return creature;
}

}  // namespace

std::unique_ptr<GameObject> BuildGeneralWumpet(const HeadRecord& record, const LevelBuildContext& context)
{
    return BuildStoryCreature<GeneralWumpet>(record, context);
}

std::unique_ptr<GameObject> BuildLackeyWumpet(const HeadRecord& record, const LevelBuildContext& context)
{
    return BuildStoryCreature<LackeyWumpet>(record, context);
}

std::unique_ptr<GameObject> BuildYaamanWumpet(const HeadRecord& record, const LevelBuildContext& context)
{
    return BuildStoryCreature<YaamanWumpet>(record, context);
}

std::unique_ptr<GameObject> BuildGreenWumpet(const HeadRecord& record, const LevelBuildContext& context)
{
    auto green = std::make_unique<GreenWumpet>();
    green->SetName(record.head.name);
    green = Configured(std::move(green), context);
    PlaceFromRecord(*green, record.head, context);
    return green;
}
