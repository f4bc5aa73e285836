#pragma once
#include <memory>

class GameObject;
struct HeadRecord;
struct LevelBuildContext;

// Type 951: the hero from its record and the level's header values. Whatever name the
// record gives, the hero is named "SuperWumpet"; the name "SuperWumpetCredit" first
// puts it in credits mode.
std::unique_ptr<GameObject> BuildHero(const HeadRecord& record, const LevelBuildContext& context);
