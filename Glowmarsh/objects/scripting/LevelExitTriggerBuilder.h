#pragma once
#include <memory>

#include "Glowmarsh/core/GameObject.h"

struct LevelBuildContext;
struct LevelExitRecord;

// A level exit from its record: only kind 1 makes one; it keeps the stored place
// whatever offset the level is loaded at.
std::unique_ptr<GameObject> BuildLevelExitTrigger(const LevelExitRecord& record, const LevelBuildContext& context);
