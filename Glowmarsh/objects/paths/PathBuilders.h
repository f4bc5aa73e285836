#pragma once
#include <memory>

class GameObject;
struct LevelBuildContext;
struct PieceRecord;

// The builders of the path tiles: the record's conversions, then the setters in the
// loader's order, Load, the position (plus the caller's offset) and the heading.
std::unique_ptr<GameObject> BuildPathStraight(const PieceRecord& record, const LevelBuildContext& context);
