#pragma once
#include <memory>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"

// The obstacles' builders, named by their rows in LevelClassTable: each builds its
// class from its record in the loader's order for it.
std::unique_ptr<GameObject> BuildFireObstacle(const FireRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildRockDodgeSlope(const RockDodgeRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildRockStompObstacle(const RockStompRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildSpikesObstacle(const SpikesRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildHoverFireObstacle(const HoverFireRecord& record, const LevelBuildContext& context);
// The hammer, the rock stomp and the spikes pads share one record body: its parameter
// is the hammer's swing speed, the stomp's cycle time and the spikes' spin speed.
std::unique_ptr<GameObject> BuildHoverHammerObstacle(const HoverRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildHoverRockStompObstacle(const HoverRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildHoverSpikesObstacle(const HoverRecord& record, const LevelBuildContext& context);
