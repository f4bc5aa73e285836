#pragma once
#include <memory>

class GameObject;
struct LevelBuildContext;
struct LevelRecord;

// Type 951: the hero from its record and the level's header values. Whatever name the
// record gives, the hero is named "SuperWumpet"; the name "SuperWumpetCredit" first
// puts it in credits mode.
std::unique_ptr<GameObject> BuildHero(const LevelRecord& record, const LevelBuildContext& context);
