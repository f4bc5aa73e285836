#include "Glowmarsh/level/LevelBuilderRegistry.h"

#include "Glowmarsh/objects/LevelClassTable.h"

namespace {

LevelBuilderRegistry MakeStandard()
{
    LevelBuilderRegistry registry;
    for (const LevelClass& row : LevelClassTable::All())
        if (row.builder.build)
            registry.Register(row.typeId, row.builder.build);
    return registry;
}

}  // namespace

const LevelBuilderRegistry& LevelBuilderRegistry::Standard()
{
    static const LevelBuilderRegistry kStandard = MakeStandard();
    return kStandard;
}

LevelBuilder LevelBuilderRegistry::Find(int32_t typeId) const
{
    const auto found = m_builders.find(typeId);
    return found == m_builders.end() ? nullptr : found->second;
}
