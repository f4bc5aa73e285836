#pragma once
#include <optional>

#include "Glowmarsh/level/LevelRecords.h"
#include "torvStatic/Maths/Vector3.h"

// Where the loader finally places the object of a record when a file is loaded at an
// offset (the death scene goes in at (1000, 0, 1000) beside the level). Nearly every
// object moves by the offset; the path's broken entry, the activation zone and the
// level exit keep their stored positions; the cinematic camera, the broadcaster and
// the timer triggers get no position at all, and neither does a record that makes no
// object (a trigger of a kind its class does not take).
namespace LevelPlacement {

std::optional<Vector3> Position(const LevelRecord& record, const Vector3& offset);
// The record's stored position, before any offset; none for bodies without one.
std::optional<Vector3> StoredPosition(const LevelRecord& record);
// True when the record's class takes its kind byte (triggers and the level exit).
bool AcceptsKind(int32_t typeId, uint8_t kind);

}  // namespace LevelPlacement
