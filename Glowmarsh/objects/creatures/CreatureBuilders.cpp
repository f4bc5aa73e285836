/*
 * Turns level records into creatures in three stages: construct, run the shared steps of
 * Configured, then place from the record. Ownership passes through Configured and on to the
 * caller.
 */
#include "Glowmarsh/objects/creatures/CreatureBuilders.h"

#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Glowmarsh/objects/creatures/GreenWumpet.h"
#include "Glowmarsh/objects/creatures/StoryWumpet.h"

namespace {

// The steps every creature takes up to its Load.
template <typename T>
std::unique_ptr<T> Configured(std::unique_ptr<T> creature, const LevelBuildContext& context)
{
    creature->SetDifficulty(static_cast<int8_t>(context.level.difficulty));
    creature->SetManager(context.manager);
    creature->SetState(creature->Traits().offState);
    creature->Load(context.services);
    return creature;
}

}  // namespace

std::unique_ptr<GameObject> BuildStoryWumpet(int32_t typeId, const HeadRecord& record,
                                             const LevelBuildContext& context)
{
    // A type without a row ends here, before anything is created or loaded.
    const CreatureTraits* row = StoryWumpet::RowOf(typeId);
    if (!row)
        return nullptr;
    std::unique_ptr<StoryWumpet> creature = Configured(std::make_unique<StoryWumpet>(*row), context);
    PlaceFromRecord(*creature, record.head, context);
    return creature;
}

std::unique_ptr<GameObject> BuildGreenWumpet(const HeadRecord& record, const LevelBuildContext& context)
{
    auto green = std::make_unique<GreenWumpet>();
    // Named before Configured, so that the name is already in place when Load runs; a story
    // character gets its fixed name in its constructor instead.
    green->SetName(record.head.name);
    green = Configured(std::move(green), context);
    PlaceFromRecord(*green, record.head, context);
    return green;
}
