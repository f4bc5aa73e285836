/*
 * Holds the one table of level classes and answers lookups in it by type id. Register fills it;
 * Find and BlockOf read it through All, so the check made there covers them as well.
 */
#include "Glowmarsh/core/GameClassRegistry.h"

#include <algorithm>
#include <cassert>

// The registry is one of the program-lifetime services: filled once at start-up, read
// by the manager and the router until the program ends.
std::vector<GameClass>& GameClassRegistry::Classes()
{
    static std::vector<GameClass> classes;
    return classes;
}

bool& GameClassRegistry::Registered()
{
    // A flag of its own, so that an empty list, once registered, still counts as registered.
    static bool registered = false;
    return registered;
}

void GameClassRegistry::Register(std::span<const GameClass> classes)
{
    // Replaces the whole table, so spans from All and pointers from Find taken earlier are no
    // longer valid.
    Classes().assign(classes.begin(), classes.end());
    Registered() = true;
}

bool GameClassRegistry::IsRegistered()
{
    return Registered();
}

std::span<const GameClass> GameClassRegistry::All()
{
    assert(IsRegistered() && "the level classes are asked for before the program registered them");
    return Classes();
}

const GameClass* GameClassRegistry::Find(int32_t typeId)
{
    const std::span<const GameClass> classes = All();
    const auto found = std::find_if(classes.begin(), classes.end(),
        [typeId](const GameClass& row) { return row.typeId == typeId; });
    return found == classes.end() ? nullptr : &*found;
}

MessageBlock GameClassRegistry::BlockOf(int32_t typeId)
{
    const GameClass* found = Find(typeId);
    return found ? found->block : MessageBlock(0, 0, -1);
}
