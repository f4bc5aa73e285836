/*
 * Maps type ids to builder functions, with one shared standard map that FillStandard rebuilds from
 * the class rows and Find looks up.
 */
#include "Glowmarsh/level/LevelBuilderRegistry.h"

#include "Glowmarsh/level/LevelClassRegistry.h"

LevelBuilderRegistry& LevelBuilderRegistry::StandardRegistry()
{
    static LevelBuilderRegistry standard;
    return standard;
}

const LevelBuilderRegistry& LevelBuilderRegistry::Standard()
{
    return StandardRegistry();
}

void LevelBuilderRegistry::FillStandard(std::span<const LevelClass> rows)
{
    LevelBuilderRegistry& standard = StandardRegistry();
    // Emptied first, so a second fill leaves no builder behind from rows no longer given.
    standard.m_builders.clear();
    for (const LevelClass& row : rows)
        if (row.builder.build)
            standard.Register(row.typeId, row.builder.build);
}

LevelBuilder LevelBuilderRegistry::Find(int32_t typeId) const
{
    const auto found = m_builders.find(typeId);
    return found == m_builders.end() ? nullptr : found->second;
}
