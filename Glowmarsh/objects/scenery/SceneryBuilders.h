#pragma once
#include <cstdint>
#include <memory>

#include "Glowmarsh/core/GameObject.h"

struct LevelBuildContext;
struct RockRecord;

// The rock walls' builder: one for the family, its row found by the record's type.
// A rock is built as its record says even with a model file that is not its shape's
// (it is drawn with that model) or a collision variant its outline has no walls for (it
// is not solid); a log line names what sets it apart. A type that is no rock's builds
// nothing.
std::unique_ptr<GameObject> BuildSceneryRock(int32_t typeId, const RockRecord& record,
                                             const LevelBuildContext& context);

struct HeadRecord;
struct SpikePropRecord;

// The props' builder: the bench, the box and the tree, their row found by the type.
std::unique_ptr<GameObject> BuildSceneryProp(int32_t typeId, const HeadRecord& record,
                                             const LevelBuildContext& context);
// The spike's record carries two values between its heading and its state that nothing
// reads; it is otherwise built as the other props.
std::unique_ptr<GameObject> BuildScenerySpike(const SpikePropRecord& record, const LevelBuildContext& context);
