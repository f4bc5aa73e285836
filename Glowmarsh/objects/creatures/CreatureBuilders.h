#pragma once
#include <cstdint>
#include <memory>

class GameObject;
struct HeadRecord;
struct LevelBuildContext;

// Types 952-955: a creature from its record. The story characters (the General, the
// Lackey and the Yaaman, one builder for their family: the type id picks the row,
// null for a type that has none) take their fixed names, the Green creature its
// record's; each gets the level's difficulty, the manager and its off state, loads,
// and is then placed at the record's position plus the offset and turned to its
// heading. The record's state is not used.
std::unique_ptr<GameObject> BuildStoryWumpet(int32_t typeId, const HeadRecord& record,
                                             const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildGreenWumpet(const HeadRecord& record, const LevelBuildContext& context);
