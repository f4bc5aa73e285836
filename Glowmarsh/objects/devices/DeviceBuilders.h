#pragma once
#include <memory>

class GameObject;
struct LevelBuildContext;
struct PrisonRecord;
struct SwitchRecord;

// The builders of the devices: the record's conversions, then the setters in the
// loader's order, Load, the position (plus the caller's offset) and the heading.
std::unique_ptr<GameObject> BuildPrison(const PrisonRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildSwitchButton(const SwitchRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildSwitchLever(const SwitchRecord& record, const LevelBuildContext& context);
