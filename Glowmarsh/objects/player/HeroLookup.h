#pragma once
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/GameObjectManager.h"

// The hero of a manager's level, found by its fixed name as every script object finds
// it once at its first update. Null without a manager, without a hero, or when the
// object of that name is no hero.
inline Hero* LookUpHero(const GameObjectManager* manager)
{
    GameObject* found = manager ? manager->FindObject(GameObjectManager::kHeroName) : nullptr;
    return found ? found->AsHero() : nullptr;
}
