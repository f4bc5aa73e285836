#pragma once
#include <memory>

class GameObject;
struct HeadRecord;
struct LevelBuildContext;

// Types 952-955: a creature from its record. The General, the Lackey and the Yaaman
// take their fixed names, the Green creature its record's; each gets the level's
// difficulty, the manager and its off state, loads, and is then placed at the record's
// position plus the offset and turned to its heading. The record's state is not used.
std::unique_ptr<GameObject> BuildGeneralWumpet(const HeadRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildLackeyWumpet(const HeadRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildYaamanWumpet(const HeadRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildGreenWumpet(const HeadRecord& record, const LevelBuildContext& context);
