#include "Glowmarsh/level/LevelBuilderRegistry.h"

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/player/HeroBuilder.h"


namespace {

// Kept in one list rather than registered from each class's file: a static library
// drops the files nothing refers to, and their registrations with them.
LevelBuilderRegistry MakeStandard()
{
    LevelBuilderRegistry registry;
    registry.Register(LevelTypeIds::kHero, &BuildHero);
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
